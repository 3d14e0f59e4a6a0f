#include "loader/command_line.h"

#include "common/runtime_exception.h"
#include "ftdi/get_attached.h"
#include "image/srecord_reader.h"
#include "loader/tavrin_device.h"
#include "platform/file_stream.h"

namespace tavrin {

void Main(const std::vector<std::string>& arguments) {
  if (arguments.size() != 2) RaiseRuntime("Invalid argument");
  const std::string& path = arguments[1];
  const std::shared_ptr<TFileStream> file = TFileStream::Open(path);
  if (!file) RaiseRuntime("Unable to open: \"" + path + "\"");
  const std::shared_ptr<TImage> image = ReadSRecordImage(*file);

  // The driver is not touched before the file has been read in full: a bad
  // file is reported as such, whatever is attached.
  const std::shared_ptr<TFTDI232RDevice> adapter = std::dynamic_pointer_cast<TFTDI232RDevice>(
      TFTDIGetAttached::FirstDeviceByType(TFTDI232RDevice::kClassName));
  if (!adapter) RaiseRuntime("No device found");

  const std::shared_ptr<TavrinDevice> target = TavrinDevice::Create(adapter);
  target->Open();
  target->StartSerialBootloader();
  target->LoadImage(*image);
  target->Close();
}

}  // namespace tavrin
