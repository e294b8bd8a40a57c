// The editing commands as a person uses them in the main window: select with the mouse,
// copy, cut, paste (also a grid), group, split, delete, turn a picture, scale, and the
// view's context menu. Every command is one undo step that gives back the saved bytes.
#include <QClipboard>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <iterator>
#include <optional>

#include "document/edit_actions.h"
#include "document/element_clipboard.h"
#include "document/multi_paste_settings.h"
#include "document/testing/fixture_access.h"
#include "editor/cut_view.h"
#include "editor/tools/paste_tool.h"
#include "editor/tools/select_tool.h"
#include "lettering/text_ele.h"
#include "model/circle_ele.h"
#include "model/image_ele.h"
#include "model/program_folder.h"
#include "shell/app/context_menu.h"
#include "shell/app/edit_commands.h"
#include "shell/tests/main_window_fixture.h"

namespace kerf::shell {
namespace {

using tests::MainWindowTest;

// Opened in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// vector, not an error.
std::vector<char> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The helpers look up the active frame on each call. After a command opens another document,
// View() and Doc() mean the new one, while references taken earlier still mean the old one.
class EditCommandsTest : public MainWindowTest {
 protected:
  // Clicks are computed from the view's mapping, so the window gets a fixed size and must be
  // exposed before a test asks for pixels. An ASSERT that fails here leaves only this helper, not
  // the calling test.
  void StartWith(const std::string& path) {
    ASSERT_TRUE(app->Start(QStringList{"kerfstudio", QString::fromStdString(path)}, true));
    Frame()->resize(1280, 720);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    QApplication::processEvents();
  }
  editor::CCutView& View() { return Active()->View(); }
  document::CCutDoc& Doc() { return Active()->Document(); }
  // The result is a whole pixel, so converting it back gives a point near `world` but not always
  // equal to it. Tests that need the exact place convert the pixel back.
  QPoint Px(model::FPoint world) { return View().Mapping().WorldToDevice(world); }
  // The cursor is moved first, so that the view has seen it at `p` before the button goes down.
  void Click(QPoint p, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseMove(&View(), p);
    QTest::mouseClick(&View(), button, {}, p);
  }
  // A rubber band round the whole view, as a person selects everything.
  void SelectAll() {
    // Two clicks, not a drag: the first starts the band and the second closes it. Both corners lie
    // two pixels inside the view; at a width of 800 the second is at x = 797, with 799 the last
    // pixel.
    Click(QPoint(2, 2));
    Click(QPoint(View().width() - 3, View().height() - 3));
    QApplication::processEvents();
  }
  // Counts the flags on the document's elements, independently of the select tool's own list.
  int SelectedCount() {
    int n = 0;
    for (const auto& e : Doc().Pattern().Elements()) n += e->selected ? 1 : 0;
    return n;
  }
  // Asks the rule of the row directly, after refreshing the window's actions. The id must have a
  // row, because the lookup is dereferenced.
  bool Enabled(CommandId id) {
    Frame()->UpdateCommandStates();
    return IsCommandEnabled(*FindCommand(int(id)), Context());
  }
  // Writes the document as it stands to a file in the work folder, replacing one of the same name,
  // and returns what reached the disk.
  std::vector<char> Saved(const char* name) {
    const std::string path = (work / name).string();
    EXPECT_TRUE(Doc().OnSaveDocument(path));
    return FileBytes(path);
  }
  // Accepts the next modal dialog after `fill` has set its fields.
  void AcceptNextDialog(std::function<void(QWidget*)> fill) {
    // Has to be called before the command that opens the dialog, since a modal dialog holds up the
    // test until it closes. `fill` is captured by value because it runs after this helper has
    // returned.
    tests::OnNextModal<QDialog>([fill](QDialog& dialog) {
      fill(&dialog);
      dialog.accept();
    });
  }
  // A picture the document decodes, placed at (3, 3).
  void AddPicture() {
    // The picture is twice as wide as high, so a quarter turn changes its proportions.
    const std::string png = (work / "pic.png").string();
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(png)));
    auto picture = std::make_unique<model::CImageEle>(Doc().Pattern().Services().pictureDecoder);
    ASSERT_TRUE(picture->LoadFile(png, notifier));
    // Moves by the difference between the two points, which puts the lower corner of the bounds at
    // (3, 3) wherever loading left it.
    picture->Move({picture->bounds.minX, picture->bounds.minY}, {3, 3});
    // Goes through the edit history, so the picture is in the document afterwards and one undo
    // step already exists. Later checks must therefore compare step counts with a starting value.
    Doc().EditHistory().Add(
        std::make_unique<document::CAddAction>(Doc(), "Image", std::move(picture)));
  }
};

