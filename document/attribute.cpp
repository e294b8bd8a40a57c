// The attribute defaults; see attribute.h.
#include "document/attribute.h"

#include "model/record_io.h"

namespace kerf::document {

// The field is a plain char array, so its default name is written by the same helper that
// SetLanguageFile uses, which fits text into the fixed size.
CAttribute::CAttribute() {
  model::SetFixedFieldText(languageFile, "English.ini");
}

std::string CAttribute::LanguageFileName() const {
  return model::FixedFieldText(languageFile);
}

bool CAttribute::SetLanguageFile(std::string_view name) {
  if (name.empty() || name.find('/') != std::string_view::npos) return false;
  return model::SetFixedFieldText(languageFile, name);
}

}  // namespace kerf::document
