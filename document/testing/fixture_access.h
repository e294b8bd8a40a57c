// For tests and benchmarks only: builds an open document's contents directly, as a
// reader fills a fresh pattern, without edit records. Everything else changes a document
// through its edit route; scripts/check_layers.py keeps this header out of the program.
#pragma once

#include "document/cut_doc.h"

namespace kerf::document {

class FixtureAccess {
 public:
  static CPattern& Pattern(CCutDoc& doc) { return doc.MutablePattern(); }
};

inline CPattern& FixturePattern(CCutDoc& doc) {
  return FixtureAccess::Pattern(doc);
}

}  // namespace kerf::document