TEST_F(EditCommandsTest, CopyThenPasteInAnotherDocumentPlacesCopiesWhereClicked) {
  StartWith(WriteDesign("two.vlw"));
  EXPECT_FALSE(Enabled(CommandId::EditCopy)) << "nothing selected";
  SelectAll();
  ASSERT_EQ(SelectedCount(), 2);
  Frame()->RunCommand(CommandId::EditCopy);
  EXPECT_EQ(SelectedCount(), 2) << "Copy leaves the selection";
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // Copy offers the same elements in two forms: the editor's own format, which paste reads, and
  // SVG.
  ASSERT_TRUE(data->hasFormat(ElementMimeType));
  EXPECT_TRUE(data->hasFormat(SvgMimeType));
  EXPECT_TRUE(data->data(SvgMimeType).contains("<svg"));

  // The new document becomes the active one, so from here Doc() and View() refer to it and the
  // copied elements come only from the clipboard.
  Frame()->RunCommand(CommandId::FileNewDirect);
  ASSERT_EQ(Doc().Pattern().Count(), 0);
  ASSERT_TRUE(Enabled(CommandId::EditPaste));
  Frame()->RunCommand(CommandId::EditPaste);
  // The cast gives null when no tool is active and also when a different tool is, so one check
  // covers both.
  auto* tool = dynamic_cast<editor::CPasteTool*>(View().DrawTool());
  ASSERT_NE(tool, nullptr);
  QTest::mouseMove(&View(), Px({5, 6}));
  EXPECT_FALSE(tool->OverlayBounds().isEmpty()) << "the group follows the cursor";
  Click(Px({5, 6}));
  EXPECT_EQ(View().DrawTool(), nullptr);
  ASSERT_EQ(Doc().Pattern().Count(), 2);
  EXPECT_EQ(Doc().EditHistory().UndoCount(), 1);
  EXPECT_TRUE(Doc().IsModified());
  // The click landed on a whole pixel, which need not be exactly (5, 6). Comparing with the world
  // point of that pixel keeps the tolerance at 0.001; the lower corner of the pasted group must
  // lie there.
  const model::FPoint at = View().Mapping().DeviceToWorld(QPointF(Px({5, 6})));
  EXPECT_NEAR(Doc().Pattern().bounds.minX, at.x, 1e-3);
  EXPECT_NEAR(Doc().Pattern().bounds.minY, at.y, 1e-3);
  EXPECT_NEAR(Doc().Pattern().bounds.maxX - Doc().Pattern().bounds.minX, 8.0f, 1e-3);
}

