/*
 * Checks the exception family. Each class's ToString writes its own class name, " : " and the
 * message. The text stays empty until _create fills it. The family does not derive from
 * TRuntimeException. EveryClass pairs each class name with a lambda that builds the exception
 * through Create and throws it through Raise, so RaisedClass and RaisedText can observe both.
 */
#include "ftdi/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/runtime_exception.h"
#include "sim_fixture.h"

namespace tavrin {
namespace {

struct TExceptionCase {
  std::string className;
  std::function<void(const std::string&)> raise;
};

const std::vector<TExceptionCase>& EveryClass() {
  static const std::vector<TExceptionCase> cases = {
      {"TFTDIException", [](const std::string& m) { Raise(TFTDIException::Create(m)); }},
      {"TFTDIOpenNodeException",
       [](const std::string& m) { Raise(TFTDIOpenNodeException::Create(m)); }},
      {"TFTDIBadFlagsException",
       [](const std::string& m) { Raise(TFTDIBadFlagsException::Create(m)); }},
      {"TFTDIBadIndexException",
       [](const std::string& m) { Raise(TFTDIBadIndexException::Create(m)); }},
      {"TFTDILibraryCallFailException",
       [](const std::string& m) { Raise(TFTDILibraryCallFailException::Create(m)); }},
      {"TFTDILibraryLoadFailException",
       [](const std::string& m) { Raise(TFTDILibraryLoadFailException::Create(m)); }},
  };
  return cases;
}

TEST(ExceptionsTest, EachClassWritesItsOwnNameBeforeTheMessage) {
  for (const TExceptionCase& c : EveryClass()) {
    // The message is appended as it is, including when empty or when it contains " : "; for
    // example, "a : b" gives "TFTDIException : a : b".
    for (const std::string& message : {std::string("33"), std::string(), std::string("a : b")}) {
      auto raise = [&] { c.raise(message); };
      EXPECT_EQ(RaisedClass(raise), c.className);
      EXPECT_EQ(RaisedText(raise), c.className + " : " + message);
    }
  }
}

// 76 is the 32 characters of the class name and " : " plus the 44 of the message.
TEST(ExceptionsTest, TheWorkedOpenFailureIs76Characters) {
  const std::string text =
      TFTDILibraryCallFailException::Create("FT_Open( 0, $00000000) : FT_DEVICE_NOT_FOUND")
          ->ToString();
  EXPECT_EQ(text, "TFTDILibraryCallFailException : FT_Open( 0, $00000000) : FT_DEVICE_NOT_FOUND");
  EXPECT_EQ(text.size(), 76u);
}

TEST(ExceptionsTest, TextIsEmptyUntilFilledAndRefillingReplacesIt) {
  // A default-constructed exception writes no class name, only an empty string.
  TFTDIBadIndexException exception;
  EXPECT_EQ(exception.ToString(), "");
  TFTDIException::_create(exception, "first");
  // A second _create replaces the text instead of adding to it.
  TFTDIException::_create(exception, "second");
  EXPECT_EQ(exception.ToString(), "TFTDIBadIndexException : second");
}

TEST(ExceptionsTest, TheFamilyIsApartFromThePlainRuntimeError) {
  std::shared_ptr<TFTDIException> exception = TFTDIOpenNodeException::Create("SN1");
  const TObject* object = exception.get();
  // The object is reached through TObject and cast both ways to show it is an IFTDIException and
  // not a TRuntimeException.
  EXPECT_NE(dynamic_cast<const IFTDIException*>(object), nullptr);
  EXPECT_EQ(dynamic_cast<const TRuntimeException*>(object), nullptr);
}

}  // namespace
}  // namespace tavrin
