// The plot preview's model: the job read back run by run, with the weeding aids told apart by
// the job writer at any paper and knife scale and knife offset, and the blade path on request.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "document/cut_doc.h"
#include "document/edit_batch.h"
#include "editor/plot_preview.h"
#include "model/poly_ele.h"
#include "output/cut_options.h"
#include "output/plot_jobs.h"
#include "output/plot_settings.h"

namespace kerf::editor {
namespace {

constexpr std::uint32_t ImportRed = 0x000000FF;

struct Scales {
  float paper;
  float knife;
  float knifeOffset;
};

class PlotPreviewTest : public ::testing::TestWithParam<Scales> {
 protected:
  // Two squares side by side, well inside the default page's margins: with the weed box
  // and weed lines on, the job cuts both squares, one weed line between them and the box.
  void SetUp() override {
    document::EditBatch batch = doc_.Edit();
    for (float left : {5.0f, 10.0f}) {
      auto square = std::make_unique<model::CPolyEle>();
      square->points = {{left, 5}, {left + 2, 5}, {left + 2, 7}, {left, 7}, {left, 5}};
      batch.Add(std::move(square));
    }
    ASSERT_TRUE(batch.Push("Squares"));
    options_.weedBox = true;
    options_.weedMargin = 0.5f;
    options_.weedLines = true;
  }

  RecordingNotifier notifier_;
  document::CCutDoc doc_{notifier_};
  output::CutOptions options_;
};

TEST_P(PlotPreviewTest, ColoursEveryWeedingAidFromTheJobWriter) {
  output::PlotSettings settings;
  settings.paperScale = GetParam().paper;
  settings.knifeScale = GetParam().knife;
  settings.knifeOffset = GetParam().knifeOffset;
  const std::string jobPath = output::PreviewJobPath();
  const auto preview = MakePlotPreview(doc_, settings, options_, jobPath, notifier_);
  ASSERT_TRUE(preview);
  EXPECT_FALSE(std::filesystem::exists(jobPath));
  const document::CPattern& paths = preview->Paths();
  ASSERT_EQ(paths.Count(), 4);
  int aids = 0;
  for (int i = 0; i < paths.Count(); ++i) {
    const bool aid = preview->IsWeedingAid(i);
    aids += aid ? 1 : 0;
    EXPECT_EQ(paths.GetAt(i)->color, aid ? WeedingAidColour : ImportRed) << "run " << i;
  }
  EXPECT_EQ(aids, 2);  // the weed line and the box; the squares stay red
  EXPECT_TRUE(preview->BladePath().empty());
  preview->SetBladePath(0.025f);
  EXPECT_EQ(preview->BladePath().size(), 4u);
  EXPECT_TRUE(notifier_.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(PaperAndKnifeScales, PlotPreviewTest,
                         ::testing::Values(Scales{1.0f, 1.0f, 0.0f}, Scales{0.9f, 1.1f, 0.0f},
                                           Scales{1.1f, 0.9f, 0.025f}, Scales{0.9f, 0.9f, 0.05f}));

}  // namespace
}  // namespace kerf::editor
