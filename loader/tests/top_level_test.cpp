/*
 * Drives RunReported with a returning road and with roads raising RaiseRuntime errors, bad_alloc,
 * an object whose ToString throws, a standard exception and an int.
 */
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "common/runtime_exception.h"
#include "loader/top_level.h"

namespace tavrin {
namespace {

// Its ToString throws bad_alloc, standing for memory running out while the error's text is built.
class TTextFails : public TObject {
 public:
  TAVRIN_CLASS_NAME(TTextFails)
  std::string ToString() const override { throw std::bad_alloc(); }
};

TEST(TopLevelTest, EveryFailureBecomesOneTextAndStatusMinusOne) {
  // The line feed and high-byte case checks that the text passes through byte for byte, not
  // escaped.
  const struct {
    const char* name;
    std::function<void()> road;
    std::string text;
  } cases[] = {
      {"system error object", [] { RaiseRuntime("No device found"); }, "No device found"},
      {"text with a line feed and high bytes", [] { RaiseRuntime("a\nb\xE9\xFF"); },
       "a\nb\xE9\xFF"},
      {"out of memory", [] { throw std::bad_alloc(); }, "Out of memory"},
      {"no memory left for the error's text", [] { throw TTextFails(); }, "Out of memory"},
      {"standard exception", [] { throw std::logic_error("vector index"); }, "Internal error"},
      {"anything else", [] { throw 42; }, "Internal error"},
  };
  // A fresh reports vector per case lets the size check catch a second report.
  for (const auto& c : cases) {
    std::vector<std::string> reports;
    const int32_t status =
        RunReported(c.road, [&](std::string_view text) { reports.emplace_back(text); });
    EXPECT_EQ(status, -1) << c.name;
    ASSERT_EQ(reports.size(), 1u) << c.name;
    EXPECT_EQ(reports[0], c.text) << c.name;
  }
}

TEST(TopLevelTest, ARoadThatReturnsReportsNothing) {
  int reports = 0;
  EXPECT_EQ(RunReported([] {}, [&](std::string_view) { ++reports; }), 0);
  EXPECT_EQ(reports, 0);
}

}  // namespace
}  // namespace tavrin
