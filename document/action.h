// The record base of every undoable change: a document edit or a step of the visible
// area. A record knows how to do, undo and redo itself and owns whatever it keeps;
// it finds document elements by id, never by pointer, so other records' deletions
// and re-creations cannot leave it dangling.
#pragma once

#include <string>
#include <utility>

namespace kerf::document {

class CAction {
 public:
  explicit CAction(std::string name) : name_(std::move(name)) {}
  virtual ~CAction() = default;
  CAction(const CAction&) = delete;
  CAction& operator=(const CAction&) = delete;

  // Each returns true on success.
  virtual bool Do() = 0;
  virtual bool Undo() = 0;
  virtual bool Redo() { return Do(); }

  // The name its creator gave it ("Polyline", "Delete", "Zoom In", ...).
  const std::string& Name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace kerf::document
