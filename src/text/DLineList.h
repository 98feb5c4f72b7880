#pragma once
// The scrolling line lists shared by the information panel and the console
// texts: slot 0 is the newest line, a line with life below 1 is a free slot,
// and an empty text marks where a push stops.
#include <algorithm>
#include <compare>
#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

namespace textlist {

// A line list read as slots 0..size()-1, slot 0 the newest, whose slots
// are kept in a ring: `head_` is where slot 0 is stored (moved by Turn,
// back to the storage's start by resize and assign). A push onto a
// full list then turns the ring by one instead of moving every line (a
// hostile file posts thousands of messages). Every reader sees the slots
// in the same order as in a plain vector.
template <class Line>
class TLineRing {
  template <bool Const>
  class TIter {
    using Ring = std::conditional_t<Const, const TLineRing, TLineRing>;

   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = Line;
    using difference_type = std::ptrdiff_t;
    using pointer = std::conditional_t<Const, const Line*, Line*>;
    using reference = std::conditional_t<Const, const Line&, Line&>;

    TIter() = default;
    TIter(Ring* ring, std::size_t slot) : ring_(ring), slot_(static_cast<difference_type>(slot)) {}
    // A mutable position read as a constant one.
    template <bool C = Const, class = std::enable_if_t<C>>
    TIter(const TIter<false>& other) : ring_(other.ring_), slot_(other.slot_) {}

    reference operator*() const { return (*ring_)[static_cast<std::size_t>(slot_)]; }
    pointer operator->() const { return &**this; }
    reference operator[](difference_type d) const { return *(*this + d); }
    TIter& operator++() { return ++slot_, *this; }
    TIter& operator--() { return --slot_, *this; }
    TIter operator++(int) { TIter old = *this; ++slot_; return old; }
    TIter operator--(int) { TIter old = *this; --slot_; return old; }
    TIter& operator+=(difference_type d) { return slot_ += d, *this; }
    TIter& operator-=(difference_type d) { return slot_ -= d, *this; }
    friend TIter operator+(TIter it, difference_type d) { return it += d; }
    friend TIter operator+(difference_type d, TIter it) { return it += d; }
    friend TIter operator-(TIter it, difference_type d) { return it -= d; }
    friend difference_type operator-(const TIter& a, const TIter& b) { return a.slot_ - b.slot_; }
    friend bool operator==(const TIter& a, const TIter& b) { return a.slot_ == b.slot_; }
    friend auto operator<=>(const TIter& a, const TIter& b) { return a.slot_ <=> b.slot_; }

   private:
    friend class TIter<true>;
    Ring* ring_ = nullptr;
    difference_type slot_ = 0;
  };

 public:
  using value_type = Line;
  using size_type = std::size_t;
  using reference = Line&;
  using const_reference = const Line&;
  using iterator = TIter<false>;
  using const_iterator = TIter<true>;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  std::size_t size() const { return slots_.size(); }
  bool empty() const { return slots_.empty(); }
  Line& operator[](std::size_t slot) { return slots_[Stored(slot)]; }
  const Line& operator[](std::size_t slot) const { return slots_[Stored(slot)]; }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, size()}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  // A longer list gets new lines after the last slot; a shorter one loses
  // its last slots.
  void resize(std::size_t n) {
    Unturn();
    slots_.resize(n);
  }
  void assign(std::size_t n, const Line& line) {
    slots_.assign(n, line);
    head_ = 0;
  }
  // The first slot after 0 whose text is empty, or the last slot (a list
  // of two slots or more).
  std::size_t FirstEmptyAfterTop() const {
    const std::size_t n = slots_.size();
    std::size_t at = Stored(1);
    std::size_t slot = 1;
    for (; slot < n - 1 && !slots_[at].text.empty(); ++slot)
      if (++at == n) at = 0;
    return slot;
  }
  // The last slot becomes slot 0 and every other slot moves one down,
  // starting `offsetStep` pixels further from its resting place.
  void Turn(int offsetStep) {
    if (slots_.empty()) return;
    head_ = head_ == 0 ? slots_.size() - 1 : head_ - 1;
    for (Line& line : slots_) line.scrollOffset += offsetStep;
    slots_[head_].scrollOffset -= offsetStep;
  }

 private:
  std::size_t Stored(std::size_t slot) const {
    const std::size_t at = head_ + slot;
    return at < slots_.size() ? at : at - slots_.size();
  }
  // Slot 0 stored first again, before the storage grows or shrinks.
  void Unturn() {
    std::rotate(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(head_), slots_.end());
    head_ = 0;
  }

  std::vector<Line> slots_;
  std::size_t head_ = 0;
};

// Moves every line one slot down, up to and including the first slot whose
// text was empty; each moved line starts `offsetStep` pixels further from its
// resting place. With no empty slot the last line falls off. Slot 0 is left
// for the caller to fill.
template <class Line>
void PushDown(std::vector<Line>& list, int offsetStep) {
  const std::size_t n = list.size();
  if (n < 2) return;
  // The slot the push stops at: the first empty one, else the last.
  std::size_t stop = 1;
  while (stop < n - 1 && !list[stop].text.empty()) ++stop;
  // Each line moves once (a hostile file makes thousands of messages).
  for (std::size_t i = stop; i > 1; --i) {
    list[i] = std::move(list[i - 1]);
    list[i].scrollOffset += offsetStep;
  }
  list[1] = list[0];
  list[1].scrollOffset += offsetStep;
}

// The same for a ring. A push that reaches the last slot turns the ring,
// so that the lines stay where they are stored; slot 0 is then the line
// that fell off (its strings keep their buffers), else a line moved from,
// for the caller to fill.
template <class Line>
void PushDown(TLineRing<Line>& list, int offsetStep) {
  const std::size_t n = list.size();
  if (n < 2) return;
  const std::size_t stop = list.FirstEmptyAfterTop();
  if (stop == n - 1) {
    list.Turn(offsetStep);
    return;
  }
  for (std::size_t i = stop; i > 1; --i) {
    list[i] = std::move(list[i - 1]);
    list[i].scrollOffset += offsetStep;
  }
  list[1] = std::move(list[0]);
  list[1].scrollOffset += offsetStep;
}

// One compaction step: closes the first gap of free slots below a live slot
// 0 by moving everything after the gap up, keeping the order; the moved
// lines' offsets drop by `offsetPerSlot` for each slot moved. The freed slots
// at the end become empty.
template <class List>
void CompactStep(List& list, int offsetPerSlot) {
  const std::size_t n = list.size();
  if (n < 2 || list[0].life < 1) return;
  std::size_t j = 1;
  while (j < n && list[j].life >= 1) ++j;
  if (j >= n) return;
  std::size_t k = j + 1;
  while (k < n && list[k].life <= 0) ++k;
  if (k >= n) return;
  const std::size_t m = k - j;
  for (std::size_t s = k; s < n; ++s) {
    list[s - m] = std::move(list[s]);
    list[s - m].scrollOffset -= offsetPerSlot * static_cast<int>(m);
  }
  for (std::size_t s = n - m; s < n; ++s) list[s] = typename List::value_type{};
}

// One frame of a line's slide toward its resting place (offset 0): a negative
// offset grows by 2, then a positive one shrinks by 3, so a fresh offset of
// 11 runs 8, 5, 2, -1, -2, 0.
inline void RelaxSlide(int& scrollOffset) {
  if (scrollOffset < 0) scrollOffset += 2;
  if (scrollOffset > 0) scrollOffset -= 3;
}

}  // namespace textlist
