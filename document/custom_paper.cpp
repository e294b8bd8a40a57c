// The default roll; see custom_paper.h.
#include "document/custom_paper.h"

namespace kerf::document {

PageBlock CustomPaper::DefaultRoll() {
  PageBlock roll;
  roll.SetPaperName("Custom");
  roll.width = 600;
  roll.height = 5000;
  roll.sizeLock = 0;
  return roll;
}

}  // namespace kerf::document
