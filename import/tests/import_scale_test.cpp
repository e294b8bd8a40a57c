// The scale dialog's stored factor: round trip, damaged files, the accepted range.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "import/import_scale.h"
#include "import/import_scale_record.h"
#include "model/notifier.h"

namespace kerf::import {
namespace {

// Checks how an import scale factor is stored and validated. The record is the raw bytes of one
// float, so FloatBytes builds both good and damaged input by copying a value's memory in the
// host's byte order. Each Read is judged by its return value, the factor left behind and the
// notifier's entries.
std::vector<std::uint8_t> FloatBytes(float value) {
  std::vector<std::uint8_t> bytes(4);
  std::memcpy(bytes.data(), &value, 4);
  return bytes;
}

TEST(ImportScaleTest, RoundTrip) {
  ImportScale scale;
  EXPECT_EQ(scale.factor, 1.0f);
  scale.factor = 2.5f;
  EXPECT_EQ(ImportScaleRecord::Serialize(scale), FloatBytes(2.5f));
  ImportScale loaded;
  RecordingNotifier notifier;
  EXPECT_TRUE(ImportScaleRecord::Read(FloatBytes(2.5f), "inscale.esf", loaded, notifier));
  EXPECT_EQ(loaded.factor, 2.5f);
  EXPECT_TRUE(notifier.entries.empty());
}

TEST(ImportScaleTest, DamagedFilesStartAtOne) {
  const std::vector<std::vector<std::uint8_t>> damaged = {
      {},
      {0x00, 0x00, 0x20},
      FloatBytes(std::numeric_limits<float>::quiet_NaN()),
      FloatBytes(0.0f),
      FloatBytes(-3.0f),
      FloatBytes(20000.0f)};
  for (const auto& bytes : damaged) {
    ImportScale scale;
    // Differs from the default, so the check for 1 below proves that Read resets the factor.
    scale.factor = 7.0f;
    RecordingNotifier notifier;
    EXPECT_FALSE(ImportScaleRecord::Read(bytes, "inscale.esf", scale, notifier));
    EXPECT_EQ(scale.factor, 1.0f);
    EXPECT_EQ(notifier.entries.size(), 1u);
  }
}

TEST(ImportScaleTest, AcceptedRange) {
  EXPECT_TRUE(IsValidScale(10000.0));
  // The float nearest 0.0001 lies slightly below it; a limit held as the double 0.0001 would
  // refuse it.
  EXPECT_TRUE(IsValidScale(0.0001f));
  EXPECT_FALSE(IsValidScale(10000.5));
  EXPECT_FALSE(IsValidScale(0.0));
  EXPECT_FALSE(IsValidScale(std::nan("")));
}

}  // namespace
}  // namespace kerf::import
