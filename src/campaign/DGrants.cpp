/*
 * Reads upgrade grants and opening requirements out of the level descriptors' conditions. A
 * condition that names its own level with the grant kind is that level's grant; conditions naming
 * other levels are links, followed backwards from a given level. GrantsBeforeOpening combines the
 * two, collecting the grants of the levels that walk finds.
 */
#include "DGrants.h"

#include <algorithm>

namespace {
// Kinds a grant may name (the upgrade catalogue's range).
constexpr int kHighestKind = 100;

const TDLevel* Desc(const TLevelDescs& descs, int level) {
  return level >= 0 && level < kLevelSlots ? descs[static_cast<size_t>(level)].get() : nullptr;
}
}  // namespace

int LevelGrant(const TLevelDescs& descs, int level) {
  const TDLevel* d = Desc(descs, level);
  if (!d) return -1;
  // The first fitting condition wins; values outside 1 to 100 are passed over.
  for (size_t j = 0; j < static_cast<size_t>(kLevelConditions); ++j)
    if (d->condLevel[j] == level && d->condKind[j] == kGrantConditionKind && d->condValue[j] >= 1 &&
        d->condValue[j] <= kHighestKind)
      return d->condValue[j];
  return -1;
}

std::vector<int> LevelsBeforeOpening(const TLevelDescs& descs, int level) {
  std::vector<bool> seen(static_cast<size_t>(kLevelSlots), false);
  std::vector<int> open = {level};
  std::vector<int> out;
  while (!open.empty()) {
    const int slot = open.back();
    open.pop_back();
    const TDLevel* d = Desc(descs, slot);
    if (!d) continue;
    for (const int other : d->condLevel) {
      // The seen marks end the walk when conditions form a cycle, and the starting level is never
      // listed. If level 5 names 3 and 3 names 1, the answer for 5 is 1 and 3.
      if (other == slot || other == level || !Desc(descs, other) || seen[static_cast<size_t>(other)]) continue;
      seen[static_cast<size_t>(other)] = true;
      out.push_back(other);
      open.push_back(other);
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<int> GrantsBeforeOpening(const TLevelDescs& descs, int level) {
  std::vector<int> grants;
  for (const int before : LevelsBeforeOpening(descs, level))
    if (const int kind = LevelGrant(descs, before); kind > 0) grants.push_back(kind);
  std::sort(grants.begin(), grants.end());
  grants.erase(std::unique(grants.begin(), grants.end()), grants.end());
  return grants;
}

std::vector<int> LevelsGranting(const TLevelDescs& descs, int kind) {
  std::vector<int> out;
  for (int level = 0; level < kLevelSlots; ++level)
    if (LevelGrant(descs, level) == kind) out.push_back(level);
  return out;
}
