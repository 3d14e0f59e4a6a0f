// Adapter objects: one FTDI adapter from the driver's device list, opened,
// configured, written and read through the process-wide D2XX binding.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "common/bytes.h"
#include "common/object.h"
#include "ftdi/d2xx.h"
#include "ftdi/device_node.h"
#include "ftdi/dll.h"

namespace tavrin {

// Every operation raises TFTDILibraryCallFailException when its driver call
// fails; results that carry no information are 0.
class IFTDIDevice : public TObject {
 public:
  TAVRIN_CLASS_NAME(IFTDIDevice)

  virtual int32_t Open() = 0;
  virtual int32_t IsOpen() const = 0;
  virtual int32_t Close() = 0;
  virtual int32_t SetBaudRate(int32_t baudRate) = 0;
  virtual int32_t SetDataCharacteristics(int32_t wordLength, uint8_t parity, uint8_t stopBits) = 0;
  virtual int32_t SetLatencyTimer(uint8_t milliseconds) = 0;
  virtual int32_t SetFlowControl(uint16_t flow, uint8_t xon, uint8_t xoff) = 0;
  virtual int32_t SetTimeouts(int32_t readTimeout, int32_t writeTimeout) = 0;
  virtual int32_t Reset() = 0;
  // The number of bytes the driver reports written; fewer is no failure.
  virtual int32_t Write(const TBytes& data) = 0;
  // Exactly count bytes, or an empty array when fewer arrived in time.
  virtual TBytes Read(int32_t count) = 0;
  virtual std::string SerialNumber() const = 0;
  virtual std::string Description() const = 0;

 protected:
  IFTDIDevice() = default;
};

// An adapter of any type. Its open state is its list entry's open flag, so
// every adapter object made for one entry sees the same state. Dropping an
// open adapter object does not close the adapter; only Close does.
class TFTDIUnknownDevice : public IFTDIDevice {
 public:
  TAVRIN_CLASS_NAME(TFTDIUnknownDevice)

  int32_t Open() override;
  int32_t IsOpen() const override { return _node->IsOpen(); }
  int32_t Close() override;
  int32_t SetBaudRate(int32_t baudRate) override;
  int32_t SetDataCharacteristics(int32_t wordLength, uint8_t parity, uint8_t stopBits) override;
  int32_t SetLatencyTimer(uint8_t milliseconds) override;
  int32_t SetFlowControl(uint16_t flow, uint8_t xon, uint8_t xoff) override;
  int32_t SetTimeouts(int32_t readTimeout, int32_t writeTimeout) override;
  int32_t Reset() override;
  int32_t Write(const TBytes& data) override;
  TBytes Read(int32_t count) override;
  std::string SerialNumber() const override { return _node->SerialNumber(); }
  std::string Description() const override { return _node->Description(); }

  static std::shared_ptr<TFTDIUnknownDevice> Create(const std::shared_ptr<IFTDIDeviceNode>& node,
                                                    int32_t openAtOnce);
  // Binds the library (raising when it cannot be loaded), refuses an entry
  // already marked open, then opens at once when asked.
  static int32_t _create(TFTDIUnknownDevice& device, const std::shared_ptr<IFTDIDeviceNode>& node,
                         int32_t openAtOnce);

  static int32_t _isBits(uint8_t wordLength);
  static int32_t _isStopBits(uint8_t stopBits);
  static int32_t _isParity(uint8_t parity);
  static int32_t _isFlow(uint16_t flow);

 protected:
  // Null while the adapter is closed.
  d2xx::FT_HANDLE _hnd = nullptr;
  std::shared_ptr<TFTDIDLL> _dll;
  std::shared_ptr<TFTDIUnknownNode> _node;
};

// An FT232R, which adds driving its CBUS pins in bit-bang mode.
class TFTDI232RDevice : public TFTDIUnknownDevice {
 public:
  TAVRIN_CLASS_NAME(TFTDI232RDevice)

  static std::shared_ptr<TFTDI232RDevice> Create(const std::shared_ptr<IFTDIDeviceNode>& node,
                                                 int32_t openAtOnce);

  // mask: bits 7..4 make CBUS3..CBUS0 outputs, bits 3..0 drive their levels.
  virtual int32_t SetBitMode(uint8_t mask, uint8_t mode);

  // The driver's mode value for CBUS bit-bang.
  static constexpr uint8_t BITMODE_BIT_BANG = 0x20;
  // A single pin's direction and level.
  static constexpr uint8_t CBUS_DIR_IN = 0;
  static constexpr uint8_t CBUS_DIR_OUT = 1;
  static constexpr uint8_t CBUS_HI = 1;
  static constexpr uint8_t CBUS_LO = 0;
  // Direction bits of the mask.
  static constexpr uint8_t CB0_IN = 0;
  static constexpr uint8_t CB0_OUT = CBUS_DIR_OUT << 4;
  static constexpr uint8_t CB1_IN = 0;
  static constexpr uint8_t CB1_OUT = CBUS_DIR_OUT << 5;
  static constexpr uint8_t CB2_IN = 0;
  static constexpr uint8_t CB2_OUT = CBUS_DIR_OUT << 6;
  static constexpr uint8_t CB3_IN = 0;
  static constexpr uint8_t CB3_OUT = CBUS_DIR_OUT << 7;
  static constexpr uint8_t CB_ALLIN = CB0_IN | CB1_IN | CB2_IN | CB3_IN;
  static constexpr uint8_t CB_ALLOUT = CB0_OUT | CB1_OUT | CB2_OUT | CB3_OUT;
  // Level bits of the mask.
  static constexpr uint8_t CB0_HI = CBUS_HI << 0;
  static constexpr uint8_t CB0_LO = 0;
  static constexpr uint8_t CB1_HI = CBUS_HI << 1;
  static constexpr uint8_t CB1_LO = 0;
  static constexpr uint8_t CB2_HI = CBUS_HI << 2;
  static constexpr uint8_t CB2_LO = 0;
  static constexpr uint8_t CB3_HI = CBUS_HI << 3;
  static constexpr uint8_t CB3_LO = 0;
  static constexpr uint8_t CB_ALLHI = CB0_HI | CB1_HI | CB2_HI | CB3_HI;
  static constexpr uint8_t CB_ALLLO = CB0_LO | CB1_LO | CB2_LO | CB3_LO;
};

// The factory: picks the adapter class by the entry's exact class.
class TFTDIDevice : public TObject {
 public:
  TAVRIN_CLASS_NAME(TFTDIDevice)

  // Null, with nothing loaded or raised, for an entry of any other class.
  static std::shared_ptr<IFTDIDevice> Create(const std::shared_ptr<IFTDIDeviceNode>& node,
                                             int32_t openAtOnce);

 private:
  TFTDIDevice() = delete;
};

}  // namespace tavrin
