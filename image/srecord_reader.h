// Reads an S-record file into one memory image.
#pragma once

#include <memory>

#include "common/byte_stream.h"
#include "image/image.h"

namespace tavrin {

// Passes over the lines up to the S0 header, collects the S3 records up to an
// S7 record or the end of the stream, and answers an image from the lowest
// record address to the highest record end, with the bytes that no record
// covers set to 255 and the cursor on the first byte. Where records overlap,
// the one with the higher address wins, and of records at one address the
// later in the file. Raises TRuntimeException for a file without a header,
// without data records, with a record of another type after the header, or
// whose addresses span more than an image can hold; a malformed line raises
// its TSRecordException. Reads from the stream and leaves it where it stopped.
std::shared_ptr<TImage> ReadSRecordImage(TByteStream& stream);

}  // namespace tavrin
