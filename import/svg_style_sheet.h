// The style sheets of an SVG file (<style> elements), as far as design programs use them:
// rules whose selectors are an element name, a class, an id or a name with a class, e.g.
// the ".st0{fill:none;stroke:#000000}" rules that illustration programs write. Other
// selectors and at-rules are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kerf::import::svg {

class StyleSheet {
 public:
  void Parse(std::string_view css);
  bool Empty() const { return rules_.empty(); }

  // The declarations that apply to an element, least specific first, so that the last
  // declaration of a property is the one that holds (as StyleProperty reads them).
  std::string Declarations(std::string_view element, std::string_view classes,
                           std::string_view id) const;

 private:
  struct Rule {
    std::string element;  // empty: any
    std::string className;
    std::string id;
    int specificity = 0;
    std::string declarations;
  };
  std::vector<Rule> rules_;
};

}  // namespace kerf::import::svg
