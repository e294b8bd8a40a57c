// The page question of a PDF with more than one page: which page to open, from 1 to the
// page count. Cancel opens nothing.
#pragma once

#include <QDialog>

class QSpinBox;
class QLabel;

namespace kerf::document {
class CAttribute;
}

namespace kerf::editor {

class PdfPageDialog : public QDialog {
 public:
  PdfPageDialog(const document::CAttribute& attribute, int pageCount, QWidget* parent = nullptr);

  // The page chosen, from 1; 0 when the dialog was cancelled.
  int ChosenPage() const;

  QLabel* question = nullptr;
  QSpinBox* pageBox = nullptr;
};

// Shows the dialog modally; the page chosen, or 0 for Cancel.
int AskPdfPage(const document::CAttribute& attribute, int pageCount, QWidget* parent);

}  // namespace kerf::editor
