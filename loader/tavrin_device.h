// The target controller behind an FT232R adapter: it sets up the adapter's
// serial line, brings the target up in its serial boot mode through the
// adapter's CBUS pins, and downloads a memory image as an echoed exchange.
#pragma once

#include <cstdint>
#include <memory>

#include "common/bytes.h"
#include "common/object.h"
#include "ftdi/device.h"
#include "image/image.h"

namespace tavrin {

class TavrinDevice : public TObject {
 public:
  TAVRIN_CLASS_NAME(TavrinDevice)

  // Holds a share of the adapter; neither opens nor touches it. Dropping the
  // last holder does not close the adapter: only Close does.
  static std::shared_ptr<TavrinDevice> Create(std::shared_ptr<TFTDI232RDevice> adapter);

  // Opens the adapter and sets up its serial line.
  virtual int32_t Open();
  // Drives CBUS3 and CBUS2 through the sequence that starts the target's
  // serial boot mode; the adapter stays in CBUS bit-bang mode afterwards.
  virtual int32_t StartSerialBootloader();
  // Sends password, base address, size and the image's bytes, every byte
  // echoed and compared before the next goes out. Reads the image from its
  // cursor, which must be on its first byte. A step whose echo fails raises
  // TRuntimeException with that step's message; nothing further is sent.
  virtual int32_t LoadImage(TImage& image);
  // Closes the adapter, leaving its bit mode as it is.
  virtual int32_t Close();

 private:
  // 1 when every byte came back as its own echo; 0 at the first that did not,
  // sending none of the bytes after it.
  virtual int32_t _prvExchange(const TBytes& bytes);

  std::shared_ptr<TFTDI232RDevice> _d;
};

}  // namespace tavrin
