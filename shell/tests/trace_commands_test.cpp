// Image > Trace in the main window: the dialog's live preview, paths laid over the
// picture at its true size as one undo step, the picture removed when asked, and the
// scan-to-cut road through SANE's test scanner.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QSlider>
#include <QStatusBar>
#include <QTest>
#include <cmath>
#include <fstream>
#include <iterator>

#include "document/edit_actions.h"
#include "document/testing/fixture_access.h"
#include "editor/trace_dialog.h"
#include "model/image_ele.h"
#include "shell/app/scanner_commands.h"
#include "shell/app/trace_commands.h"
#include "shell/tests/main_window_fixture.h"
#include "testing/sane_test_support.h"

namespace kerf::shell {
namespace {

std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A black disc 2 cm across on a 3 cm white square at 300 dpi.
QImage Disc() {
  constexpr int Pixels = 354;  // 3 cm at 300 dpi
  QImage image(Pixels, Pixels, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawEllipse(QPointF(Pixels / 2.0, Pixels / 2.0), Pixels / 3.0, Pixels / 3.0);
  return image;
}

// A black bar 2 cm by 0.6 cm near the top-left corner of a 3 by 2 cm picture at 300 dpi.
QImage Bar() {
  QImage image(354, 236, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDotsPerMeterX(11811);
  image.setDotsPerMeterY(11811);
  QPainter painter(&image);
  painter.fillRect(QRect(30, 30, 236, 71), Qt::black);
  return image;
}

class TraceCommandsTest : public tests::MainWindowTest {
 protected:
  // A new design holding the disc picture with its lower-left corner at (4, 5).
  void StartWithDisc() { StartWithPicture(Disc(), 0); }
  // A new design holding `image` turned by `turn` degrees, its lower-left corner at (4, 5).
  void StartWithPicture(const QImage& image, int turn) {
    ASSERT_TRUE(app->Start({"kerfstudio"}, false));
    const std::string png = (work / "picture.png").string();
    ASSERT_TRUE(image.save(QString::fromStdString(png)));
    document::CCutDoc& doc = Active()->Document();
    auto picture = std::make_unique<model::CImageEle>(doc.Pattern().Services().pictureDecoder);
    ASSERT_TRUE(picture->LoadFile(png, notifier));
    if (turn != 0) picture->Rotate({}, static_cast<float>(turn));
    picture->Move({picture->bounds.minX, picture->bounds.minY}, {4, 5});
    box = picture->bounds;
    doc.EditHistory().Add(std::make_unique<document::CAddAction>(doc, "Image", std::move(picture)));
    doc.EditHistory().Clear();
    saved = Saved();
    nextId = doc.Pattern().nextId;
  }
  std::vector<char> Saved() {
    const std::string path = (work / "now.vlw").string();
    EXPECT_TRUE(Active()->Document().OnSaveDocument(path));
    return FileBytes(path);
  }
  void TraceAccepting(std::function<void(editor::TraceDialog&)> fill = {}) {
    tests::OnNextModal<editor::TraceDialog>([fill](editor::TraceDialog& dialog) {
      if (fill) fill(dialog);
      dialog.accept();
    });
    Frame()->RunCommand(CommandId::Trace);
  }
  const document::CPattern& Pattern() { return Active()->Document().Pattern(); }

  model::FRect box;
  std::vector<char> saved;
  int nextId = 0;
};

TEST_F(TraceCommandsTest, TheDiscTracesOverThePictureAtItsSizeAsOneStep) {
  StartWithDisc();
  ASSERT_NEAR(box.maxX - box.minX, 3.0, 0.01) << "the picture at its 300 dpi";
  TraceAccepting();
  ASSERT_EQ(Pattern().Count(), 2) << "the picture stays unless asked";
  const model::CElement& path = *Pattern().GetAt(1);
  EXPECT_EQ(path.layer, model::VectorLayer);
  const double cx = (box.minX + box.maxX) / 2, cy = (box.minY + box.maxY) / 2;
  EXPECT_NEAR(path.bounds.minX, cx - 1, 0.03);
  EXPECT_NEAR(path.bounds.maxX, cx + 1, 0.03);
  EXPECT_NEAR(path.bounds.minY, cy - 1, 0.03);
  EXPECT_NEAR(path.bounds.maxY, cy + 1, 0.03);
  EXPECT_TRUE(Frame()->statusBar()->currentMessage().startsWith("1 closed paths traced"));
  EXPECT_EQ(Active()->Document().EditHistory().UndoCount(), 1);
  Frame()->RunCommand(CommandId::Undo);
  kerf::document::FixturePattern(Active()->Document()).nextId = nextId;
  EXPECT_EQ(Saved(), saved);

  // Removing the picture is part of the same step.
  TraceAccepting([](editor::TraceDialog& dialog) { dialog.removePictureBox->setChecked(true); });
  ASSERT_EQ(Pattern().Count(), 1);
  EXPECT_NE(Pattern().GetAt(0)->type, model::TypeImage);
  Frame()->RunCommand(CommandId::Undo);
  kerf::document::FixturePattern(Active()->Document()).nextId = nextId;
  EXPECT_EQ(Saved(), saved);
  EXPECT_TRUE(notifier.entries.empty());
}

// A picture turned a quarter is traced as it is shown: the bar stands upright at the
// left, from the bottom.
TEST_F(TraceCommandsTest, ATurnedPictureIsTracedAsItIsShown) {
  StartWithPicture(Bar(), 90);
  ASSERT_NEAR(box.maxX - box.minX, 2.0, 0.01);
  ASSERT_NEAR(box.maxY - box.minY, 3.0, 0.01);
  TraceAccepting();
  ASSERT_EQ(Pattern().Count(), 2);
  const model::FRect bar = Pattern().GetAt(1)->bounds;
  EXPECT_NEAR(bar.minX - box.minX, 0.254, 0.03);
  EXPECT_NEAR(bar.maxX - box.minX, 0.855, 0.03);
  EXPECT_NEAR(bar.minY - box.minY, 0.254, 0.03);
  EXPECT_NEAR(bar.maxY - box.minY, 2.253, 0.03);
}

TEST_F(TraceCommandsTest, ThePreviewFollowsThresholdAndInvert) {
  StartWithDisc();
  tests::OnNextModal<editor::TraceDialog>([](editor::TraceDialog& dialog) {
    EXPECT_EQ(dialog.PreviewPaths(), 1);
    dialog.invertBox->setChecked(true);  // the paper is the ink: its edge and the disc's hole
    EXPECT_EQ(dialog.PreviewPaths(), 2);
    dialog.invertBox->setChecked(false);
    dialog.autoThresholdBox->setChecked(false);
    EXPECT_TRUE(dialog.thresholdSlider->isEnabled());
    dialog.thresholdSlider->setValue(40);  // the slider's level, not Otsu's, splits the ink
    EXPECT_EQ(dialog.PreviewThreshold(), 40);
    EXPECT_EQ(dialog.Options().threshold, 40);
    dialog.reject();
  });
  Frame()->RunCommand(CommandId::Trace);
  EXPECT_EQ(Pattern().Count(), 1) << "Cancel changes nothing";
  EXPECT_FALSE(Active()->Document().CanUndo());
}

TEST_F(TraceCommandsTest, AcquireThenTraceIsTheScanToCutRoad) {
  testing::UseSaneTestBackend("shell_trace_scanner", testing::SmallGreyScans);
  ASSERT_TRUE(app->Start({"kerfstudio"}, false));
  CommandContext context = Context();
  EXPECT_FALSE(HasPictureToTrace(context));
  app->Scanner().chooseScanner = [](QWidget*, const auto&, const auto&) {
    return std::optional<platform::ScannerChoice>(platform::ScannerChoice{"test:0", "Flatbed"});
  };
  Frame()->RunCommand(CommandId::SelectSource);
  Frame()->RunCommand(CommandId::Acquire);
  ASSERT_EQ(Pattern().Count(), 1);
  const model::FRect scan = Pattern().GetAt(0)->bounds;
  TraceAccepting([](editor::TraceDialog& dialog) { dialog.removePictureBox->setChecked(true); });
  ASSERT_GT(Pattern().Count(), 0);
  for (const auto& element : Pattern().Elements()) {
    EXPECT_NE(element->type, model::TypeImage);
    EXPECT_GE(element->bounds.minX, scan.minX - 1e-3);
    EXPECT_LE(element->bounds.maxX, scan.maxX + 1e-3);
    EXPECT_GE(element->bounds.minY, scan.minY - 1e-3);
    EXPECT_LE(element->bounds.maxY, scan.maxY + 1e-3);
  }
  EXPECT_EQ(Active()->Document().EditHistory().UndoCount(), 2) << "Acquire, then Trace";
}

TEST(ReducedPicture, AveragesBlocksDownToTheLongestSide) {
  model::GreyPicture picture{
      .width = 4, .height = 2, .levels = {0, 100, 200, 250, 0, 100, 200, 250}};
  const model::GreyPicture half = editor::ReducedPicture(picture, 2);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.levels, (std::vector<std::uint8_t>{50, 225}));
  EXPECT_EQ(editor::ReducedPicture(picture, 4).levels, picture.levels);
}

}  // namespace
}  // namespace kerf::shell
