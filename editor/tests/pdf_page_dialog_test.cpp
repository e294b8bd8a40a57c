// The PDF page question: the count in its text, pages typed from 1 to the count, Cancel
// as no page, through real key presses.
#include <gtest/gtest.h>

#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include "editor/pdf_page_dialog.h"
#include "editor/tests/dialog_fixture.h"

namespace kerf::editor {
namespace {

using DialogTest = testing::DialogTest;

TEST_F(DialogTest, PdfPageDialogTakesAPageOfTheFile) {
  const struct {
    const char* typed;
    int key;
    int page;
  } cases[] = {
      {"", Qt::Key_Return, 1},   // the first page unless told otherwise
      {"3", Qt::Key_Return, 3},  //
      {"9", Qt::Key_Return, 1},  // a page past the last cannot be typed
      {"2", Qt::Key_Escape, 0},  // Cancel opens nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    PdfPageDialog dialog(attribute, 4);
    EXPECT_EQ(dialog.windowTitle(), "PDF Page");
    EXPECT_EQ(dialog.question->text(), "This file has 4 pages. Open page:");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    if (*c.typed != '\0') {
      dialog.pageBox->selectAll();
      QTest::keyClicks(dialog.pageBox, c.typed);
    }
    QTest::keyClick(dialog.pageBox, static_cast<Qt::Key>(c.key));
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.ChosenPage(), c.page);
  }
}

}  // namespace
}  // namespace kerf::editor
