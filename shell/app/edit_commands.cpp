// The editing commands: each closes an open rubber band of the select tool first, makes
// its change through one edit record, and empties the selection after it. Copy puts our
// element bytes on the system clipboard under a MIME type of ours, with an SVG picture
// beside them for other programs. See edit_commands.h.
#include "shell/app/edit_commands.h"

#include <QByteArray>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QVBoxLayout>

#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "document/element_clipboard.h"
#include "document/element_factory.h"
#include "document/multi_paste_settings.h"
#include "document/pattern.h"
#include "editor/child_frame.h"
#include "editor/cut_view.h"
#include "editor/dialog_buttons.h"
#include "editor/scale_dialog.h"
#include "editor/tools/paste_tool.h"
#include "editor/tools/select_tool.h"
#include "language/language.h"
#include "model/element.h"
#include "model/image_ele.h"
#include "output/svg_writer.h"
#include "settings/settings_store.h"

namespace kerf::shell {

namespace {

using Elements = std::vector<std::unique_ptr<model::CElement>>;

// View and Doc both need an active frame; neither checks for one.
editor::CCutView& View(const CommandContext& c) {
  return c.active->View();
}
document::CCutDoc& Doc(const CommandContext& c) {
  return c.active->Document();
}

// The record runs at once; the selection it acted on is emptied after it, whether the
// record found work to do or not.
void RunRecord(CommandContext& c, std::unique_ptr<document::CAction> record) {
  // The change goes through the document's edit history and not straight to the elements. The band
  // is closed before the record runs, and the selection is emptied only afterwards, since records
  // such as delete and group are given just the document and no list of elements.
  editor::CCutView& view = View(c);
  view.Selector().CloseRubberBand();
  Doc(c).EditHistory().Add(std::move(record));
  view.Selector().Reset();
  view.update();
}

// Offers one selection in two formats within a single QMimeData, so the receiving program can pick
// the one it understands. The clipboard's former content is replaced as a whole.
void PutOnClipboard(QClipboard& clipboard, const document::CCutDoc& doc) {
  // The records as they stand (selection is not part of a record); a copy would advance a
  // group's member counter.
  const std::vector<const model::CElement*> views = document::SelectedElements(doc);
  const std::vector<std::uint8_t> bytes = document::CElementClipboard::ToBytes(views);
  auto data = std::make_unique<QMimeData>();
  // This QByteArray constructor copies the bytes, so the local vector may go when the function
  // ends.
  data->setData(ElementMimeType, QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                            static_cast<qsizetype>(bytes.size())));
  model::FRect box;
  // Without bounds there is no picture area to write, and only the element bytes are offered.
  if (document::CPattern::GetSelectionBounds(views, box)) {
    const std::string svg = output::SvgDocumentText(views, box);
    data->setData(SvgMimeType, QByteArray::fromStdString(svg));
  }
  // QClipboard takes ownership of the data object, hence the release.
  clipboard.setMimeData(data.release());
}

// The clipboard's elements; empty when it holds none of ours, or (after one message)
// when our block is damaged.
Elements ReadClipboard(const QClipboard& clipboard, document::CCutDoc& doc) {
  Elements read;
  // The data object belongs to the clipboard and may be null; it is only read here, never kept.
  const QMimeData* data = clipboard.mimeData();
  if (!data || !data->hasFormat(ElementMimeType)) return read;
  const QByteArray bytes = data->data(ElementMimeType);
  // Elements are rebuilt with the services of the document that receives them, not of the one they
  // were copied from.
  const document::FullElementFactory factory(doc.Pattern().Services());
  // The span only points into the byte array, which must stay alive until the call returns. The
  // result of the read is judged by whether the list is empty, and that is what the callers test.
  document::CElementClipboard::FromBytes(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                static_cast<std::size_t>(bytes.size())),
      factory, read, doc.GetNotifier());
  return read;
}

// Follows the same order as starting a drawing tool, and hands the elements over to the paste
// tool, which owns them from here on. Starting the tool makes no edit record.
void StartPasteTool(CommandContext& c, Elements group) {
  editor::CCutView& view = View(c);
  view.Selector().Reset();
  view.ResetViewTool();
  auto tool = std::make_unique<editor::CPasteTool>(&view, std::move(group));
  editor::CPasteTool& started = *tool;
  view.SetDrawTool(std::move(tool));
  started.ShowStartPrompt();
  view.RefreshCursor();
}

// The one selected element when it is a picture that shows; null otherwise.
const model::CImageEle* SelectedImage(const document::CCutDoc& doc) {
  // Single gives null unless there is one selected element to return. The type tag is tested next
  // because the static_cast below checks nothing itself.
  const model::CElement* found = doc.Selection().Single();
  if (!found || found->type != model::TypeImage) return nullptr;
  const auto* image = static_cast<const model::CImageEle*>(found);
  return image->loaded ? image : nullptr;
}

