#pragma once
// An array numbered the way the game numbers slots, stone kinds, levels and
// places in the level list: from 1. Element 0 is there because the
// numbering leaves it out, and holds nothing.
//
// An index outside 1..kLast is the caller's fault. A debug build stops at an
// assert; a release build logs the index and sends the access to element
// 0, made empty again first, instead of past the array's end: a stray read
// sees a value-initialised element (0, an empty text, null) and a stray
// write is lost at the next stray access.

#include <array>
#include <cstddef>

namespace gem {

// Asserts, then logs an index outside 1..last (level_array.cpp).
void Report_Stray_Index(int index, int last);

template <class T, std::size_t Room>
class Level_Array {
  static_assert(Room >= 2, "element 0 and at least element 1");

 public:
  using value_type = T;
  // The highest index; Room counts element 0 too.
  static constexpr int kLast = static_cast<int>(Room) - 1;

  static constexpr bool holds(int index) { return index >= 1 && index <= kLast; }

  T& operator[](int index) {
    if (holds(index)) return items_[static_cast<std::size_t>(index)];
    Report_Stray_Index(index, kLast);
    items_[0] = T{};
    return items_[0];
  }

  const T& operator[](int index) const {
    if (holds(index)) return items_[static_cast<std::size_t>(index)];
    Report_Stray_Index(index, kLast);
    static const T kEmpty{};
    return kEmpty;
  }

  void fill(const T& value) { items_.fill(value); }
  bool operator==(const Level_Array&) const = default;

  // Elements 1..kLast, in order.
  auto begin() { return items_.begin() + 1; }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin() + 1; }
  auto end() const { return items_.end(); }

 private:
  std::array<T, Room> items_{};
};

}  // namespace gem
