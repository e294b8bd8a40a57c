// Simple selectors of SVG style sheets; see svg_style_sheet.h.
#include "import/svg_style_sheet.h"

#include <algorithm>
#include <cctype>

#include "import/svg_values.h"

namespace kerf::import::svg {
namespace {

// Copies the text between comments, so that a brace or comma inside a comment can't mislead Parse,
// which searches for those characters alone.
std::string WithoutComments(std::string_view css) {
  std::string out;
  std::size_t i = 0;
  while (i < css.size()) {
    const std::size_t open = css.find("/*", i);
    if (open == std::string_view::npos) {
      out.append(css.substr(i));
      break;
    }
    out.append(css.substr(i, open - i));
    const std::size_t close = css.find("*/", open + 2);
    // A comment that is never closed swallows the rest of the sheet; the rules before it are kept.
    if (close == std::string_view::npos) break;
    i = close + 2;
  }
  return out;
}

bool IsNameChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
}

// Compares whole words of the class attribute: "st1" is found in "st0 st1" but not in "st10".
bool HasClass(std::string_view classes, std::string_view name) {
  std::size_t i = 0;
  while (i < classes.size()) {
    while (i < classes.size() && std::isspace(static_cast<unsigned char>(classes[i]))) ++i;
    std::size_t end = i;
    while (end < classes.size() && !std::isspace(static_cast<unsigned char>(classes[end]))) ++end;
    if (end > i && classes.substr(i, end - i) == name) return true;
    i = end;
  }
  return false;
}

}  // namespace

// Rules are added to those already held and the whole list is sorted again, so among equally
// specific rules those of an earlier call stay ahead of a later one's.
void StyleSheet::Parse(std::string_view text) {
  const std::string css = WithoutComments(text);
  std::size_t i = 0;
  while (i < css.size()) {
    const std::size_t open = css.find('{', i);
    if (open == std::string::npos) break;
    const std::string_view selectors = Trim(std::string_view(css).substr(i, open - i));
    if (selectors.starts_with('@')) {
      // An at-rule's block (media queries, font faces) may hold rules of its own: skip
      // it to its matching brace.
      int depth = 0;
      std::size_t j = open;
      for (; j < css.size(); ++j) {
        if (css[j] == '{') ++depth;
        // The depth drops only at a closing brace. For "@media print{.a{fill:red}}" it runs 1, 2,
        // 1, 0 and the scan stops at the last brace. If the block never closes, j reaches the end
        // and the outer loop finishes.
        if (css[j] == '}' && --depth == 0) break;
      }
      i = j + 1;
      continue;
    }
    const std::size_t close = css.find('}', open);
    if (close == std::string::npos) break;
    const std::string declarations = css.substr(open + 1, close - open - 1);
    std::size_t s = 0;
    // Each selector of a comma list becomes a rule with its own copy of the declarations. An empty
    // piece, as after a trailing comma, fails the simple test below.
    while (s <= selectors.size()) {
      std::size_t comma = selectors.find(',', s);
      if (comma == std::string_view::npos) comma = selectors.size();
      const std::string_view selector = Trim(selectors.substr(s, comma - s));
      s = comma + 1;
      // Only simple selectors: a name, then at most one class or id.
      Rule rule;
      std::size_t k = 0;
      while (k < selector.size() && IsNameChar(selector[k])) ++k;
      rule.element = std::string(selector.substr(0, k));
      bool simple = !selector.empty();
      if (k < selector.size()) {
        const char kind = selector[k];
        const std::string_view name = selector.substr(k + 1);
        // "g.st0" splits into element "g" and class "st0". "g .st0" fails because the character
        // after the name is a space, and ".a.b" because its remainder "a.b" holds a dot.
        simple = (kind == '.' || kind == '#') && !name.empty() &&
                 std::all_of(name.begin(), name.end(), IsNameChar);
        if (kind == '.') rule.className = std::string(name);
        if (kind == '#') rule.id = std::string(name);
      }
      // The star leaves element, class and id empty, so the rule matches everything, with
      // specificity 0.
      if (selector == "*") simple = true;
      if (!simple) continue;
      // "g.st0" scores 11, ".st0" 10 and "#a" 100, so an id outranks a class and a class outranks
      // an element name.
      rule.specificity = (rule.id.empty() ? 0 : 100) + (rule.className.empty() ? 0 : 10) +
                         (rule.element.empty() ? 0 : 1);
      rule.declarations = declarations;
      rules_.push_back(std::move(rule));
    }
    i = close + 1;
  }
  // Least specific first; among equals, file order.
  std::stable_sort(rules_.begin(), rules_.end(),
                   [](const Rule& a, const Rule& b) { return a.specificity < b.specificity; });
}

std::string StyleSheet::Declarations(std::string_view element, std::string_view classes,
                                     std::string_view id) const {
  std::string out;
  for (const Rule& rule : rules_) {
    if (!rule.element.empty() && rule.element != element) continue;
    if (!rule.className.empty() && !HasClass(classes, rule.className)) continue;
    if (!rule.id.empty() && rule.id != id) continue;
    out += rule.declarations;
    // A block's last declaration may lack its semicolon; without this one it would run into the
    // next rule's first. A doubled semicolon only makes an empty piece, which StyleProperty passes
    // over.
    out += ';';
  }
  return out;
}

}  // namespace kerf::import::svg