// The turn is applied to a copy, so the picture in the document stays as it is until the record
// runs. The copy lives until RunRecord has returned. Without a suitable picture nothing happens,
// and the selection is kept.
template <class Turn>
void ModifyImage(CommandContext& c, Turn turn) {
  const model::CImageEle* image = SelectedImage(Doc(c));
  if (!image) return;
  std::unique_ptr<model::CElement> copy = model::FreshCopy(*image);
  turn(static_cast<model::CImageEle&>(*copy));
  RunRecord(c, std::make_unique<document::CModifyAction>(Doc(c), "Modify", *copy));
}

std::string Text(const CommandContext& c, const char* section, int key) {
  return language::LookUpText(View(c).Attribute(), section, key);
}

// The Multi Paste dialog: times and intervals across and up, kept in mpaste.esf.
class CMultiPasteDialog : public QDialog {
 public:
  // The context is held by reference, so it must outlive the dialog. AddGroup has to run before
  // the texts are set, because it creates the fields: it returns the times field and fills in the
  // interval field through its last argument.
  CMultiPasteDialog(QWidget* parent, const CommandContext& c,
                    const document::CMultiPasteSettings& settings)
      : QDialog(parent), context_(c) {
    setObjectName("MultiPasteDialog");
    setWindowTitle(QString::fromStdString(Text(c, "PasteDlg", 1000)));
    auto* layout = new QVBoxLayout(this);
    horzTimes_ = AddGroup(layout, 1001, "horzTimes", "horzInterval", horzInterval_);
    vertTimes_ = AddGroup(layout, 1002, "vertTimes", "vertInterval", vertInterval_);
    horzTimes_->setText(QString::asprintf("%d", settings.horzTimes));
    vertTimes_->setText(QString::asprintf("%d", settings.vertTimes));
    // Two decimals are shown, and accept reads the values back from the fields. A stored interval
    // of 1.256 appears as 1.26 and is stored as 1.26 on OK, even if the user changed nothing.
    horzInterval_->setText(QString::asprintf("%.2f", static_cast<double>(settings.horzInterval)));
    vertInterval_->setText(QString::asprintf("%.2f", static_cast<double>(settings.vertInterval)));
    layout->addWidget(
        editor::MakeOkCancelButtons(*this, View(c).Attribute(), [this] { accept(); }));
  }

  // Reached from the OK button. The base class's accept, which ends exec, is called only after all
  // four fields have passed; an early return leaves the dialog running.
  void accept() override {
    // Checked in this order; an empty field keeps the dialog open after its message.
    const std::pair<QLineEdit*, int> fields[] = {
        {horzTimes_, 1005}, {vertTimes_, 1006}, {horzInterval_, 1007}, {vertInterval_, 1008}};
    // Only the first empty field is reported, and it gets the focus. Text made up of blanks counts
    // as empty.
    for (const auto& [field, message] : fields) {
      if (field->text().trimmed().isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             QString::fromStdString(Text(context_, "PasteDlg", message)));
        field->setFocus();
        return;
      }
    }
    // The values must be in settings_ before the dialog closes, because OnMultiPaste reads them
    // from there. toFloat expects a decimal point whatever the user's locale, which matches the
    // way the constructor writes the intervals.
    settings_.horzTimes = horzTimes_->text().trimmed().toInt();
    settings_.vertTimes = vertTimes_->text().trimmed().toInt();
    settings_.horzInterval = horzInterval_->text().trimmed().toFloat();
    settings_.vertInterval = vertInterval_->text().trimmed().toFloat();
    context_.app.Settings().Store(settings_);  // an unwritable folder only forgets the grid
    QDialog::accept();
  }

  // Holds the user's entries only after the dialog was accepted. Until then it has its default
  // values, not the settings passed to the constructor, which go into the fields alone.
  const document::CMultiPasteSettings& Settings() const { return settings_; }

 private:
  // Builds one titled box with a times and an interval row. The row labels, keys 1003 and 1004,
  // are shared by both boxes; only the title key and the object names differ. The layout and the
  // parent widgets own everything created here, so the member pointers are never deleted by hand.
  QLineEdit* AddGroup(QVBoxLayout* layout, int titleKey, const char* timesName,
                      const char* intervalName, QLineEdit*& interval) {
    auto* group = new QGroupBox(QString::fromStdString(Text(context_, "PasteDlg", titleKey)), this);
    auto* form = new QFormLayout(group);
    auto* times = new QLineEdit(group);
    times->setObjectName(timesName);
    interval = new QLineEdit(group);
    interval->setObjectName(intervalName);
    form->addRow(QString::fromStdString(Text(context_, "PasteDlg", 1003)), times);
    form->addRow(QString::fromStdString(Text(context_, "PasteDlg", 1004)) + " (cm)", interval);
    layout->addWidget(group);
    return times;
  }

  const CommandContext& context_;
  document::CMultiPasteSettings settings_;
  QLineEdit* horzTimes_ = nullptr;
  QLineEdit* vertTimes_ = nullptr;
  QLineEdit* horzInterval_ = nullptr;
  QLineEdit* vertInterval_ = nullptr;
};

}  // namespace

