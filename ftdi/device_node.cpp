/*
 * Builds and checks the entries of the driver's device list. Both Create methods go through
 * Filled, which makes an empty node of the wanted class and hands it to _create, so the flag
 * check, the index check and the filling of fields live in one place for both classes. After
 * creation only the open bit changes, through the two friend setters, and ToString reads the state
 * back through the public getters.
 */
#include "ftdi/device_node.h"

#include "common/text.h"
#include "ftdi/exceptions.h"

namespace tavrin {

namespace {

// The driver's list never holds more entries than this layer accepts.
constexpr int32_t kHighestIndex = 32;

// Makes the node first and fills it after; when _create raises, the node is never returned.
template <class Node>
std::shared_ptr<Node> Filled(int32_t index, const std::string& serialNumber,
                             const std::string& description, int32_t flags) {
  auto node = std::make_shared<Node>();
  TFTDIUnknownNode::_create(*node, index, serialNumber, description, flags);
  return node;
}

}  // namespace

std::string TFTDIUnknownNode::ToString() const {
  std::string text = "Serial Number : \"" + SerialNumber() + "\"\n";
  text += "Description   : \"" + Description() + "\"\n";
  text += "Is            : ";
  if (IsOpen() == 0) text += "Not ";
  text += "Open, ";
  if (IsHighSpeed() == 0) text += "Not ";
  text += "High Speed";
  return text;
}

std::shared_ptr<TFTDIUnknownNode> TFTDIUnknownNode::Create(int32_t index,
                                                           const std::string& serialNumber,
                                                           const std::string& description,
                                                           int32_t flags) {
  return Filled<TFTDIUnknownNode>(index, serialNumber, description, flags);
}

std::shared_ptr<TFTDI232RNode> TFTDI232RNode::Create(int32_t index, const std::string& serialNumber,
                                                     const std::string& description,
                                                     int32_t flags) {
  return Filled<TFTDI232RNode>(index, serialNumber, description, flags);
}

int32_t TFTDIUnknownNode::_create(TFTDIUnknownNode& node, int32_t index,
                                  const std::string& serialNumber, const std::string& description,
                                  int32_t flags) {
  // Flags are checked before the index, so an entry bad in both, such as index 40 with flags 4,
  // raises the flag error. The word is shown as unsigned hexadecimal, so -1 gives $FFFFFFFF.
  if (_isFlags(flags) == 0) {
    Raise(TFTDIBadFlagsException::Create("$" + HexText8(static_cast<uint32_t>(flags))));
  }
  if (_isIndex(index) == 0) Raise(TFTDIBadIndexException::Create(DecimalText(index)));
  node._idx = index;
  node._sn = serialNumber;
  node._desc = description;
  node._flags = flags;
  return 0;
}

int32_t TFTDIUnknownNode::_friendSetOpen() {
  // Sets only the open bit, so high speed survives and a repeated call changes nothing.
  _flags |= FLAG_OPEN;
  return 0;
}

int32_t TFTDIUnknownNode::_friendSetClosed() {
  _flags &= ~FLAG_OPEN;
  return 0;
}

int32_t TFTDIUnknownNode::_isFlags(int32_t flags) {
  // Only bits 1 and 2 may be set: 3 passes, while 4 or any negative word fails.
  return (flags & ~(FLAG_OPEN | FLAG_HISPEED)) == 0 ? 1 : 0;
}

// Only an upper bound is checked: 32 passes, 33 fails, and negative indexes pass.
int32_t TFTDIUnknownNode::_isIndex(int32_t index) { return index <= kHighestIndex ? 1 : 0; }

}  // namespace tavrin
