/*
 * Builds adapter objects from device-list entries. TFTDIDevice::Create picks the class by the
 * entry's exact class name. Filled makes the object, and _create binds the entry and the driver
 * library, refuses an entry already marked open, and then opens at once when asked. The _is
 * helpers test values against the binding's constants.
 */
#include "ftdi/device.h"

#include "common/runtime_exception.h"
#include "ftdi/exceptions.h"

namespace tavrin {

namespace {

// Every adapter loads this same name, as the benchmark also does.
constexpr const char* kLibraryName = "ftd2xx.dll";

template <class Device>
std::shared_ptr<Device> Filled(const std::shared_ptr<IFTDIDeviceNode>& node, int32_t openAtOnce) {
  auto device = std::make_shared<Device>();
  TFTDIUnknownDevice::_create(*device, node, openAtOnce);
  return device;
}

}  // namespace

std::shared_ptr<TFTDIUnknownDevice> TFTDIUnknownDevice::Create(
    const std::shared_ptr<IFTDIDeviceNode>& node, int32_t openAtOnce) {
  return Filled<TFTDIUnknownDevice>(node, openAtOnce);
}

std::shared_ptr<TFTDI232RDevice> TFTDI232RDevice::Create(
    const std::shared_ptr<IFTDIDeviceNode>& node, int32_t openAtOnce) {
  return Filled<TFTDI232RDevice>(node, openAtOnce);
}

int32_t TFTDIUnknownDevice::_create(TFTDIUnknownDevice& device,
                                    const std::shared_ptr<IFTDIDeviceNode>& node,
                                    int32_t openAtOnce) {
  // Open and Close work through the entry's index and open flag, which only
  // the entry classes of this layer have.
  device._node = std::dynamic_pointer_cast<TFTDIUnknownNode>(node);
  // The cast gives null for an entry that is neither TFTDIUnknownNode nor derived from it.
  if (!device._node) RaiseRuntime("Invalid device list entry");
  device._dll = TFTDIDLL::Load(kLibraryName);
  if (!device._dll) Raise(TFTDILibraryLoadFailException::Create(device.ClassName()));
  // This is checked before the open, so an entry already marked open is refused even when
  // openAtOnce is 0.
  if (device._node->IsOpen() != 0) {
    Raise(TFTDIOpenNodeException::Create(device._node->SerialNumber()));
  }
  if (openAtOnce != 0) device.Open();
  // The result is always 0; each failure raises instead.
  return 0;
}

int32_t TFTDIUnknownDevice::_isBits(uint8_t wordLength) {
  return wordLength == TFTDIDLL::FT_BITS_8 || wordLength == TFTDIDLL::FT_BITS_7 ? 1 : 0;
}

int32_t TFTDIUnknownDevice::_isStopBits(uint8_t stopBits) {
  return stopBits == TFTDIDLL::FT_STOP_BITS_1 || stopBits == TFTDIDLL::FT_STOP_BITS_2 ? 1 : 0;
}

int32_t TFTDIUnknownDevice::_isParity(uint8_t parity) {
  // The comparison is unsigned, so every value from 0 through FT_PARITY_SPACE passes.
  return parity <= TFTDIDLL::FT_PARITY_SPACE ? 1 : 0;
}

int32_t TFTDIUnknownDevice::_isFlow(uint16_t flow) {
  switch (flow) {
    case TFTDIDLL::FT_FLOW_NONE:
    case TFTDIDLL::FT_FLOW_RTS_CTS:
    case TFTDIDLL::FT_FLOW_DTR_DSR:
    case TFTDIDLL::FT_FLOW_XON_XOFF:
      return 1;
    // Any flow value other than the four above is rejected.
    default:
      return 0;
  }
}

std::shared_ptr<IFTDIDevice> TFTDIDevice::Create(const std::shared_ptr<IFTDIDeviceNode>& node,
                                                 int32_t openAtOnce) {
  // A null entry returns null without loading the library.
  if (!node) return nullptr;
  // By the exact class: an entry of a class derived under another name
  // gets no adapter.
  const std::string nodeClass = node->ClassName();
  if (nodeClass == TFTDI232RNode::kClassName) return TFTDI232RDevice::Create(node, openAtOnce);
  if (nodeClass == TFTDIUnknownNode::kClassName) {
    return TFTDIUnknownDevice::Create(node, openAtOnce);
  }
  // Entries of other classes, including subclasses under other names, get null.
  return nullptr;
}

}  // namespace tavrin
