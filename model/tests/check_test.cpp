// KERF_CHECK stays on in release builds (these tests are built with NDEBUG) and names
// the place and the condition before it aborts.
#include "model/check.h"

#include <gtest/gtest.h>

#include "model/block_ele.h"

namespace kerf::model {
namespace {

TEST(CheckDeathTest, FailedCheckNamesFileLineAndCondition) {
  const int members = 2;
  KERF_CHECK(members == 2);  // a check that holds does nothing
  EXPECT_DEATH(KERF_CHECK(members == 3), R"(check_test\.cpp:[0-9]+: check failed: members == 3)");
}

TEST(CheckDeathTest, BlockRefusesAMissingMember) {
  CBlockEle block;
  EXPECT_DEATH(block.AddMember(nullptr), "check failed: member != nullptr");
}

}  // namespace
}  // namespace kerf::model