// Two refusals at different stages: plain text leaves the command disabled, so nothing runs, while
// a block with the right format but unreadable contents is found out only when the command reads
// it.
TEST_F(EditCommandsTest, PasteRefusesTextAndDamagedBlocksWithoutChange) {
  StartWith(WriteDesign("two.vlw"));
  QGuiApplication::clipboard()->setText("just words");
  EXPECT_FALSE(Enabled(CommandId::EditPaste));
  Frame()->RunCommand(CommandId::EditPaste);
  EXPECT_EQ(View().DrawTool(), nullptr);

  auto damaged = std::make_unique<QMimeData>();
  // The length is given because the data contains zero bytes; without it the array would end at
  // the first one.
  damaged->setData(ElementMimeType, QByteArray("\x02\x00\x00\x00\x63\x00zz", 8));
  // The clipboard takes ownership of the data, hence release().
  QGuiApplication::clipboard()->setMimeData(damaged.release());
  const auto before = notifier.entries.size();
  Frame()->RunCommand(CommandId::EditPaste);
  EXPECT_EQ(View().DrawTool(), nullptr);
  EXPECT_EQ(notifier.entries.size(), before + 1) << "one message";
  EXPECT_EQ(Doc().Pattern().Count(), 2);
  EXPECT_FALSE(Doc().CanUndo());
}

