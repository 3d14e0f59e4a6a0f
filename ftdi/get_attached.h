// Finds the FTDI adapters attached to the host. Every call asks the driver
// afresh; nothing is opened.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/object.h"
#include "ftdi/device.h"
#include "ftdi/device_node.h"

namespace tavrin {

class TFTDIGetAttached : public TObject {
 public:
  TAVRIN_CLASS_NAME(TFTDIGetAttached)

  // The driver's list, element i being the entry of driver index i; empty
  // when the library cannot be loaded or either driver call fails.
  static std::vector<std::shared_ptr<IFTDIDeviceNode>> DeviceNodes();
  // Closed adapter objects for the entries no process has open, by index.
  static std::vector<std::shared_ptr<IFTDIDevice>> Devices();
  // The first of Devices whose own class is named classIdentity exactly
  // (a subclass never matches), or null.
  static std::shared_ptr<IFTDIDevice> FirstDeviceByType(const std::string& classIdentity);

 private:
  TFTDIGetAttached() = delete;
};

}  // namespace tavrin
