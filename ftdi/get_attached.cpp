#include "ftdi/get_attached.h"

#include <algorithm>
#include <cstdint>

#include "common/bytes.h"
#include "ftdi/d2xx.h"
#include "ftdi/dll.h"

namespace tavrin {

namespace {

constexpr const char* kLibraryName = "ftd2xx.dll";

// Up to the first zero byte, never past the buffer; one character per byte.
std::string BufferText(const TBytes& buffer) {
  auto end = std::find(buffer.begin(), buffer.end(), uint8_t{0});
  return std::string(buffer.begin(), end);
}

std::shared_ptr<IFTDIDeviceNode> MakeNode(int32_t type, int32_t index, const std::string& serial,
                                          const std::string& description, int32_t flags) {
  if (type == d2xx::kDeviceTypeFT232R) {
    return TFTDI232RNode::Create(index, serial, description, flags);
  }
  return TFTDIUnknownNode::Create(index, serial, description, flags);
}

}  // namespace

std::vector<std::shared_ptr<IFTDIDeviceNode>> TFTDIGetAttached::DeviceNodes() {
  std::vector<std::shared_ptr<IFTDIDeviceNode>> nodes;
  std::shared_ptr<TFTDIDLL> dll = TFTDIDLL::Load(kLibraryName);
  if (!dll) return nodes;
  int32_t count = 0;
  if (dll->FT_CreateDeviceInfoList(&count) != TFTDIDLL::FT_OK || count <= 0) return nodes;

  TBytes serial(d2xx::kSerialNumberBufferSize);
  TBytes description(d2xx::kDescriptionBufferSize);
  // Downward, so that an over-long list fails on its first entry made, with
  // the highest index.
  for (int32_t index = count - 1; index >= 0; --index) {
    std::fill(serial.begin(), serial.end(), uint8_t{0});
    std::fill(description.begin(), description.end(), uint8_t{0});
    int32_t flags = 0, type = 0, id = 0, location = 0;
    d2xx::FT_HANDLE handle = nullptr;
    if (dll->FT_GetDeviceInfoDetail(index, &flags, &type, &id, &location, serial.data(),
                                    description.data(), &handle) != TFTDIDLL::FT_OK) {
      return {};
    }
    std::shared_ptr<IFTDIDeviceNode> node =
        MakeNode(type, index, BufferText(serial), BufferText(description), flags);
    // Sized once the highest entry has passed its checks, so a driver that
    // reports an absurd count cannot make the list allocate for it.
    if (nodes.empty()) nodes.resize(static_cast<size_t>(index) + 1);
    nodes[static_cast<size_t>(index)] = std::move(node);
  }
  return nodes;
}

std::vector<std::shared_ptr<IFTDIDevice>> TFTDIGetAttached::Devices() {
  std::vector<std::shared_ptr<IFTDIDevice>> devices;
  for (const std::shared_ptr<IFTDIDeviceNode>& node : DeviceNodes()) {
    if (node->IsOpen() != 0) continue;
    std::shared_ptr<IFTDIDevice> device = TFTDIDevice::Create(node, 0);
    if (device) devices.push_back(std::move(device));
  }
  return devices;
}

std::shared_ptr<IFTDIDevice> TFTDIGetAttached::FirstDeviceByType(const std::string& classIdentity) {
  for (const std::shared_ptr<IFTDIDevice>& device : Devices()) {
    if (device->ClassName() == classIdentity) return device;
  }
  return nullptr;
}

}  // namespace tavrin