TEST_F(EditCommandsTest, MultiPastePlacesTheGridAsOneStep) {
  StartWith(WriteDesign("two.vlw"));
  // Contents 2 cm wide and 1 cm high.
  auto circle = std::make_unique<model::CCircleEle>();
  // The circles span 4.5 to 5.5 and 5.5 to 6.5 across, and both 4.5 to 5.5 upwards, which gives
  // the 2 by 1 contents.
  circle->SetCentre(5, 5);
  circle->radius = 0.5f;
  circle->RecalcBounds();
  auto wide = std::make_unique<model::CCircleEle>();
  wide->SetCentre(6, 5);
  wide->radius = 0.5f;
  wide->RecalcBounds();
  const model::CElement* both[] = {circle.get(), wide.get()};
  const auto bytes = document::CElementClipboard::ToBytes(both);
  auto data = std::make_unique<QMimeData>();
  data->setData(ElementMimeType,
                QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(data.release());

  // Three copies across and two up, with gaps of 1 between neighbouring copies.
  AcceptNextDialog([](QWidget* dialog) {
    dialog->findChild<QLineEdit*>("horzTimes")->setText("3");
    dialog->findChild<QLineEdit*>("vertTimes")->setText("2");
    dialog->findChild<QLineEdit*>("horzInterval")->setText("1");
    dialog->findChild<QLineEdit*>("vertInterval")->setText("1");
  });
  Frame()->RunCommand(CommandId::MultiPaste);
  auto* tool = dynamic_cast<editor::CPasteTool*>(View().DrawTool());
  ASSERT_NE(tool, nullptr);
  // 3 x 2 copies of two circles make 12 elements.
  ASSERT_EQ(tool->Group().size(), 12u);
  std::vector<std::pair<float, float>> corners;
  // The group holds one copy after another, two elements each, so the even indexes are the first
  // circles, whose lower corners are also those of their copies.
  for (std::size_t k = 0; k < 12; k += 2)
    corners.emplace_back(tool->Group()[k]->bounds.minX, tool->Group()[k]->bounds.minY);
  // The step is size plus gap: 2 + 1 = 3 across, so 4.5, 7.5, 10.5, and 1 + 1 = 2 upwards, so 4.5,
  // 6.5. The copies run along a row before the next row starts.
  const std::vector<std::pair<float, float>> expected = {{4.5f, 4.5f}, {7.5f, 4.5f}, {10.5f, 4.5f},
                                                         {4.5f, 6.5f}, {7.5f, 6.5f}, {10.5f, 6.5f}};
  for (std::size_t k = 0; k < 6; ++k) {
    EXPECT_NEAR(corners[k].first, expected[k].first, 1e-4) << k;
    EXPECT_NEAR(corners[k].second, expected[k].second, 1e-4) << k;
  }
  // Read through a store made anew, so the values must have been written out and not merely kept
  // in memory.
  const settings::SettingsStore restarted = Restarted();
  ASSERT_TRUE(restarted.MultiPaste().stored);
  const document::CMultiPasteSettings& stored = restarted.MultiPaste().value;
  EXPECT_EQ(stored.horzTimes, 3);
  EXPECT_EQ(stored.vertTimes, 2);
  // Where the group lands does not matter here, only that all twelve elements arrive in a single
  // undo step.
  Click(Px({3, 3}));
  EXPECT_EQ(Doc().Pattern().Count(), 2 + 12);
  EXPECT_EQ(Doc().EditHistory().UndoCount(), 1);
}

// Save, command, undo, save: the bytes are the same (the id counter aside), and each
// command made one step.
TEST_F(EditCommandsTest, UndoOfEveryCommandGivesBackTheSavedBytes) {
  StartWith(WriteDesign("two.vlw"));
  AddPicture();
  ASSERT_EQ(Doc().Pattern().Count(), 3);
  struct Case {
    // Without `picture` the case selects with the rubber band. `scaleDialog` marks the command
    // that waits for a modal dialog, which must be answered in advance.
    CommandId command;
    bool picture;  // the picture alone is selected
    bool scaleDialog = false;
  };
  // The order matters: EditPaste uses what EditCut, just before it, left on the clipboard. Undoing
  // the cut restores the document, so each case starts from the same design.
  const Case cases[] = {
      {CommandId::Delete, false},        {CommandId::EditCut, false},
      {CommandId::EditPaste, false},     {CommandId::Group, false},
      {CommandId::FlipHorizontal, true}, {CommandId::FlipVertical, true},
      {CommandId::Rotate90, true},       {CommandId::Rotate180, true},
      {CommandId::Rotate270, true},      {CommandId::Scale, false, true},
  };
  for (const Case& c : cases) {
    const std::vector<char> before = Saved("before.vlw");
    const std::int32_t nextId = Doc().Pattern().nextId;
    if (c.picture) {
      // LockImages is a toggle, so it runs only when the lock is not yet as the case needs it: off
      // here, so that the click just inside the picture's corner at (3, 3) can select it, and on
      // for the rubber band below.
      if (View().Selector().ImagesLocked()) Frame()->RunCommand(CommandId::LockImages);
      Click(Px({3.2f, 3.2f}));
      ASSERT_TRUE(Enabled(c.command)) << int(c.command);
    } else {
      if (!View().Selector().ImagesLocked()) Frame()->RunCommand(CommandId::LockImages);
      SelectAll();
      EXPECT_FALSE(Enabled(CommandId::FlipHorizontal)) << "more than the picture selected";
    }
    if (c.scaleDialog) {
      AcceptNextDialog([](QWidget* dialog) { dialog->findChild<QLineEdit*>()->setText("2"); });
    }
    const int steps = Doc().EditHistory().UndoCount();
    Frame()->RunCommand(c.command);
    // Running Paste only starts its tool; the step is recorded when the click puts the elements
    // down.
    if (c.command == CommandId::EditPaste) Click(Px({12, 12}));  // what Cut put there
    EXPECT_EQ(Doc().EditHistory().UndoCount(), steps + 1) << int(c.command);
    EXPECT_EQ(SelectedCount(), 0) << "the selection is cleared after the record";
    // Shows that the command changed the file at all. Otherwise the comparison after the undo
    // would prove nothing.
    EXPECT_NE(Saved("after.vlw"), before) << int(c.command);
    Frame()->RunCommand(CommandId::Undo);
    // Only the id counter remembers the step: an id once handed out is not handed out
    // again, so that no redo can meet its id taken.
    EXPECT_GE(Doc().Pattern().nextId, nextId) << int(c.command);
    // The counter is part of the saved bytes, so it is set back by hand before saving; any
    // difference left comes from the undo.
    kerf::document::FixturePattern(Doc()).nextId = nextId;
    const std::vector<char> undone = Saved("undone.vlw");
    EXPECT_EQ(undone, before) << int(c.command);
    if (undone != before && undone.size() == before.size()) {
      for (std::size_t k = 0; k < undone.size(); ++k)
        if (undone[k] != before[k]) ADD_FAILURE() << "first difference at byte " << k;
    }
  }
}

// The layer-2 line of a design as a file holds it.
model::FPoint SavedStart(const std::string& path, kerf::Notifier& notifier) {
  // Opens the file in a document of its own, so the one being edited is not touched. EXPECT is
  // used because ASSERT cannot leave a function that returns a value.
  document::CCutDoc saved(notifier);
  EXPECT_TRUE(saved.OnOpenDocument(path));
  for (const auto& e : saved.Pattern().Elements())
    if (e->layer == model::VectorLayer) return e->points[0];
  // Reached only when no element is on the vector layer; the caller then gets the point (0, 0)
  // along with the failure.
  ADD_FAILURE() << "no line on the vector layer";
  return {};
}

TEST_F(EditCommandsTest, ADraggedMoveIsSavedAndASaveMidMoveStoresWhatTheViewShows) {
  const std::string path = WriteDesign("drag.vlw");
  StartWith(path);
  const model::CElement* line = nullptr;
  // This keeps the last element on the vector layer while SavedStart() returns the first, so the
  // two agree only while the design has a single one there. The pointer is used to the end of the
  // test, which relies on moves changing the element in place.
  for (const auto& e : Doc().Pattern().Elements())
    if (e->layer == model::VectorLayer) line = &*e;
  ASSERT_NE(line, nullptr);
  const QPoint from = Px({6, 4});
  // A press, two moves and a release: the line must follow a drag with the button held, unlike the
  // pick-up by a click further down.
  const QPoint to = from + QPoint(50, -40);
  QTest::mouseMove(&View(), from);
  QTest::mousePress(&View(), Qt::LeftButton, {}, from);
  QTest::mouseMove(&View(), (from + to) / 2);  // the button is held
  QTest::mouseMove(&View(), to);
  QTest::mouseRelease(&View(), Qt::LeftButton, {}, to);
  const model::FPoint moved = line->points[0];
  // The line started at (2, 4), so it was grabbed 4 units along at (6, 4). An unchanged start
  // would mean that the drag never took hold.
  EXPECT_NE(moved, (model::FPoint{2, 4}));
  Frame()->RunCommand(CommandId::FileSave);
  EXPECT_EQ(SavedStart(path, notifier), moved);

  // Picked up by a click and carried along, not yet put down: the save puts it back.
  Click(Px({moved.x + 4, moved.y}));
  ASSERT_EQ(View().Selector().GetState(), editor::CSelectTool::State::Moving);
  QTest::mouseMove(&View(), Px({moved.x + 4, moved.y}) + QPoint(30, 30));
  Frame()->RunCommand(CommandId::FileSave);
  // Saving must end the gesture completely: the tool is idle, nothing is drawn over the view, and
  // the element and the file both hold the position from before the pick-up.
  EXPECT_EQ(View().Selector().GetState(), editor::CSelectTool::State::Idle);
  EXPECT_TRUE(View().Selector().OverlayBounds().isEmpty());
  EXPECT_EQ(line->points[0], moved);
  EXPECT_EQ(SavedStart(path, notifier), moved);
}

TEST_F(EditCommandsTest, GroupUngroupAndScaleAboutTheOrigin) {
  StartWith(WriteDesign("two.vlw"));
  SelectAll();
  ASSERT_EQ(SelectedCount(), 2);
  Frame()->RunCommand(CommandId::Group);
  ASSERT_EQ(Doc().Pattern().Count(), 1);
  EXPECT_EQ(Doc().Pattern().GetAt(0)->type, model::TypeBlock);
  // The clipboard carries the group's own record, member counter included.
  SelectAll();
  Frame()->RunCommand(CommandId::EditCopy);
  const model::CElement* group = Doc().Pattern().GetAt(0);
  // Built from the group after the copy, as a list of one element. Equal bytes show that the
  // clipboard holds the group itself and not its members one by one.
  const std::vector<std::uint8_t> record = document::CElementClipboard::ToBytes({&group, 1});
  EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(ElementMimeType),
            QByteArray(reinterpret_cast<const char*>(record.data()),
                       static_cast<qsizetype>(record.size())));
  // Works on the selection made before the copy, which Copy leaves in place.
  Frame()->RunCommand(CommandId::Ungroup);
  EXPECT_EQ(Doc().Pattern().Count(), 2);
  // One step for Group and one for Ungroup; Copy adds none.
  EXPECT_EQ(Doc().EditHistory().UndoCount(), 2);

  Doc().EditHistory().Clear();
  auto circle = std::make_unique<model::CCircleEle>();
  circle->SetCentre(5, 5);
  circle->radius = 1;
  Doc().EditHistory().Add(
      std::make_unique<document::CAddAction>(Doc(), "Circle", std::move(circle)));
  // With its centre at (5, 5) and radius 1 the circle passes through (6, 5), so the click hits its
  // outline.
  Click(Px({6, 5}));
  ASSERT_EQ(SelectedCount(), 1);
  AcceptNextDialog([](QWidget* dialog) { dialog->findChild<QLineEdit*>()->setText("2"); });
  Frame()->RunCommand(CommandId::Scale);
  // The circle was added after the two ungrouped elements, so it is at index 2; the cast is
  // unchecked and relies on that. Doubling about the origin takes the centre from (5, 5) to (10,
  // 10) and the radius from 1 to 2, while scaling about its own centre would leave it at (5, 5).
  const auto* scaled = static_cast<const model::CCircleEle*>(Doc().Pattern().GetAt(2));
  EXPECT_NEAR(scaled->GetCentre().x, 10, 1e-4);
  EXPECT_NEAR(scaled->GetCentre().y, 10, 1e-4);
  EXPECT_NEAR(scaled->radius, 2, 1e-4);
}

