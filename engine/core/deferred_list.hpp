#pragma once
// A list that may be changed while it is being walked.
//
// Entries added during a walk wait in a pending list; entries removed during
// a walk are only flagged. Both take effect when the walk ends, so a callback
// run from the walk can add or remove anything (itself included) without
// invalidating what the walk is looking at. A walk started from inside a walk
// of the same list is a programming error and throws.

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class DeferredList {
 public:
  void add(T value) { (walking_ ? pending_ : entries_).push_back(Entry{std::move(value), false}); }

  // Flags every live entry for which `matches` holds; returns how many.
  template <class Predicate>
  int removeIf(Predicate matches) {
    int removed = 0;
    for (auto* list : {&entries_, &pending_}) {
      for (Entry& entry : *list) {
        if (!entry.removed && matches(entry.value)) {
          entry.removed = true;
          ++removed;
        }
      }
    }
    if (!walking_) {
      compact();
    }
    return removed;
  }

  // Calls `visit(value)` for every live entry present when the walk began;
  // an entry for which `visit` returns false is removed.
  template <class Visitor>
  void forEach(Visitor visit) {
    if (walking_) {
      throw std::logic_error("DeferredList walked again from inside its own walk");
    }
    walking_ = true;
    struct EndWalk {
      DeferredList& list;
      ~EndWalk() { list.endWalk(); }
    } endWalk{*this};
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (!entries_[i].removed && !visit(entries_[i].value)) {
        entries_[i].removed = true;
      }
    }
  }

  // The first live entry for which `matches` holds, or nullptr.
  template <class Predicate>
  T* find(Predicate matches) {
    for (auto* list : {&entries_, &pending_}) {
      for (Entry& entry : *list) {
        if (!entry.removed && matches(entry.value)) {
          return &entry.value;
        }
      }
    }
    return nullptr;
  }

  std::size_t size() const {
    const auto live = [](const Entry& e) { return !e.removed; };
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), live) +
                                    std::count_if(pending_.begin(), pending_.end(), live));
  }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    T value;
    bool removed;
  };

  void endWalk() {
    walking_ = false;
    for (Entry& entry : pending_) {
      entries_.push_back(std::move(entry));
    }
    pending_.clear();
    compact();
  }

  void compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    std::erase_if(pending_, [](const Entry& e) { return e.removed; });
  }

  std::vector<Entry> entries_;
  std::vector<Entry> pending_;
  bool walking_ = false;
};

}  // namespace engine
