#pragma once
// One statistic counter of the campaign: a (kind, level, value) triple for
// one star-map level, or for the whole game when the level is -1.
#include <array>
#include <cstdint>

class TAchievement {
 public:
  std::int32_t kind = 0;
  std::int32_t levelSlot = 0;
  std::int32_t value = 0;

  void Init(std::int32_t level, std::int32_t counterKind, std::int32_t v) {
    levelSlot = level;
    kind = counterKind;
    value = v;
  }
  void AddTo(std::int32_t amount) { value += amount; }
  void RaiseTo(std::int32_t v) {
    if (value < v) value = v;
  }
  void LowerTo(std::int32_t v) {
    if (v < value) value = v;
  }
  // (kind, levelSlot, value) as a counter record stores it.
  std::array<std::int32_t, 3> ToTriple() const { return {kind, levelSlot, value}; }
};
