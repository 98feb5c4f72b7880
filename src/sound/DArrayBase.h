#pragma once
// A growable list of owned objects with empty slots: an object takes the
// first empty slot, and only a full list grows, by one slot.
#include <memory>
#include <utility>
#include <vector>

template <class T>
class TDArrayBase {
 public:
  static constexpr int kInitialCapacity = 10;

  TDArrayBase() { items.resize(kInitialCapacity); }

  // Puts the object into the first empty slot, growing a full list by one;
  // returns the slot.
  int Add(std::unique_ptr<T> object) {
    for (size_t i = 0; i < items.size(); ++i) {
      if (!items[i]) {
        items[i] = std::move(object);
        return static_cast<int>(i);
      }
    }
    Grow(1);
    items.back() = std::move(object);
    return HighIndex();
  }
  // More slots; a count below 1 changes nothing.
  void Grow(int n) {
    if (n > 0) items.resize(items.size() + static_cast<size_t>(n));
  }
  // Grows to n slots when n exceeds the capacity; the new slots are empty.
  void SetCapacity(int n) {
    if (n > Capacity()) items.resize(static_cast<size_t>(n));
  }
  // The object in the slot; none for an empty slot or a slot outside the list.
  T* Get(int slot) const {
    if (slot < 0 || slot > HighIndex()) return nullptr;
    return items[static_cast<size_t>(slot)].get();
  }
  int Capacity() const { return static_cast<int>(items.size()); }
  int HighIndex() const { return Capacity() - 1; }

 protected:
  std::vector<std::unique_ptr<T>> items;
};
