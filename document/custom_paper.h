// A roll of the user's own size beside the four named papers of "docset.esf", whose layout
// is fixed by the files users have: kept in "custpaper.esf", a record of our own (its
// bytes: custom_paper_record.h).
#pragma once

#include "document/page_block.h"

namespace kerf::document {

struct CustomPaper {
  bool chosen = false;  // the custom roll is the current paper, not the one docset.esf chooses
  PageBlock page = DefaultRoll();

  // A 600 mm roll, 5000 mm long, portrait, the named papers' margins, size unlocked.
  static PageBlock DefaultRoll();
};

}  // namespace kerf::document
