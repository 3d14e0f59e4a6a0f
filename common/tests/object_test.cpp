/*
 * Checks the TObject defaults and how a run-time error behaves when the root class catches it.
 */
#include <gtest/gtest.h>

#include "common/object.h"
#include "common/runtime_exception.h"

namespace tavrin {
namespace {

class TSample : public TObject {
 public:
  TAVRIN_CLASS_NAME(TSample)
};

TEST(ObjectTest, ClassNameIsTheMostDerivedName) {
  TSample sample;
  const TObject& asBase = sample;
  EXPECT_EQ(asBase.ClassName(), "TSample");
  EXPECT_EQ(asBase.ToString(), "TSample");
  EXPECT_EQ(TRuntimeException("x").ClassName(), "TRuntimeException");
}

TEST(ObjectTest, DefaultCompareIsIdentity) {
  TSample a, b;
  EXPECT_EQ(a.Compare(a), 0);
  EXPECT_NE(a.Compare(b), 0);
  // Swapping the operands flips the sign, as the address order requires.
  EXPECT_EQ(a.Compare(b), -b.Compare(a));
}

TEST(ObjectTest, RuntimeErrorTextIsTheBareMessageAndSurvivesTheRootCatch) {
  try {
    RaiseRuntime("No device found");
    FAIL() << "nothing raised";
  } catch (const TObject& error) {
    EXPECT_EQ(error.ClassName(), "TRuntimeException");
    EXPECT_EQ(error.ToString(), "No device found");
  }
  // An empty message gives an empty text, not the class name.
  EXPECT_EQ(TRuntimeException::Create("")->ToString(), "");
}

}  // namespace
}  // namespace tavrin