// Looks only for the format and does not decode the block. A damaged block therefore still counts
// as present; the paste itself then ends with an empty list.
bool ClipboardHasElements(const CommandContext& c) {
  const QMimeData* data = c.app.Clipboard().mimeData();
  return data && data->hasFormat(ElementMimeType);
}

bool OneImageSelected(const CommandContext& c) {
  return c.active && SelectedImage(Doc(c)) != nullptr;
}

void OnEditCopy(CommandContext& c) {
  View(c).Selector().CloseRubberBand();
  PutOnClipboard(c.app.Clipboard(), Doc(c));
}

// The clipboard is filled before the delete record runs, since the bytes are written from the
// elements still selected in the document. The band is closed ahead of both steps, so copy and
// delete start from the same settled selection.
void OnEditCut(CommandContext& c) {
  View(c).Selector().CloseRubberBand();
  PutOnClipboard(c.app.Clipboard(), Doc(c));
  RunRecord(c, std::make_unique<document::CDeleteAction>(Doc(c)));
}

// An empty read returns before StartPasteTool, so the current tool and selection stay as they
// were.
void OnEditPaste(CommandContext& c) {
  View(c).Selector().CloseRubberBand();
  Elements group = ReadClipboard(c.app.Clipboard(), Doc(c));
  if (group.empty()) return;
  StartPasteTool(c, std::move(group));
}

// The clipboard is read after the dialog has closed, so what it holds at that moment is pasted. If
// it holds none of our elements, the grid entered has been stored all the same.
void OnMultiPaste(CommandContext& c) {
  View(c).Selector().CloseRubberBand();
  CMultiPasteDialog dialog(&c.ui.Window(), c, c.app.Settings().MultiPaste().value);
  if (dialog.exec() != QDialog::Accepted) return;
  const Elements read = ReadClipboard(c.app.Clipboard(), Doc(c));
  if (read.empty()) return;
  // Refers into the dialog, which lives until the end of this function. The elements read stay
  // owned here and serve as the pattern from which the grid's own group is built.
  const document::CMultiPasteSettings& grid = dialog.Settings();
  StartPasteTool(c, editor::MultiPasteGrid(read, grid.horzTimes, grid.vertTimes, grid.horzInterval,
                                           grid.vertInterval));
}

// As RunRecord empties the selection, the new group is not left selected.
void OnGroup(CommandContext& c) {
  RunRecord(c, std::make_unique<document::CGroupAction>(Doc(c)));
}

void OnUngroup(CommandContext& c) {
  RunRecord(c, std::make_unique<document::CUngroupAction>(Doc(c)));
}

void OnSplitText(CommandContext& c) {
  RunRecord(c, std::make_unique<document::CSplitTextAction>(Doc(c)));
}

void OnDelete(CommandContext& c) {
  RunRecord(c, std::make_unique<document::CDeleteAction>(Doc(c)));
}

// The two flips and three turns share ModifyImage, so each does nothing unless a single loaded
// picture is selected.
void OnFlipHorizontal(CommandContext& c) {
  ModifyImage(c, [](model::CImageEle& image) { image.Mirror(0.0f, -1.0f, 0.0f, -1.0f); });
}
void OnFlipVertical(CommandContext& c) {
  ModifyImage(c, [](model::CImageEle& image) { image.Mirror(0.0f, 1.0f, 1.0f, 1.0f); });
}
void OnRotate90(CommandContext& c) {
  ModifyImage(c, [](model::CImageEle& image) { image.Rotate({}, 90.0f); });
}
void OnRotate180(CommandContext& c) {
  ModifyImage(c, [](model::CImageEle& image) { image.Rotate({}, 180.0f); });
}
void OnRotate270(CommandContext& c) {
  ModifyImage(c, [](model::CImageEle& image) { image.Rotate({}, 270.0f); });
}

void OnScale(CommandContext& c) {
  View(c).Selector().CloseRubberBand();
  // The scale dialog keeps its factor in inscale.esf; OK has checked and stored it.
  editor::ScaleDialog dialog(c.app.Attribute(), c.app.Settings(), &c.ui.Window());
  // Cancelling leaves the document and the selection alone; only the rubber band has been closed.
  if (dialog.exec() != QDialog::Accepted) return;
  // The first list owns the scaled copies, the second points at them in the same order. Growth of
  // the first moves its unique_ptrs but not the elements on the heap, so the pointers stay valid.
  // Both lists must last until the record has run.
  std::vector<std::unique_ptr<model::CElement>> scaled;
  std::vector<const model::CElement*> states;
  for (const model::CElement* element : document::SelectedElements(Doc(c))) {
    // Scaling about the origin moves an element as well as resizing it: when sizes double, a point
    // at (10, 20) goes to (20, 40). The distances between the selected elements therefore grow in
    // the same proportion.
    scaled.push_back(model::FreshCopy(*element));
    // About the page's lower-left corner, the world origin.
    scaled.back()->Scale(dialog.factor);
    states.push_back(scaled.back().get());
  }
  // One record carries all the new states, so scaling several elements makes a single entry in the
  // edit history.
  RunRecord(c, std::make_unique<document::CModifyAction>(Doc(c), "Scale", states));
}

}  // namespace kerf::shell
