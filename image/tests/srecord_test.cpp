/*
 * Checks TSRecord, one S-record line. CreateFromString parses a line into a type, an address and
 * data, and ToString writes it back. The setters refuse a type, address or data length that does
 * not fit, raising TSRecordException. Tests run lines both ways, check which check a malformed
 * line fails first, and check that a failed setter changes nothing. Compare is checked to order
 * records by signed address alone, and the exception's text is checked to be its bare message.
 */
#include "image/srecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/text.h"
#include "image/image.h"

namespace tavrin {
namespace {

// The message that reading the line raises, or "" when it reads.
std::string ReadError(const std::string& line) {
  // Only TSRecordException is caught, so a line that raises anything else fails the test instead
  // of matching a message.
  try {
    TSRecord::CreateFromString(line);
    return "";
  } catch (const TSRecordException& error) {
    return error.ToString();
  }
}

// Each message names the first of the three checks that the line fails, so a case meant to hit a
// later check must pass the earlier ones. Blanks alone count as a bad type, while a short line or
// a non-hex digit is caught by the checksum.
TEST(SRecordTest, MalformedLinesFailInTheOrderLengthTypeChecksum) {
  struct Case {
    std::string line;
    const char* message;
  } cases[] = {
      {"S", "Invalid Length"},
      {"X12", "Invalid Length"},  // the length is tested before the type
      {"S30800012340A55A3C5", "Invalid Length"},
      {" ", "Unsupported RecType"},
      {"\t\r\n", "Unsupported RecType"},
      {"S5030000FC", "Unsupported RecType"},  // its checksum is right
      {"S4030000FC", "Unsupported RecType"},
      {"S6030000FC", "Unsupported RecType"},
      {"T0030000FC", "Unsupported RecType"},
      {"S1", "Bad Checksum"},
      {"S90 0000FC", "Bad Checksum"},
      {"S30800012340A55A3C59", "Bad Checksum"},
      {"S30800012340A55A3C5G", "Bad Checksum"},
      {std::string("S9030000\0C", 10), "Bad Checksum"},  // a NUL inside is no blank to trim
  };
  for (const Case& c : cases) EXPECT_EQ(ReadError(c.line), c.message) << '"' << c.line << '"';
}

// Parsing trims blanks and line ends around the line and accepts lower-case hex. An empty line
// reads as an S0 at address 0 with no data. S3 and S7 addresses are signed, so FFFFFFFF reads as
// -1.
TEST(SRecordTest, AcceptedLines) {
  struct Case {
    const char* line;
    int32_t type;
    int32_t address;
    TBytes data;
  } cases[] = {
      {"", TSRecord::S0, 0, {}},
      {"S30800012340A55A3C58", TSRecord::S3, 0x12340, {0xA5, 0x5A, 0x3C}},
      {"s30800012340a55a3c58", TSRecord::S3, 0x12340, {0xA5, 0x5A, 0x3C}},
      {"s9030000fc", TSRecord::S9, 0, {}},
      {" \t S9030000FC\r\n\t", TSRecord::S9, 0, {}},
      {"S1FF", TSRecord::S1, 0, {}},
      {"S9FF000000", TSRecord::S9, 0, {}},  // the count is not checked
      {"S705FFFFFFFFFE", TSRecord::S7, -1, {}},
      {"S00600004844521B", TSRecord::S0, 0, {0x48, 0x44, 0x52}},
      {"S2050123450190", TSRecord::S2, 0x012345, {0x01}},
      {"S804FFFFFFFE", TSRecord::S8, 0xFFFFFF, {}},
      {"S1041G00FA", TSRecord::S1, 1, {}},  // the G ends the address field early
      {"S30500FA", TSRecord::S3, 0xFA, {}},  // the address field runs to the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto record = TSRecord::CreateFromString(c.line);
    EXPECT_EQ(record->Rectype(), c.type);
    EXPECT_EQ(record->Address(), c.address);
    EXPECT_EQ(record->Data(), c.data);
  }
}

// Writing back recomputes the count and the checksum. The default record from Create is an S0 at 0
// with no data, so its count is 3 (two address bytes and the checksum) and its checksum is 0xFC,
// which is 255 minus 3.
TEST(SRecordTest, WorkedExampleWritesBackTheSameLine) {
  const std::string line = "S30800012340A55A3C58";
  EXPECT_EQ(TSRecord::CreateFromString(line)->ToString(), line);
  EXPECT_EQ(TSRecord::Create()->ToString(), "S0030000FC");
}

TEST(SRecordTest, RecordsWriteTheirLineAndReadItBack) {
  struct Case {
    int32_t type;
    int32_t address;
    TBytes data;
    const char* line;
  } cases[] = {
      {TSRecord::S0, 0, {0x48, 0x44, 0x52}, "S00600004844521B"},
      {TSRecord::S1, 0xFFFF, {0x00, 0xFF}, "S105FFFF00FFFD"},
      {TSRecord::S2, 0xABCDEF, {0x10}, "S205ABCDEF1083"},
      {TSRecord::S3, static_cast<int32_t>(0x80000000u), {}, "S305800000007A"},
      {TSRecord::S7, -1, {}, "S705FFFFFFFFFE"},
      {TSRecord::S8, 0x123456, {}, "S8041234565F"},
      {TSRecord::S9, 0, {}, "S9030000FC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto record = TSRecord::Create();
    // S3 accepts the address of every case, so that address can be set before the type changes to
    // the case's own. SetRectype then checks the address against the new type.
    record->SetRectype(TSRecord::S3);
    record->SetAddress(c.address);
    record->SetRectype(c.type);
    record->SetData(c.data);
    EXPECT_EQ(record->ToString(), c.line);
    // Parsing the written line must give back the same three fields.
    auto back = TSRecord::CreateFromString(record->ToString());
    EXPECT_EQ(back->Rectype(), c.type);
    EXPECT_EQ(back->Address(), c.address);
    EXPECT_EQ(back->Data(), c.data);
  }
}

TEST(SRecordTest, LongLineKeepsAllItsDataAndItsCountWraps) {
  // 300 data bytes: the count (4 + 300 + 1) modulo 256 is 0x31.
  std::string line = "S33100000100";
  // The checksum covers the count byte 0x31 and the address bytes 00 00 01 00, which add 0x01, and
  // then each data byte.
  unsigned sum = 0x31 + 0x01;
  TBytes data;
  for (int i = 0; i < 300; ++i) {
    data.push_back(static_cast<uint8_t>(i * 13));
    sum += data.back();
    line += HexText(data.back(), 2);
  }
  // The checksum is 255 minus the low byte of the sum.
  line += HexText(255 - sum % 256, 2);
  auto record = TSRecord::CreateFromString(line);
  EXPECT_EQ(record->Data(), data);
  // The written line keeps the wrapped count 0x31 and all 300 data bytes, so it matches the text
  // that was read.
  EXPECT_EQ(record->ToString(), line);
}

// Each call below must raise and leave the type, address and data set here untouched.
TEST(SRecordTest, FailedSettersLeaveTheRecordAsItWas) {
  auto record = TSRecord::Create();
  record->SetRectype(TSRecord::S2);
  // 65536 fits S2, whose addresses reach 0xFFFFFF, but not S1 or S9, where 65535 is the top; the
  // type changes below rely on this.
  record->SetAddress(65536);
  TBytes full(TSRecord::kMaxData, 7);
  record->SetData(full);

  struct Case {
    const char* what;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"193 bytes", [&] { record->SetData(TBytes(193, 1)); }, "Too much data"},
      {"type 5", [&] { record->SetRectype(5); }, "Not A valid record type"},
      {"type 0", [&] { record->SetRectype(0); }, "Not A valid record type"},
      {"S1 at 65536", [&] { record->SetRectype(TSRecord::S1); }, "Not a valid address for the current record type"},
      {"S9 at 65536", [&] { record->SetRectype(TSRecord::S9); }, "Not a valid address for the current record type"},
      {"S2 at 2^24", [&] { record->SetAddress(0x1000000); }, "Not a valid address for the current record type"},
      {"S2 at -1", [&] { record->SetAddress(-1); }, "Not a valid address for the current record type"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.call();
      ADD_FAILURE() << "nothing raised";
    } catch (const TSRecordException& error) {
      EXPECT_EQ(error.ToString(), c.message);
    }
    EXPECT_EQ(record->Rectype(), TSRecord::S2);
    EXPECT_EQ(record->Address(), 65536);
    EXPECT_EQ(record->Data(), full);
  }
}

// IsValidAddressForRectype answers 1 or 0. 65535 is the top for S1 and 0xFFFFFF for S2 and S8, -1
// fails for S9, and S3 and S7 take even the lowest signed value. Codes that are no record type
// fail.
TEST(SRecordTest, AddressRulesFollowTheType) {
  struct Case {
    int32_t address;
    int32_t type;
    int32_t valid;
  } cases[] = {
      {0, TSRecord::S0, 1},          {65535, TSRecord::S1, 1},     {65536, TSRecord::S1, 0},
      {-1, TSRecord::S9, 0},         {0xFFFFFF, TSRecord::S2, 1},  {0x1000000, TSRecord::S8, 0},
      {-1, TSRecord::S3, 1},         {65536, TSRecord::S3, 1},     {-2147483647 - 1, TSRecord::S7, 1},
      {0, 5, 0},                     {0, 0, 0},                    {0, 11, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TSRecord::IsValidAddressForRectype(c.address, c.type), c.valid) << c.address << " " << c.type;
  // Codes from -1 to 12 are swept; only the seven listed count as record types.
  for (int32_t code = -1; code <= 12; ++code) {
    bool known = code == 1 || code == 2 || code == 3 || code == 4 || code == 8 || code == 9 || code == 10;
    EXPECT_EQ(TSRecord::IsRectype(code), known ? 1 : 0) << code;
  }
  auto record = TSRecord::Create();
  record->SetRectype(TSRecord::S3);
  // SetAddress answers 0 when it takes the value.
  EXPECT_EQ(record->SetAddress(-1), 0);
  EXPECT_EQ(record->Address(), -1);
}

// Compare looks only at the signed address: -1 sorts before 0, and two records at 0 compare equal
// whatever their type or data.
TEST(SRecordTest, CompareOrdersBySignedAddressAlone) {
  auto top = TSRecord::CreateFromString("S705FFFFFFFFFE");  // address -1
  auto zero = TSRecord::CreateFromString("S9030000FC");
  auto data = TSRecord::CreateFromString("S30800000000A55A3CBC");
  EXPECT_EQ(top->Compare(*zero), -1);
  EXPECT_EQ(zero->Compare(*top), 1);
  EXPECT_EQ(zero->Compare(*data), 0);  // type and data take no part
  EXPECT_EQ(data->Compare(*zero), 0);

  // Another kind of object is ordered as the root class orders objects.
  TImage other;
  EXPECT_NE(zero->Compare(other), 0);
  EXPECT_EQ(zero->Compare(other), -other.Compare(*zero));
}

// SetData copies the bytes in and Data hands out a copy, so changing either vector leaves the
// record's bytes as they were set.
TEST(SRecordTest, DataIsTheRecordsOwnCopy) {
  auto record = TSRecord::Create();
  TBytes given{1, 2, 3};
  record->SetData(given);
  given[0] = 9;
  TBytes handed = record->Data();
  handed[1] = 9;
  EXPECT_EQ(record->Data(), (TBytes{1, 2, 3}));
}

// The exception's text is the message alone; the class name comes only from ClassName. A
// default-constructed exception has empty text.
TEST(SRecordTest, ExceptionTextIsTheBareMessage) {
  try {
    TSRecord::CreateFromString("S5030000FC");
    FAIL() << "nothing raised";
  } catch (const TObject& error) {
    EXPECT_EQ(error.ClassName(), "TSRecordException");
    EXPECT_EQ(error.ToString(), "Unsupported RecType");
  }
  EXPECT_EQ(TSRecordException::Create("x")->ToString(), "x");
  EXPECT_EQ(TSRecordException().ToString(), "");
}

}  // namespace
}  // namespace tavrin