// On the shipped sign, laid out in its installed fonts: a click where no outline passes,
// inside a text's box (a letter's body or a gap between letters), selects that text.
TEST_F(EditCommandsTest, AClickOnALettersBodySelectsItsText) {
  StartWith(DataPath("/Sample/sign_lettering.vlw"));
  // The tool's reach is given in pixels, so it is converted at the current zoom to compare it with
  // world distances.
  const float tolerance = float(View().Mapping().PixelsToWorld(editor::CSelectTool::HitTolerance));
  // Near another element's outline (the frame round the lettering, the other row).
  auto outlineNear = [&](model::FPoint p, const model::CElement& text) {
    // The text under test is left out by address; its own outline may be near without spoiling the
    // click.
    for (const auto& e : Doc().Pattern().Elements())
      if (&*e != &text && e->HitTest(p, tolerance)) return true;
    return false;
  };
  int tried = 0;
  for (const auto& e : Doc().Pattern().Elements()) {
    if (e->type != model::TypeText) continue;
    const model::FRect box = e->bounds;
    std::optional<QPoint> body;
    // Tries 19 points along the middle height of the box, at 1/20 to 19/20 of its width, and keeps
    // the first that is clear of other outlines. For a box 10 wide these are 0.5, 1, 1.5 and so on
    // from its left edge.
    for (int i = 1; i < 20 && !body; ++i) {
      const QPoint at =
          Px({box.minX + (box.maxX - box.minX) * float(i) / 20, (box.minY + box.maxY) / 2});
      // Tests the world point of the rounded pixel, which is where the click will really land.
      if (!outlineNear(View().Mapping().DeviceToWorld(QPointF(at)), *e)) body = at;
    }
    // A text with no clear point is passed over; the count of tried texts at the end makes sure
    // that this did not happen to either row.
    if (!body) continue;
    SCOPED_TRACE(tried);
    ++tried;
    // Drops the selection from the previous text, so that the count of 1 belongs to this click
    // alone.
    View().Selector().Reset();
    Click(*body);
    ASSERT_EQ(View().Selector().SelectedCount(), 1);
    EXPECT_EQ(View().Selector().Selection()[0], &*e);
  }
  EXPECT_EQ(tried, 2) << "both rows of the sample's lettering";
}

