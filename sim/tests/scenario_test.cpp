/*
 * Feeds scenario text straight to the client's Configure. A bad line makes it answer that line's
 * 1-based number, sets LastError to "line N: " followed by the reason, and leaves no devices
 * listed. A scenario using every directive, with comments, blank lines, a trailing comment, a
 * quoted '#' and a CRLF line end, answers 0 with an empty error.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_fixture.h"

namespace tavrin::sim {
namespace {

TEST(ScenarioTest, ABadLineIsNamedByItsNumberAndLeavesNoDevices) {
  struct TCase {
    std::string scenario;
    int line;
    std::string message;
  };
  // Each limit case is one past the limit: 65 serial bytes, 129 description bytes, 15 password
  // digits.
  const std::vector<TCase> cases = {
      {"devise 5 0 \"a\" \"b\"", 1, "unknown directive \"devise\""},
      {"# comment\n\ndevice 5 0 \"a\"", 3, "wrong number of arguments for \"device\""},
      {"device 5 0 \"a\" \"b", 1, "unterminated string"},
      {"device 5 0 \"a\\q\" \"b\"", 1, "bad escape in string"},
      {"device 5 0x1G \"a\" \"b\"", 1, "bad number \"0x1G\""},
      {"device 5 0 \"" + std::string(65, 's') + "\" \"b\"", 1,
       "a serial number has at most 64 bytes"},
      {"device 5 0 \"a\" \"" + std::string(129, 'd') + "\"", 1,
       "a description has at most 128 bytes"},
      {"password 0123456789ABCDE", 1, "a password is 16 hexadecimal digits"},
      {"password 0123456789ABCDEG", 1, "a password is 16 hexadecimal digits"},
      {"fail FT_Opem 1 4", 1, "unknown entry point \"FT_Opem\""},
      {"fail FT_Open 0 4", 1, "bad number \"0\""},
      {"fail-index FT_Read 0 4", 1, "fail-index takes FT_GetDeviceInfoDetail or FT_Open"},
      {"short-write 1 -1", 1, "bad number \"-1\""},
      {"read-timeout-scale -1", 1, "bad value \"-1\""},
      {"handle-base 0", 1, "bad number \"0\""},
      {"record a b", 1, "wrong number of arguments for \"record\""},
  };
  const TSimClient& client = TSimClient::Get();
  ASSERT_TRUE(client.Loaded());
  // A good first line, so that the numbers are seen to count lines.
  for (const TCase& c : cases) {
    EXPECT_EQ(client.Configure("device 5 0 \"x\" \"y\"\n" + c.scenario), c.line + 1) << c.scenario;
    EXPECT_EQ(client.LastError(), "line " + std::to_string(c.line + 1) + ": " + c.message)
        << c.scenario;
    int32_t count = -1;
    // The device from the good first line is not listed either, so a rejected scenario leaves an
    // empty device list.
    TFTDIDLL::Load("ftd2xx.dll")->FT_CreateDeviceInfoList(&count);
    EXPECT_EQ(count, 0);
  }
}

TEST(ScenarioTest, EveryDirectiveIsAccepted) {
  // The serial holds an escaped byte, a backslash and a quote. The '#' inside quotes stays in the
  // description, a negative fail status is accepted where a negative short-write count is not, and
  // read-timeout-scale 0 is accepted while -1 is refused.
  const std::string scenario =
      "# a board and everything that can go wrong with it\n"
      "device 5 3 \"FT\\x80\\\\\\\"\" \"\"   # trailing comment\n"
      "device 0x4 0xFFFFFFFC \"B\" \"#not a comment\"\n"
      "count 7\n"
      "password 0011223344556677\n"
      "fail FT_Write 3 20\n"
      "fail FT_Read 1 -1\n"
      "fail-index FT_Open 1 3\n"
      "fail-index FT_GetDeviceInfoDetail 0 18\n"
      "short-write 2 0\n"
      "echo-stop 10\n"
      "echo-wrong 3\n"
      "echo-wrong 4\n"
      "echo-delay-ms 0.5\n"
      "read-timeout-scale 0\n"
      "handle-base 0x7000\n"
      "record\r\n";
  EXPECT_EQ(TSimClient::Get().Configure(scenario), 0) << TSimClient::Get().LastError();
  EXPECT_EQ(TSimClient::Get().LastError(), "");
}

}  // namespace
}  // namespace tavrin::sim
