// The shape commands over the document's weld and contour; see shape_commands.h. The
// status line is where the outcome goes: these commands run often and a box for every
// refusal would be in the way.
#include "shell/app/shape_commands.h"

#include <QStatusBar>
#include <string>
#include <vector>

#include "document/contour.h"
#include "document/cut_doc.h"
#include "document/edit_actions.h"
#include "document/weld.h"
#include "editor/contour_dialog.h"
#include "editor/cut_view.h"
#include "editor/tools/select_tool.h"
#include "language/language.h"
#include "model/element.h"

namespace kerf::shell {

namespace {

QString Message(const CommandContext& c, int key, const char* english) {
  const std::string text = language::LookUpText(c.app.Attribute(), "Messagebox", key);
  return QString::fromStdString(text.empty() ? english : text);
}

// Why nothing changed, for the status line.
QString ProblemText(const CommandContext& c, document::ShapeProblem problem) {
  using document::ShapeProblem;
  switch (problem) {
    case ShapeProblem::None:
      break;
    case ShapeProblem::NoClosedShape:
      return Message(c, 1062, "No closed shape is selected: nothing changed");
    case ShapeProblem::CrossesItself:
      return Message(c, 1063, "An outline crosses itself: nothing changed");
    case ShapeProblem::NoArea:
      return Message(c, 1064, "A closed outline encloses no area: nothing changed");
    case ShapeProblem::OutOfRange:
      return Message(c, 1065, "Coordinates are out of range: nothing changed");
    case ShapeProblem::NothingOverlaps:
      return Message(c, 1066, "No shapes overlap: nothing to weld");
    case ShapeProblem::NothingLeft:
      return Message(c, 1067, "The inward contour leaves nothing: nothing changed");
    case ShapeProblem::BadDistance:
      return Message(c, 1068, "The distance must be above 0 and at most 1000 mm.");
  }
  return {};
}

std::vector<int> SelectedIds(const document::CCutDoc& doc) {
  std::vector<int> ids;
  for (const model::CElement* element : document::SelectedElements(doc)) ids.push_back(element->id);
  return ids;
}

// Open paths are part of the outcome the user should hear about, changed or not (but
// for a selection of nothing else, which the refusal says already).
QString WithOpenLeft(const CommandContext& c, QString text, int openLeft,
                     document::ShapeProblem problem) {
  if (openLeft == 0 || problem == document::ShapeProblem::NoClosedShape) return text;
  const QString left = openLeft == 1 ? Message(c, 1079, "%1 open path left as it is")
                                     : Message(c, 1061, "%1 open paths left as they are");
  return text + QStringLiteral("; ") + left.arg(openLeft);
}

// "1 shape", "2 shapes": a sentence of its own for each count of one, so that translations
// can put the words where their language wants them.
QString WeldedText(const CommandContext& c, int welded, int outlines) {
  QString text;
  if (welded == 1) {
    text = outlines == 1 ? Message(c, 1076, "%1 shape welded into %2 outline")
                         : Message(c, 1077, "%1 shape welded into %2 outlines");
  } else {
    text = outlines == 1 ? Message(c, 1078, "%1 shapes welded into %2 outline")
                         : Message(c, 1060, "%1 shapes welded into %2 outlines");
  }
  return text.arg(welded).arg(outlines);
}

void ShowOutcome(CommandContext& c, const QString& text) {
  c.ui.StatusLine().showMessage(text);
  c.View().update();
}

}  // namespace

void OnWeld(CommandContext& c) {
  c.View().Selector().CloseRubberBand();
  const document::WeldReport report = document::Weld(c.Doc(), SelectedIds(c.Doc()));
  const QString text = report.Changed() ? WeldedText(c, report.welded, report.outlines)
                                        : ProblemText(c, report.problem);
  ShowOutcome(c, WithOpenLeft(c, text, report.openLeft, report.problem));
}

void OnContour(CommandContext& c) {
  c.View().Selector().CloseRubberBand();
  const document::ContourOptions start;  // 2 mm outward, round corners, the original kept
  editor::ContourDialog dialog(c.app.Attribute(), start, &c.ui.Window());
  if (dialog.exec() != QDialog::Accepted) return;
  const document::ContourReport report =
      document::Contour(c.Doc(), SelectedIds(c.Doc()), dialog.options);
  const QString added = report.outlines == 1 ? Message(c, 1080, "%1 contour outline added")
                                             : Message(c, 1070, "%1 contour outlines added");
  const QString text =
      report.Changed() ? added.arg(report.outlines) : ProblemText(c, report.problem);
  ShowOutcome(c, WithOpenLeft(c, text, report.openLeft, report.problem));
}

}  // namespace kerf::shell