TEST_F(EditCommandsTest, SplitTextsOfTheSampleIsOneStepThatUndoGivesBack) {
  StartWith(DataPath("/Sample/sign_lettering.vlw"));
  const std::vector<char> before = Saved("before.vlw");
  const std::int32_t nextId = Doc().Pattern().nextId;
  if (!View().Selector().ImagesLocked()) Frame()->RunCommand(CommandId::LockImages);
  SelectAll();
  int texts = 0;
  std::size_t characters = 0;
  for (const auto& e : Doc().Pattern().Elements()) {
    if (e->selected && e->type == model::TypeText) {
      ++texts;
      // The sum of the text lengths is the upper limit for the number of elements the split may
      // make.
      characters += static_cast<const lettering::CTextEle&>(*e).text.size();
    }
  }
  ASSERT_GT(texts, 0);
  const int count = Doc().Pattern().Count();
  Frame()->RunCommand(CommandId::SplitText);
  EXPECT_EQ(Doc().EditHistory().UndoCount(), 1);
  EXPECT_GT(Doc().Pattern().Count(), count);
  // Each text goes and at most one element per character comes. With 10 elements, two of them
  // texts of 5 and 7 characters, at most 10 - 2 + 12 = 20 may remain.
  EXPECT_LE(Doc().Pattern().Count(), count - texts + static_cast<int>(characters));
  EXPECT_EQ(SelectedCount(), 0);
  Frame()->RunCommand(CommandId::Undo);
  // An undo does not turn the id counter back, so it is restored here before the bytes are
  // compared.
  kerf::document::FixturePattern(Doc()).nextId = nextId;
  EXPECT_EQ(Saved("undone.vlw"), before);
}

