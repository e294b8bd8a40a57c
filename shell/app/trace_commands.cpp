// The Trace command; see trace_commands.h.
#include "shell/app/trace_commands.h"

#include <QCoreApplication>
#include <QProgressDialog>
#include <QStatusBar>
#include <QThread>
#include <string>

#include "document/attribute.h"
#include "document/cut_doc.h"
#include "document/edit_batch.h"
#include "editor/cut_view.h"
#include "editor/tools/select_tool.h"
#include "editor/trace_dialog.h"
#include "language/language.h"
#include "model/image_ele.h"
#include "model/notifier.h"
#include "model/picture_orientation.h"
#include "trace/trace_job.h"
#include "trace/traced_elements.h"

namespace kerf::shell {

namespace {

// Turns one picture of the design into closed outlines. PictureToTrace decides which picture is
// meant, and HasPictureToTrace asks the same question, so both follow one rule. OnTrace then
// decodes the picture to grey levels, lets the dialog settle the options, runs the trace job
// behind a progress window and adds the outlines in a single edit. The edit begins only after a
// trace that produced outlines, so each earlier exit leaves the document alone. User texts come
// from the language table, with English as the fallback.
QString Message(const CommandContext& c, int key, const char* english) {
  const std::string text = language::LookUpText(c.app.Attribute(), "Messagebox", key);
  return QString::fromStdString(text.empty() ? english : text);
}

// The type is checked before the static_cast, which would be invalid for other elements. A picture
// that is not loaded counts as none.
const model::CImageEle* AsPicture(const model::CElement* element) {
  if (!element || element->type != model::TypeImage) return nullptr;
  const auto* image = static_cast<const model::CImageEle*>(element);
  return image->loaded ? image : nullptr;
}

// The grey levels as the element shows them (flips and turns applied); nullopt after one
// message when its bytes do not decode.
std::optional<model::GreyPicture> ShownLevels(CommandContext& c, const model::CImageEle& image) {
  std::string why;
  std::optional<model::GreyPicture> grey;
  if (image.Decoder()) grey = image.Decoder()->DecodeGrey(image.Data(), &why);
  if (!grey || grey->width <= 0 || grey->height <= 0) {
    c.app.GetNotifier().Error(Message(c, 1102, "The picture cannot be traced: %1")
                                  .arg(QString::fromStdString(why))
                                  .toStdString());
    return std::nullopt;
  }
  // Whole turns need no work: a rotation of 360 or 720 leaves remainder 0, so the decoded levels
  // are returned directly.
  if (image.flipH == 0 && image.flipV == 0 && image.rotation % 360 == 0) return grey;
  return model::Oriented(*grey, image.flipH != 0, image.flipV != 0, image.rotation);
}

// Runs the trace on its thread while a progress window keeps the program painting.
trace::TraceResult TraceWithProgress(CommandContext& c, model::GreyPicture levels,
                                     const trace::TraceOptions& options, model::FRect box) {
  constexpr int Steps = 1000;
  QProgressDialog dialog(Message(c, 1105, "Tracing..."), Message(c, 1001, "Cancel"), 0, Steps,
                         &c.ui.Window());
  dialog.setObjectName("TraceProgress");
  // The loop below handles events, so input to the main window has to be blocked or another
  // command could start in the middle of the trace.
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setMinimumDuration(300);
  dialog.setAutoReset(false);
  dialog.setAutoClose(false);
  trace::TraceJob job(std::move(levels), options, box);
  while (!job.Done()) {
    // Scaling by 999 keeps the bar short of its maximum while the job runs: 0.5 gives 499 and 1.0
    // gives 999.
    dialog.setValue(static_cast<int>(job.Fraction() * (Steps - 1)));
    // Cancel is only a request; the loop goes on until the job reports Done, and Take then
    // delivers the status.
    if (dialog.wasCanceled()) job.Cancel();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A short pause keeps the wait from using a full processor core.
    QThread::msleep(5);
  }
  return job.Take();
}

}  // namespace

// A lone selected picture wins; with nothing selected, the design's only loaded picture is taken.
// A picture selected together with a line gives a count of 2 and so nullptr, as does a lone
// selected line, even beside a single picture.
const model::CImageEle* PictureToTrace(const CommandContext& c) {
  if (!c.active) return nullptr;
  const model::CImageEle* selected = nullptr;
  const model::CImageEle* only = nullptr;
  int selectedCount = 0;
  int pictures = 0;
  for (const auto& element : c.Doc().Pattern().Elements()) {
    if (element->selected) ++selectedCount;
    const model::CImageEle* picture = AsPicture(element.get());
    if (!picture) continue;
    ++pictures;
    only = picture;
    if (element->selected) selected = picture;
  }
  if (selectedCount == 1 && selected) return selected;
  return selectedCount == 0 && pictures == 1 ? only : nullptr;
}

bool HasPictureToTrace(const CommandContext& c) {
  return PictureToTrace(c) != nullptr;
}

void OnTrace(CommandContext& c) {
  c.View().Selector().CloseRubberBand();
  const model::CImageEle* image = PictureToTrace(c);
  if (!image) return;
  // The id and bounds are copied now, so nothing after the dialog has to go through the pointer
  // into the document.
  const int pictureId = image->id;
  const model::FRect box = image->bounds;
  std::optional<model::GreyPicture> levels = ShownLevels(c, *image);
  if (!levels) return;
  editor::TraceDialog dialog(c.app.Attribute(), *levels, &c.ui.Window());
  if (dialog.exec() != QDialog::Accepted) return;
  const bool removePicture = dialog.RemovePicture();
  trace::TraceResult result = TraceWithProgress(c, std::move(*levels), dialog.Options(), box);
  levels.reset();
  switch (result.status) {
    case trace::TraceStatus::Done:
      break;
    case trace::TraceStatus::Cancelled:
      c.ui.StatusLine().showMessage(Message(c, 1101, "Tracing cancelled: nothing changed"));
      return;
    case trace::TraceStatus::TooLarge:
      c.app.GetNotifier().Error(
          Message(c, 1103, "The picture is too large to trace").toStdString());
      return;
    case trace::TraceStatus::OutOfMemory:
      c.app.GetNotifier().Error(Message(c, 1104, "Out of memory while tracing").toStdString());
      return;
  }
  const std::size_t count = result.outlines.size();
  if (count == 0) {
    c.ui.StatusLine().showMessage(
        Message(c, 1106, "The picture traced to no paths: nothing changed"));
    return;
  }
  const document::CAttribute& attribute = c.app.Attribute();
  document::EditBatch batch = c.Doc().Edit();
  for (auto& element : trace::TracedElements(
           std::move(result.outlines), {attribute.lineType, attribute.width, attribute.color}))
    batch.Add(std::move(element));
  // Removal joins the same batch as the new outlines, so one undo brings the picture back and
  // takes the outlines away.
  if (removePicture) batch.Remove(pictureId);
  // The old selection is dropped before the push, since it may include the picture about to be
  // removed.
  c.View().Selector().Reset();
  if (!batch.Push("Trace")) return;
  c.ui.StatusLine().showMessage(
      Message(c, 1100, "%1 closed paths traced at threshold %2").arg(count).arg(result.threshold));
  c.View().update();
}

}  // namespace kerf::shell
