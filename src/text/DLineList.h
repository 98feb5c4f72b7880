#pragma once
// The scrolling line lists shared by the information panel and the console
// texts: slot 0 is the newest line, a line with life below 1 is a free slot,
// and an empty text marks where a push stops.
#include <cstddef>
#include <utility>
#include <vector>

namespace textlist {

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

// One compaction step: closes the first gap of free slots below a live slot
// 0 by moving everything after the gap up, keeping the order; the moved
// lines' offsets drop by `offsetPerSlot` for each slot moved. The freed slots
// at the end become empty.
template <class Line>
void CompactStep(std::vector<Line>& list, int offsetPerSlot) {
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
  for (std::size_t s = n - m; s < n; ++s) list[s] = Line{};
}

// One frame of a line's slide toward its resting place (offset 0): a negative
// offset grows by 2, then a positive one shrinks by 3, so a fresh offset of
// 11 runs 8, 5, 2, -1, -2, 0.
inline void RelaxSlide(int& scrollOffset) {
  if (scrollOffset < 0) scrollOffset += 2;
  if (scrollOffset > 0) scrollOffset -= 3;
}

}  // namespace textlist
