/*
 * Checks ReadSRecordImage, which reads S-record lines from a stream and returns one image covering
 * the lowest to the highest address, with its cursor on the first byte. Each test file is text
 * made of an S0 header, S3 data lines from S3Line and an S7 end line, and it is read through a
 * TMemoryStream. Load walks the image with GetNext to collect its base and bytes. LoadError turns
 * whatever reading raises into a class name and message, so the tables compare plain values. The
 * last test checks where the stream is left after the S7 line.
 */
#include "image/srecord_reader.h"

#include <gtest/gtest.h>

#include <string>

#include "common/runtime_exception.h"
#include "image/srecord.h"
#include "image/tests/s3_line.h"

namespace tavrin {
namespace {

// An S0 header line and an S7 end line with valid checksums, which frame most of the test files
// below.
const std::string kS0 = "S00600004844521B";
const std::string kS7 = "S70500000000FA";

// A short alias for S3Line that keeps the case tables readable.
std::string S3(uint32_t address, const TBytes& data) { return S3Line(address, data); }

// count bytes counting up from first: Counting(0xA0, 3) is a0 a1 a2.
TBytes Counting(int first, int count) {
  TBytes bytes;
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<uint8_t>(first + i));
  return bytes;
}

// Joins the parts in the given order, to spell out expected images that hold gap filler.
TBytes Concat(std::initializer_list<TBytes> parts) {
  TBytes all;
  for (const TBytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The base and the bytes of an image as read through its cursor.
struct TLoaded {
  int32_t base;
  TBytes bytes;
};

// A blockSize of 0 is the stream's default; the case table also passes 1 and 5.
TLoaded Load(const std::string& file, size_t blockSize = 0) {
  TMemoryStream stream(file, blockSize);
  auto image = ReadSRecordImage(stream);
  // The loop below reads only with GetNext, so the cursor must start on Base; if it did not, every
  // collected byte would be shifted.
  EXPECT_EQ(image->Address(), image->Base()) << "cursor not on the first byte";
  TLoaded loaded{image->Base(), {}};
  // Size is the span from the lowest to the highest address, gaps included, so every byte of the
  // image is read once.
  for (int32_t i = 0; i < image->Size(); ++i) loaded.bytes.push_back(image->GetNext());
  return loaded;
}

// "class: text" of what reading raises, or "" when it reads.
std::string LoadError(const std::string& file) {
  try {
    TMemoryStream stream(file);
    ReadSRecordImage(stream);
    return "";
  } catch (const TObject& error) {
    return error.ClassName() + ": " + error.ToString();
  }
}

// kA holds a0 to a7 and kB holds b0 and b1, so kB102 lands on 0x102 and 0x103, inside kA100; the
// overlap cases rely on this.
const TBytes kA = Counting(0xA0, 8);
const TBytes kB = Counting(0xB0, 2);
const std::string kA100 = S3(0x100, kA);  // 0x100 to 0x107
const std::string kB102 = S3(0x102, kB);

// The cases fix how records merge. Holes between records read as 255. Where records overlap, the
// one with the higher start address wins whatever the file order; of two at the same address, the
// later line wins. An empty record still stretches the image up to its address: four bytes at
// 0x100 plus an empty record at 0x200 give 256 bytes, and the last 252 of them are 255.
TEST(SRecordReaderTest, ReadsFiles) {
  struct Case {
    const char* what;
    std::string file;
    uint32_t base;
    TBytes bytes;
  } cases[] = {
      {"LF", kS0 + "\n" + kA100 + "\n" + kS7 + "\n", 0x100, kA},
      {"CRLF", kS0 + "\r\n" + kA100 + "\r\n" + kS7 + "\r\n", 0x100, kA},
      {"lower case", "s00600004844521b\n" + S3(0xAB, {0xCD}) + "\n" + "s70500000000fa\n", 0xAB, {0xCD}},
      {"empty line after S7", kS0 + "\n" + kA100 + "\n" + kS7 + "\n\n", 0x100, kA},
      {"lines after S7 are not read", kS0 + "\n" + kA100 + "\n" + kS7 + "\nS1 garbage\n\nS3", 0x100, kA},
      {"no S7, last line S3 without line end", kS0 + "\n" + S3(0x100, {1}) + "\n" + S3(0x101, {2}), 0x100, {1, 2}},
      {"no S7, last line S3", kS0 + "\n" + S3(0x100, {1}) + "\n" + S3(0x101, {2}) + "\n", 0x100, {1, 2}},
      {"blank last line", kS0 + "\n" + S3(0x100, {1}) + "\n \t\r", 0x100, {1}},
      {"S7 without line end", kS0 + "\n" + S3(0x100, {1}) + "\n" + kS7, 0x100, {1}},
      {"records before S0 are dropped", S3(0x10, {9}) + "\n" + kS7 + "\n" + kS0 + "\n" +
                                            S3(0x100, {1}) + "\n" + kS7 + "\n",
       0x100, {1}},
      {"NUL ends a line", kS0 + std::string(1, '\0') + S3(0x100, {1}) + std::string(1, '\0') + kS7, 0x100, {1}},
      {"gap filled, in order", kS0 + "\n" + S3(0x100, Counting(1, 4)) + "\n" + S3(0x108, {8, 9}) + "\n" + kS7 + "\n",
       0x100, Concat({Counting(1, 4), TBytes(4, 255), {8, 9}})},
      {"gap filled, out of order", kS0 + "\n" + S3(0x108, {8, 9}) + "\n" + S3(0x100, Counting(1, 4)) + "\n" + kS7 + "\n",
       0x100, Concat({Counting(1, 4), TBytes(4, 255), {8, 9}})},
      {"overlap keeps the tail", kS0 + "\n" + kA100 + "\n" + kB102 + "\n" + kS7 + "\n", 0x100,
       {0xA0, 0xA1, 0xB0, 0xB1, 0xA4, 0xA5, 0xA6, 0xA7}},
      {"overlap keeps the tail, out of order", kS0 + "\n" + kB102 + "\n" + kA100 + "\n" + kS7 + "\n", 0x100,
       {0xA0, 0xA1, 0xB0, 0xB1, 0xA4, 0xA5, 0xA6, 0xA7}},
      {"same address, later wins", kS0 + "\n" + S3(0x200, kA) + "\n" + S3(0x200, kB) + "\n" + kS7 + "\n", 0x200,
       Concat({kB, Counting(0xA2, 6)})},
      {"same address, later wins, long last", kS0 + "\n" + S3(0x200, kB) + "\n" + S3(0x200, kA) + "\n" + kS7 + "\n",
       0x200, kA},
      {"empty record highest", kS0 + "\n" + S3(0x100, Counting(1, 4)) + "\n" + S3(0x200, {}) + "\n" + kS7 + "\n", 0x100,
       Concat({Counting(1, 4), TBytes(252, 255)})},
      {"empty record only", kS0 + "\n" + S3(0x300, {}) + "\n" + kS7 + "\n", 0x300, {}},
      {"negative addresses first", kS0 + "\n" + S3(0, Counting(0x10, 16)) + "\n" + S3(0xFFFFFF00, Counting(0x80, 16)) + "\n" +
                                       kS7 + "\n",
       0xFFFFFF00, Concat({Counting(0x80, 16), TBytes(240, 255), Counting(0x10, 16)})},
      {"gap filled, then a record between", kS0 + "\n" + S3(0x100, {1, 2}) + "\n" + S3(0x110, {3, 4}) + "\n" +
                                                S3(0x104, {5, 6}) + "\n" + kS7 + "\n",
       0x100, Concat({{1, 2}, TBytes(2, 255), {5, 6}, TBytes(10, 255), {3, 4}})},
      {"a later lower record loses to higher ones", kS0 + "\n" + S3(0x100, Counting(0xA0, 8)) + "\n" +
                                                        S3(0x108, Counting(0xB0, 8)) + "\n" +
                                                        S3(0x104, Counting(0xC0, 8)) + "\n" + kS7 + "\n",
       0x100, Concat({Counting(0xA0, 4), Counting(0xC0, 4), Counting(0xB0, 8)})},
      {"empty record then one at its address", kS0 + "\n" + S3(0x200, {}) + "\n" + S3(0x200, {7}) + "\n", 0x200, {7}},
      {"records of varied lengths without gaps", kS0 + "\n" + S3(0x100, {1, 2}) + "\n" + S3(0x102, {3}) + "\n" +
                                                     S3(0x103, {4, 5}) + "\n" + S3(0x105, {6, 7}) + "\n" + kS7 + "\n",
       0x100, Counting(1, 7)},
      {"empty records among records without gaps", kS0 + "\n" + S3(0x100, {1, 2}) + "\n" + S3(0x102, {}) + "\n" +
                                                       S3(0x102, {3, 4}) + "\n" + kS7 + "\n",
       0x100, Counting(1, 4)},
      {"one record across 0x80000000", kS0 + "\n" + S3(0x7FFFFFFE, {1, 2, 3, 4}) + "\n" + kS7 + "\n", 0x7FFFFFFE,
       {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    // Each file is read with the stream built at block sizes 0, 1 and 5, and all three must give
    // the same base and bytes. The trace names the case and the size of any failure.
    for (size_t blockSize : {0, 1, 5}) {
      SCOPED_TRACE(std::string(c.what) + ", blocks of " + std::to_string(blockSize));
      TLoaded loaded = Load(c.file, blockSize);
      // The base is signed, so in the negative case 0xFFFFFF00 is -256 and comes before 0: 16
      // bytes there, 240 of gap and 16 at zero make 272 bytes.
      EXPECT_EQ(loaded.base, static_cast<int32_t>(c.base));
      EXPECT_EQ(loaded.bytes, c.bytes);
    }
  }
}

// Faults in a single line raise TSRecordException with that line's message, and faults in the file
// as a whole raise TRuntimeException. An empty line where the header is expected parses as an S0,
// so the real S0 after it is refused as data. A span from 0 to 0x7FFFFFFF holds 0x80000000 bytes,
// one more than an int32_t counts. A bad line after such a span is still reported before the span.
TEST(SRecordReaderTest, RefusesFiles) {
  // A valid header and one data byte at 0x100, so each case built on it fails only on what it
  // appends.
  const std::string head = kS0 + "\n" + S3(0x100, {1}) + "\n";
  struct Case {
    const char* what;
    std::string file;
    const char* error;
  } cases[] = {
      {"empty file", "", "TRuntimeException: No S0 record found"},
      {"no S0", S3(0x100, {1}) + "\n" + kS7 + "\n", "TRuntimeException: No S0 record found"},
      {"S0 only as the last line", kS0 + "\n", "TRuntimeException: No S0 record found"},
      {"S0 only, no line end", kS0, "TRuntimeException: No S0 record found"},
      {"bad line before S0", "S5030000FC\n" + head, "TSRecordException: Unsupported RecType"},
      {"empty line before S0 is the header", "\n" + head + kS7 + "\n", "TRuntimeException: Unsupported record type"},
      {"empty line among the data", head + "\n" + kS7 + "\n", "TRuntimeException: Unsupported record type"},
      {"carriage returns only among the data", head + "\r\r\n" + kS7 + "\n",
       "TRuntimeException: Unsupported record type"},
      {"S1 data", head + "S104010001F9\n" + kS7 + "\n", "TRuntimeException: Unsupported record type"},
      {"S2 data", head + "S20501000001F8\n" + kS7 + "\n", "TRuntimeException: Unsupported record type"},
      {"S9 last", head + "S9030000FC\n", "TRuntimeException: Unsupported record type"},
      {"bad data line", head + "S30800012340A55A3C59\n" + kS7 + "\n", "TSRecordException: Bad Checksum"},
      {"damaged S7 last line", head + "S70500000000FB\n", "TSRecordException: Bad Checksum"},
      {"cut inside the last line", head + S3(0x101, Counting(1, 16)).substr(0, 20), "TSRecordException: Bad Checksum"},
      {"cut to odd length", head + S3(0x101, Counting(1, 16)).substr(0, 21), "TSRecordException: Invalid Length"},
      {"header without data", kS0 + "\n" + kS7 + "\n", "TRuntimeException: No S3 record found"},
      {"header then end", kS0 + "\n\n", "TRuntimeException: No S3 record found"},
      {"span beyond an Int", kS0 + "\n" + S3(0, {1}) + "\n" + S3(0x7FFFFFFF, {1}) + "\n",
       "TRuntimeException: Address range too large"},
      {"records on both sides of 0x80000000", kS0 + "\n" + S3(0x7FFFFFF0, {1}) + "\n" + S3(0x80000000, {1}) + "\n",
       "TRuntimeException: Address range too large"},
      {"record across 0x80000000 over one beyond", kS0 + "\n" + S3(0x7FFFFFFE, {1, 2, 3}) + "\n" +
                                                        S3(0x80000000, {1}) + "\n",
       "TRuntimeException: Address range too large"},
      {"a bad line after a span too large", kS0 + "\n" + S3(0, {1}) + "\n" + S3(0x7FFFFFFF, {1}) + "\nS30500\n",
       "TSRecordException: Bad Checksum"},
  };
  // LoadError's class and message must match exactly; an empty text would mean the file was read.
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.file), c.error) << c.what;
}

// Reading stops at the S7 line: the stream must be left just past that line's line end, with the
// next line unread.
TEST(SRecordReaderTest, LeavesTheStreamAfterTheS7Line) {
  const std::string read = kS0 + "\n" + kA100 + "\n" + kS7 + "\n";
  TMemoryStream stream(read + "S3 not read\n");
  ReadSRecordImage(stream);
  EXPECT_EQ(stream.Position(), static_cast<int64_t>(read.size()));
}

}  // namespace
}  // namespace tavrin
