// The PDF page question; see pdf_page_dialog.h.
#include "editor/pdf_page_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "document/attribute.h"
#include "editor/dialog_buttons.h"
#include "language/language.h"

namespace kerf::editor {
namespace {

// Asks which page of a PDF to open. AskPdfPage runs the dialog modally and then reads ChosenPage,
// which depends on the dialog's result as well as on the number box.
QString Text(const document::CAttribute& attribute, int key) {
  return QString::fromStdString(language::LookUpText(attribute, "PdfPageDlg", key));
}

}  // namespace

PdfPageDialog::PdfPageDialog(const document::CAttribute& attribute, int pageCount, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(Text(attribute, 1000));
  question = new QLabel(Text(attribute, 1001).arg(pageCount), this);
  pageBox = new QSpinBox(this);
  // Keeps the range valid for a page count of 0 or less, which then offers page 1 alone.
  pageBox->setRange(1, std::max(1, pageCount));
  pageBox->setValue(1);
  question->setBuddy(pageBox);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(question);
  layout->addWidget(pageBox);
  layout->addWidget(MakeOkCancelButtons(*this, attribute, [this] { QDialog::accept(); }));
  pageBox->setFocus();
  pageBox->selectAll();
}

int PdfPageDialog::ChosenPage() const {
  // The box holds a page even after Cancel, so the result decides. It is not Accepted before the
  // dialog closes either, which also gives 0.
  return result() == QDialog::Accepted ? pageBox->value() : 0;
}

int AskPdfPage(const document::CAttribute& attribute, int pageCount, QWidget* parent) {
  PdfPageDialog dialog(attribute, pageCount, parent);
  dialog.exec();
  return dialog.ChosenPage();
}

}  // namespace kerf::editor
