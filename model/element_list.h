// ConstElements: a read-only view of an owned element list. Walking it gives const
// elements, so that an owner reached through a const reference (an open document's
// pattern) never hands out an element to change behind the edit route's back.
#pragma once

#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <span>

#include "model/element.h"

namespace kerf::model {

// One element of the walk, used like the owning pointer it stands for.
class ConstElementRef {
 public:
  explicit ConstElementRef(const CElement* element) : element_(element) {}
  const CElement* get() const { return element_; }
  const CElement* operator->() const { return element_; }
  const CElement& operator*() const { return *element_; }
  explicit operator bool() const { return element_ != nullptr; }

 private:
  const CElement* element_;
};

class ConstElements {
 public:
  using Owned = std::span<const std::unique_ptr<CElement>>;

  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = ConstElementRef;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = ConstElementRef;

    Iterator() = default;
    explicit Iterator(Owned::iterator at) : at_(at) {}
    ConstElementRef operator*() const { return ConstElementRef(at_->get()); }
    Iterator& operator++() {
      ++at_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++at_;
      return before;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    Owned::iterator at_{};
  };

  ConstElements() = default;
  ConstElements(Owned owned) : owned_(owned) {}
  // Any list of owned elements (a vector of them, a block's members).
  template <class List>
  requires std::convertible_to<const List&, Owned> ConstElements(const List& list)
      : owned_(Owned(list)) {}

  Iterator begin() const { return Iterator(owned_.begin()); }
  Iterator end() const { return Iterator(owned_.end()); }
  std::size_t size() const { return owned_.size(); }
  bool empty() const { return owned_.empty(); }
  ConstElementRef operator[](std::size_t index) const {
    return ConstElementRef(owned_[index].get());
  }

 private:
  Owned owned_;
};

}  // namespace kerf::model