TEST_F(EditCommandsTest, DeleteKeyAndContextMenu) {
  StartWith(WriteDesign("two.vlw"));
  SelectAll();
  // Sent to the view as a key press, so this covers the path from the keyboard and not only the
  // command.
  QTest::keyClick(&View(), Qt::Key_Delete);
  EXPECT_EQ(Doc().Pattern().Count(), 0);
  EXPECT_EQ(Doc().EditHistory().UndoCount(), 1);

  // The right button opens the menu only while no tool and no gesture takes it.
  int asked = 0;
  // Replaces the view's handler with a counter, so these right clicks open no menu that would have
  // to be closed again.
  View().onContextMenu = [&asked](QPoint) { ++asked; };
  Click(QPoint(50, 50), Qt::RightButton);
  EXPECT_EQ(asked, 1);
  Click(QPoint(50, 50));  // a rubber band under way
  Click(QPoint(60, 60), Qt::RightButton);
  EXPECT_EQ(asked, 1);
  Frame()->RunCommand(CommandId::DrawLine);
  // The line tool takes this right click, so the count stays at 1 from the first click.
  Click(QPoint(50, 50), Qt::RightButton);
  EXPECT_EQ(asked, 1);

  // The caller owns the menu that is built; the pointer deletes it at the end of the test.
  std::unique_ptr<QMenu> menu(BuildViewContextMenu(Context()));
  QStringList items;
  for (QAction* item : menu->actions())
    items << (item->isSeparator() ? "-" : item->menu() ? "[" + item->text() + "]" : item->text());
  EXPECT_EQ(items.size(), 16) << items.join("|").toStdString();
  EXPECT_EQ(menu->defaultAction(), menu->actions().first());
  EXPECT_EQ(items.count("-"), 4) << items.join("|").toStdString();
  // The index counts separators too, so a change in the menu's order has to be followed here. The
  // undo step it takes back is the deletion by key at the start, which returns both elements.
  QAction* undo = menu->actions().at(5);
  ASSERT_TRUE(undo->isEnabled());
  undo->trigger();
  EXPECT_EQ(Doc().Pattern().Count(), 2) << "Undo from the menu";
}

}  // namespace
}  // namespace kerf::shell
