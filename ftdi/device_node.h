// Entries of the driver's device-information list, as enumeration read them.
// An entry is a snapshot: only its open flag changes afterwards, and only
// through this program's own adapter objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/object.h"

namespace tavrin {

class IFTDIDeviceNode : public TObject {
 public:
  TAVRIN_CLASS_NAME(IFTDIDeviceNode)

  virtual std::string SerialNumber() const = 0;
  virtual std::string Description() const = 0;
  virtual int32_t IsOpen() const = 0;
  virtual int32_t IsHighSpeed() const = 0;

 protected:
  IFTDIDeviceNode() = default;
};

// The entry of a device of any type; the base of the FT232R entry.
class TFTDIUnknownNode : public IFTDIDeviceNode {
 public:
  TAVRIN_CLASS_NAME(TFTDIUnknownNode)

  // Bits of the driver's flag word.
  static constexpr int32_t FLAG_OPEN = 1;  // open in some process
  static constexpr int32_t FLAG_HISPEED = 2;

  // Three lines: serial number, description, open and speed state.
  std::string ToString() const override;
  std::string SerialNumber() const override { return _sn; }
  std::string Description() const override { return _desc; }
  int32_t IsOpen() const override { return (_flags & FLAG_OPEN) != 0 ? 1 : 0; }
  int32_t IsHighSpeed() const override { return (_flags & FLAG_HISPEED) != 0 ? 1 : 0; }

  static std::shared_ptr<TFTDIUnknownNode> Create(int32_t index, const std::string& serialNumber,
                                                  const std::string& description, int32_t flags);
  // Validates the flags, then the index, then fills the entry in.
  static int32_t _create(TFTDIUnknownNode& node, int32_t index, const std::string& serialNumber,
                         const std::string& description, int32_t flags);

  // For the adapter objects of this layer only.
  virtual int32_t _friendGetIndex() const { return _idx; }
  virtual int32_t _friendSetOpen();
  virtual int32_t _friendSetClosed();

  static int32_t _isFlags(int32_t flags);
  static int32_t _isIndex(int32_t index);

 private:
  int32_t _idx = 0;
  std::string _sn;
  std::string _desc;
  int32_t _flags = 0;
};

class TFTDI232RNode : public TFTDIUnknownNode {
 public:
  TAVRIN_CLASS_NAME(TFTDI232RNode)

  static std::shared_ptr<TFTDI232RNode> Create(int32_t index, const std::string& serialNumber,
                                               const std::string& description, int32_t flags);
};

}  // namespace tavrin
