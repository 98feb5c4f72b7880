// The upgrade registry: creation by kind, the indexed lookups, the tick, the
// request services and the record file load and save.
#include "upgradesAll.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <climits>
#include <cstddef>
#include <string>

#include "upgradesFactory.h"
#include "common/DConstants.h"
#include "common/sharedState.h"
#include "platform/runtime/Hash.h"
#include "text/DInformer.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
// Matches the 64-bit words of the bit set: slot 130 is bit 2 of word 2.
constexpr int kWordBits = 64;

// A negative index would turn into a huge one here, so range checks come before the call.
std::size_t Sz(int i) { return static_cast<std::size_t>(i); }

void Error(const TWords& text) {
  if (informer) informer->AddError(text);
}
void Info(const TWords& text) {
  if (informer) informer->AddInfo(text);
}

// Kinds that can be bought only once: creating one takes it off the
// player's unlocked list.
bool BoughtOnce(int kind) {
  return kind == 21 || kind == 27 || kind == 63 || kind == 64 || kind == 65 || kind == 66;
}

// The rules every battle makes once for itself: the all-planets victory
// rule, the visit tracker, the level timer, the crowding rule and the
// defeat rule.
bool OncePerBattle(int kind) { return kind == 8 || kind == 15 || kind == 17 || kind == 34 || kind == 73; }
// Rules bought at a planet that act on the whole battle (repair, revolution,
// sect, storm, consortium) or merge its ships: neither the upgrade menu nor
// the computer opponent offers a planet a kind it already has.
bool OncePerPlanet(int kind) { return (kind >= 36 && kind <= 40) || kind == 55; }

// Appends v in decimals, as std::to_string writes it.
void AppendDecimal(std::string& out, int v) {
  char digits[16];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, v).ptr);
}

bool ValidShip(int i) { return TFlyers::ValidIndex(i); }
bool ValidPlanet(int i) { return TPlanets::ValidIndex(i); }
}  // namespace

// ---------------------------------------------------------------------------
// Occupied-slot bit set

TUpgradesAll::TSlotBits::TSlotBits(int size)
    : size_(size),
      words_(Sz((size + kWordBits - 1) / kWordBits), 0),
      nonEmpty_(Sz((static_cast<int>(words_.size()) + kWordBits - 1) / kWordBits), 0),
      notFull_(nonEmpty_.size(), 0) {
  for (int w = 0; w < static_cast<int>(words_.size()); ++w) Refresh(w);
}

// The bits of word w that stand for real slots. With 100 slots, word 1 uses 36 bits and its mask
// is (1 << 36) - 1. A full word is handled apart because shifting a 64-bit value by 64 is
// undefined.
std::uint64_t TUpgradesAll::TSlotBits::WordMask(int w) const {
  const int used = std::min(kWordBits, size_ - w * kWordBits);
  return used == kWordBits ? ~std::uint64_t{0} : ((std::uint64_t{1} << used) - 1);
}

// Brings the two summary bits of word w in line with the word, so it has to follow each change to
// words_. Word 70, for example, is bit 6 of summary word 1.
void TUpgradesAll::TSlotBits::Refresh(int w) {
  const std::uint64_t bit = std::uint64_t{1} << (w % kWordBits);
  const std::size_t s = Sz(w / kWordBits);
  if (words_[Sz(w)] != 0)
    nonEmpty_[s] |= bit;
  else
    nonEmpty_[s] &= ~bit;
  // Compared with the mask rather than with all ones, so that the unused high bits of a short last
  // word do not pass for free slots.
  if (words_[Sz(w)] != WordMask(w))
    notFull_[s] |= bit;
  else
    notFull_[s] &= ~bit;
}

void TUpgradesAll::TSlotBits::Set(int i) {
  words_[Sz(i / kWordBits)] |= std::uint64_t{1} << (i % kWordBits);
  Refresh(i / kWordBits);
}

void TUpgradesAll::TSlotBits::Reset(int i) {
  words_[Sz(i / kWordBits)] &= ~(std::uint64_t{1} << (i % kWordBits));
  Refresh(i / kWordBits);
}

bool TUpgradesAll::TSlotBits::Test(int i) const {
  return (words_[Sz(i / kWordBits)] >> (i % kWordBits)) & 1u;
}

int TUpgradesAll::TSlotBits::NextSetInLaterWords(int from) const {
  if (from < 0) from = 0;
  if (from >= size_) return -1;
  int w = from / kWordBits;
  const std::uint64_t here = words_[Sz(w)] & (~std::uint64_t{0} << (from % kWordBits));
  if (here) return w * kWordBits + std::countr_zero(here);
  // Find the next non-empty word through the summary.
  ++w;
  const int summaryWords = static_cast<int>(nonEmpty_.size());
  for (int s = w / kWordBits; s < summaryWords; ++s) {
    std::uint64_t bits = nonEmpty_[Sz(s)];
    if (s == w / kWordBits) bits &= (w % kWordBits == 0) ? ~std::uint64_t{0} : (~std::uint64_t{0} << (w % kWordBits));
    if (bits) {
      const int word = s * kWordBits + std::countr_zero(bits);
      return word * kWordBits + std::countr_zero(words_[Sz(word)]);
    }
  }
  return -1;
}

// The lowest free slot, or -1 when the set is full. Inverting the word turns its first clear bit
// into the first set one, which countr_zero can find.
int TUpgradesAll::TSlotBits::FirstClear() const {
  for (std::size_t s = 0; s < notFull_.size(); ++s) {
    if (!notFull_[s]) continue;
    const int word = static_cast<int>(s) * kWordBits + std::countr_zero(notFull_[s]);
    const int slot = word * kWordBits + std::countr_zero(~words_[Sz(word)]);
    return slot < size_ ? slot : -1;
  }
  return -1;
}

void TUpgradesAll::TSlotBits::ClearAll() {
  // Only the words with a set bit change (an emptied registry is cleared
  // again at every battle start).
  for (std::size_t s = 0; s < nonEmpty_.size(); ++s)
    for (std::uint64_t bits = nonEmpty_[s]; bits != 0; bits &= bits - 1) {
      const int w = static_cast<int>(s) * kWordBits + std::countr_zero(bits);
      words_[Sz(w)] = 0;
      Refresh(w);
    }
}

// ---------------------------------------------------------------------------
// Construction and the indexes

TUpgradesAll::TUpgradesAll()
    : slots_(Sz(kUpgradeSlots + kFetchAhead)),
      keys_(Sz(kUpgradeSlots)),
      occupied_(kUpgradeSlots),
      byKind_(Sz(kKindBuckets)),
      byFlyer_(Sz(kFlyerBuckets)),
      byKindPlanet_(Sz(kKindBuckets * kPlanetBuckets)),
      creators_(Sz(kKindHigh + 1)) {
  // Every index list gets its first room now: a registry outlives its
  // battle (the next battle takes it over emptied, its lists keeping their
  // room), so a list's first slot, made in a battle, would stay for good.
  // Made at once, every later growth frees the room it leaves, and an input
  // of the fuzz targets frees as many blocks as it takes (libFuzzer runs an
  // input again, slowly, to look for a leak when it took more).
  for (auto* lists : {&byKind_, &byFlyer_, &byKindPlanet_})
    for (std::vector<int>& list : *lists) list.reserve(1);
}

// Frees the upgrades still held without calling Finish on them.
TUpgradesAll::~TUpgradesAll() = default;

// Kinds out of range share the last bucket, so a bucket can hold several kinds and the lookups
// compare the kind again.
int TUpgradesAll::KindBucket(int kind) { return kind >= 0 && kind <= kKindHigh ? kind : kKindBuckets - 1; }
int TUpgradesAll::FlyerBucket(int flyerIndex) { return ValidShip(flyerIndex) ? flyerIndex : kFlyerBuckets - 1; }
// Planet -1 takes bucket 0 and planet 4 takes bucket 5; an index outside the range goes to the
// last bucket.
int TUpgradesAll::PlanetBucket(int planetIndex) {
  return planetIndex >= -1 && planetIndex <= kPlanetHigh ? planetIndex + 1 : kPlanetBuckets - 1;
}

// Enters an occupied slot in the three lists and keeps a copy of the fields it was filed under,
// with its position in each list. The slot must not be in the lists already, or its old entries
// could no longer be removed.
void TUpgradesAll::Index(int slot) {
  const TUpgradeBase& u = *slots_[Sz(slot)];
  TSlotKeys& k = keys_[Sz(slot)];
  k.kind = u.kind;
  k.flyerIndex = u.flyerIndex;
  k.planetIndex = u.planetIndex;
  k.kindBucket = KindBucket(u.kind);
  k.flyerBucket = FlyerBucket(u.flyerIndex);
  // Kind and planet form one flat table index, a row of kPlanetBuckets per kind: kind 4 at planet
  // 3 gives 4 * kPlanetBuckets + 4.
  k.kindPlanetBucket = k.kindBucket * kPlanetBuckets + PlanetBucket(u.planetIndex);
  auto add = [slot](std::vector<int>& list, int& pos) {
    pos = static_cast<int>(list.size());
    list.push_back(slot);
  };
  add(byKind_[Sz(k.kindBucket)], k.posKind);
  add(byFlyer_[Sz(k.flyerBucket)], k.posFlyer);
  add(byKindPlanet_[Sz(k.kindPlanetBucket)], k.posKindPlanet);
}

// Removes an entry in constant time by moving the last one into its place. Taking position 0 from
// {5, 9, 12} leaves {12, 9} and sets slot 12's position to 0, so the lists do not stay in slot
// order.
void TUpgradesAll::EraseFrom(std::vector<int>& list, int pos, std::vector<TSlotKeys>& keys,
                             int TSlotKeys::*posField) {
  const int moved = list.back();
  list[Sz(pos)] = moved;
  keys[Sz(moved)].*posField = pos;
  list.pop_back();
}

// Works from the saved keys, not from the upgrade's present fields, since those may have changed
// after it was filed.
void TUpgradesAll::Unindex(int slot) {
  TSlotKeys& k = keys_[Sz(slot)];
  EraseFrom(byKind_[Sz(k.kindBucket)], k.posKind, keys_, &TSlotKeys::posKind);
  EraseFrom(byFlyer_[Sz(k.flyerBucket)], k.posFlyer, keys_, &TSlotKeys::posFlyer);
  EraseFrom(byKindPlanet_[Sz(k.kindPlanetBucket)], k.posKindPlanet, keys_, &TSlotKeys::posKindPlanet);
  k.posKind = k.posFlyer = k.posKindPlanet = -1;
}

void TUpgradesAll::Reindex(int slot) {
  if (slot < 0 || slot >= kUpgradeSlots || !slots_[Sz(slot)]) return;
  if (IndexedAsIs(*slots_[Sz(slot)], keys_[Sz(slot)])) return;
  Unindex(slot);
  Index(slot);
}

// Whether the slot still holds the upgrade seen earlier. The generation grows with each creation
// in the slot, so one freed and filled again during a callback does not match.
bool TUpgradesAll::Holds(int slot, std::uint32_t generation) const {
  return slots_[Sz(slot)] && keys_[Sz(slot)].generation == generation;
}

// The smallest matching slot, or -1. The whole list is looked at because removals disturb its
// order; the result is the one a pass over the slots from 0 upwards would find first.
template <class Pred>
int TUpgradesAll::Lowest(const std::vector<int>& list, Pred pred) const {
  int best = -1;
  for (const int s : list)
    if ((best < 0 || s < best) && pred(*slots_[Sz(s)])) best = s;
  return best;
}

// A creator set here takes precedence over MakeUpgrade for its kind, and an empty one gives the
// kind back to MakeUpgrade.
void TUpgradesAll::SetKindCreator(int kind, TUpgradeMaker creator) {
  if (kind < 0 || kind > kKindHigh) return;
  creators_[Sz(kind)] = std::move(creator);
}

std::unique_ptr<TUpgradeBase> TUpgradesAll::Build(int kind) const {
  if (kind >= 0 && kind <= kKindHigh && creators_[Sz(kind)]) return creators_[Sz(kind)]();
  return MakeUpgrade(kind);
}

// ---------------------------------------------------------------------------
// Creation and lookup

int TUpgradesAll::CreateUpgrade(int kind, int flyerIndex, int planetIndex) {
  const int slot = occupied_.FirstClear();
  if (BoughtOnce(kind) && informer) informer->LockUpgrade(kind);
  if (slot < 0) {
    Error(Say("ERROR нету возможности создать новые апгрейды "));
    return -1;
  }
  std::unique_ptr<TUpgradeBase> u = Build(kind);
  if (!u) {
    Error(NotMadeError(slot, kind));
    return -1;
  }
  u->kind = kind;
  u->flyerIndex = flyerIndex;
  u->planetIndex = planetIndex;
  u->visible = 1;
  u->active = 1;
  slots_[Sz(slot)] = std::move(u);
  ++keys_[Sz(slot)].generation;
  occupied_.Set(slot);
  ++count_;
  Index(slot);
  return slot;
}

const TWords& TUpgradesAll::NotMadeError(int slot, int kind) {
  static constexpr const char* kFormat = N_("ERROR ({1} {2}) апгрейд не создан");
  const TLanguage language = LanguageInUse();
  if (notMade_.slot == slot && notMade_.kind == kind && notMade_.language == language) return notMade_.words;
  notMade_.slot = slot;
  notMade_.kind = kind;
  notMade_.language = language;
  if (Tr(kFormat) != kFormat) {
    notMade_.words = Say(kFormat, slot, kind);
    return notMade_.words;
  }
  // Untranslated, both sides read the format filled in as Format fills it,
  // written here into the strings of the last error (a hostile file names
  // a new kind in each of thousands of records).
  std::string& source = notMade_.words.source;
  source.assign("ERROR (");
  AppendDecimal(source, slot);
  source += ' ';
  AppendDecimal(source, kind);
  source += ") апгрейд не создан";
  notMade_.words.shown.assign(source);
  return notMade_.words;
}

// The planet is used just for a new upgrade: one found for the ship is returned as it is, whatever
// planet it names.
int TUpgradesAll::FindOrCreateForFlyer(int kind, int flyerIndex, int planetIndex) {
  const int found = FindKindOfFlyer(kind, flyerIndex);
  return found >= 0 ? found : CreateUpgrade(kind, flyerIndex, planetIndex);
}

int TUpgradesAll::FindOrCreateForPlanet(int kind, int flyerIndex, int planetIndex) {
  const int found = FindKindOfPlanet(kind, planetIndex);
  return found >= 0 ? found : CreateUpgrade(kind, flyerIndex, planetIndex);
}

int TUpgradesAll::AddAssault(int flyerIndex) { return FindOrCreateForFlyer(1, flyerIndex, -1); }

int TUpgradesAll::FindKind(int kind) const {
  return Lowest(byKind_[Sz(KindBucket(kind))], [kind](const TUpgradeBase& u) { return u.kind == kind; });
}

int TUpgradesAll::FindKindOfFlyer(int kind, int flyerIndex) const {
  const auto match = [kind, flyerIndex](const TUpgradeBase& u) {
    return u.kind == kind && u.flyerIndex == flyerIndex;
  };
  const std::vector<int>& ofShip = byFlyer_[Sz(FlyerBucket(flyerIndex))];
  const std::vector<int>& ofKind = byKind_[Sz(KindBucket(kind))];
  // Both lists contain the wanted upgrade if it exists, so the shorter one is searched.
  return Lowest(ofShip.size() <= ofKind.size() ? ofShip : ofKind, match);
}

int TUpgradesAll::FindKindOfPlanet(int kind, int planetIndex) const {
  const int bucket = KindBucket(kind) * kPlanetBuckets + PlanetBucket(planetIndex);
  return Lowest(byKindPlanet_[Sz(bucket)], [kind, planetIndex](const TUpgradeBase& u) {
    return u.kind == kind && u.planetIndex == planetIndex;
  });
}

// Also compares `param`, so several conditions of one kind can exist side by side at the same
// planet.
int TUpgradesAll::FindCondition(int kind, int planetIndex, int param) const {
  const int bucket = KindBucket(kind) * kPlanetBuckets + PlanetBucket(planetIndex);
  return Lowest(byKindPlanet_[Sz(bucket)], [kind, planetIndex, param](const TUpgradeBase& u) {
    return u.kind == kind && u.planetIndex == planetIndex && u.param == param;
  });
}

bool TUpgradesAll::FlyerHasBoss(int flyerIndex) const { return FindKindOfFlyer(71, flyerIndex) >= 0; }

int TUpgradesAll::CountMinusOne() const { return count_ - 1; }

// Null for an empty slot or one out of range. The registry keeps ownership, so the pointer is good
// just until the slot is freed.
TUpgradeBase* TUpgradesAll::At(int slot) const {
  if (slot < 0 || slot >= kUpgradeSlots) return nullptr;
  return slots_[Sz(slot)].get();
}

// ---------------------------------------------------------------------------
// Removal

void TUpgradesAll::RemoveAt(int slot) {
  // A slot of -1 is accepted, which lets callers pass a lookup's result straight in. Finish is not
  // called here; callers that need it run it first.
  if (slot < 0 || slot >= kUpgradeSlots || !slots_[Sz(slot)]) return;
  Unindex(slot);
  occupied_.Reset(slot);
  --count_;
  // Take the upgrade out of its slot before freeing it, so that nothing its
  // destructor might reach sees a half-removed slot.
  std::unique_ptr<TUpgradeBase> gone = std::move(slots_[Sz(slot)]);
}

void TUpgradesAll::RemoveFlyerUpgrades(int flyerIndex) {
  // -1 marks upgrades without a ship. Going on would remove the planet and battle rules, which are
  // filed with that value.
  if (flyerIndex == -1) return;
  std::vector<int>& list = byFlyer_[Sz(FlyerBucket(flyerIndex))];
  // RemoveAt moves the list's last entry into the freed position, so the
  // position is looked at again rather than skipped.
  for (std::size_t i = 0; i < list.size();) {
    const int s = list[i];
    // The last bucket mixes several ship values, so the index is compared once more.
    if (slots_[Sz(s)]->flyerIndex == flyerIndex)
      RemoveAt(s);
    else
      ++i;
  }
}

void TUpgradesAll::RemoveKind(int kind) {
  std::vector<int>& list = byKind_[Sz(KindBucket(kind))];
  for (std::size_t i = 0; i < list.size();) {
    const int s = list[i];
    if (slots_[Sz(s)]->kind == kind)
      RemoveAt(s);
    else
      ++i;
  }
}

void TUpgradesAll::FinishKindOfFlyer(int kind, int flyerIndex, TFlyers& ships, TPlanets& planets) {
  // The slots are gathered first because Finish may create or remove upgrades, which would change
  // the list under the loop.
  std::vector<int> found;
  for (const int s : byFlyer_[Sz(FlyerBucket(flyerIndex))]) {
    const TUpgradeBase& u = *slots_[Sz(s)];
    if (u.kind == kind && u.flyerIndex == flyerIndex) found.push_back(s);
  }
  std::sort(found.begin(), found.end());
  for (const int s : found) {
    TUpgradeBase* u = slots_[Sz(s)].get();
    // An earlier Finish in this loop may have emptied the slot or given it to another upgrade.
    if (!u || u->kind != kind || u->flyerIndex != flyerIndex) continue;
    const std::uint32_t generation = keys_[Sz(s)].generation;
    u->Finish(ships, planets);
    if (Holds(s, generation)) RemoveAt(s);
  }
}

void TUpgradesAll::Clear() {
  // The indexes list exactly the occupied slots: emptying the lists these
  // are in empties them all.
  for (int s = occupied_.NextSet(0); s >= 0; s = occupied_.NextSet(s + 1)) {
    slots_[Sz(s)].reset();
    TSlotKeys& k = keys_[Sz(s)];
    byKind_[Sz(k.kindBucket)].clear();
    byFlyer_[Sz(k.flyerBucket)].clear();
    byKindPlanet_[Sz(k.kindPlanetBucket)].clear();
    k.posKind = k.posFlyer = k.posKindPlanet = -1;
  }
  occupied_.ClearAll();
  count_ = 0;
}

// ---------------------------------------------------------------------------
// Running

void TUpgradesAll::Tick(TFlyers& ships, TPlanets& planets) {
  // Ships moved since the last tick: the per-planet lists are rebuilt when
  // first read.
  ships.roster.MarkDirty();
  // Walking the occupied set afresh after every slot gives the order of a
  // plain pass over all slots: an upgrade created above the current slot is
  // reached in this tick, one created below it in the next.
  // The upgrade a few slots ahead is fetched before it is needed (only a
  // hint, harmless for an empty slot; the occupied slots lie close
  // together, since the lowest free one is filled first). The slot arrays
  // never move (they are made with the registry), so the walk keeps their
  // addresses at hand.
  const std::unique_ptr<TUpgradeBase>* const slots = slots_.data();
  const TSlotKeys* const keys = keys_.data();
  for (int s = occupied_.NextSet(0); s >= 0; s = occupied_.NextSet(s + 1)) {
    __builtin_prefetch(slots[Sz(s + kFetchAhead)].get());
    TUpgradeBase& u = *slots[Sz(s)];
    if (!IndexedAsIs(u, keys[Sz(s)])) {
      Unindex(s);
      Index(s);
    }
    if (!u.active) continue;
    if (u.delay > INT_MIN) --u.delay;
    // Most upgrades only count down in a tick.
    if (u.delay > 0 && u.request <= 0 && !u.finished) continue;
    RunDue(s, u, ships, planets);
  }
}

void TUpgradesAll::RunDue(int s, TUpgradeBase& u, TFlyers& ships, TPlanets& planets) {
  const std::uint32_t generation = keys_[Sz(s)].generation;
  if (u.delay <= 0) {
    u.Act(ships, planets);
    if (!Holds(s, generation)) return;
    Reindex(s);
  }
  if (u.request > 0) {
    ServeRequest(s, ships, planets);
    if (!Holds(s, generation)) return;
    u.request = 0;
  }
  if (u.finished) {
    u.Finish(ships, planets);
    if (Holds(s, generation)) RemoveAt(s);
  }
}

void TUpgradesAll::ServeRequest(int slot, TFlyers& ships, TPlanets& planets) {
  TUpgradeBase* u = At(slot);
  if (!u) return;
  // Read what the service needs first: serving may remove the requester.
  const int param = u->param;
  const int planet = u->planetIndex;
  // What `param` means depends on the request: a ship for 1, 45 and 46, a planet for 34. The
  // others listed work from the requester's planet.
  switch (u->request) {
    case 1:
      CreditKill(param, ships);
      break;
    case 9:
      GrantToOneShip(slot, 10, ships, planets);
      break;
    case 11:
      GrantToOneShip(slot, 12, ships, planets);
      break;
    case 34:
      if (ValidPlanet(param)) CreateUpgrade(16, -1, param);
      break;
    case 43:
      DestroyPlanetWorks(planet);
      break;
    case 45:
      // The planet is passed along with the ship so that CleanPlanet can later find the upgrade by
      // kind and planet.
      if (ValidShip(param)) CreateUpgrade(46, param, planet);
      break;
    case 46:
      if (ValidShip(param)) CreateUpgrade(47, param, planet);
      break;
    case 54:
      CleanPlanet(planet);
      break;
    case 62:
      Teleport(planet, ships, planets);
      break;
    default:
      break;
  }
}

// Strips the destroyed ship of its upgrades and gives a kill to each listed attacker still alive
// at the same planet. The tenth kill brings kind 5 and the twenty-fifth kind 6, unless the ship
// already has it.
void TUpgradesAll::CreditKill(int victim, TFlyers& ships) {
  if (!ValidShip(victim)) return;
  RemoveFlyerUpgrades(victim);
  const TFlyer& dead = ships[victim];
  for (const int a : dead.attackers.ids) {
    if (!ValidShip(a)) continue;
    TFlyer& attacker = ships[a];
    if (!attacker.alive || attacker.planet != dead.planet) continue;
    ++attacker.kills;
    if (attacker.kills == 10 && FindKindOfFlyer(5, a) < 0) {
      CreateUpgrade(5, a, -1);
      attacker.rank = -1;
    } else if (attacker.kills == 25 && FindKindOfFlyer(6, a) < 0) {
      CreateUpgrade(6, a, -1);
      attacker.rank = -1;
    }
  }
}

// Gives the kind to the first idle ship of the planet's side that lacks it, one ship per request.
// Repeated requests thus work through the ships in slot order.
void TUpgradesAll::GrantToOneShip(int slot, int kind, TFlyers& ships, const TPlanets& planets) {
  TUpgradeBase* u = At(slot);
  if (!u) return;
  const int p = u->planetIndex;
  if (ValidPlanet(p)) {
    const int side = planets[p].side;
    // The planet's list holds, in slot order, every ship that can be at it.
    for (const int i : ships.roster.At(p, ships)) {
      const TFlyer& ship = ships[i];
      if (ship.event == 1 && ship.planet == p && ship.side == side && FindKindOfFlyer(kind, i) < 0) {
        CreateUpgrade(kind, i, -1);
        return;
      }
    }
  }
  // Nobody was left to receive it, so the requester waits 200 ticks before acting again; after a
  // grant, the delay its Act set stays.
  u->delay = 200;
}

void TUpgradesAll::DestroyPlanetWorks(int planetIndex) {
  for (int i = 0; i < 3; ++i) RemoveAt(FindKindOfPlanet(4, planetIndex));
  for (const int kind : {7, 9, 11, 28, 45, 52, 53, 57, 58, 59, 60}) RemoveAt(FindKindOfPlanet(kind, planetIndex));
  Info(Say("фабрики на планете уничтожены"));
}

void TUpgradesAll::CleanPlanet(int planetIndex) {
  for (const int kind : {28, 45, 52, 53}) RemoveAt(FindKindOfPlanet(kind, planetIndex));
  // These two kinds sit on ships, and many can name the same planet, so the whole bucket is walked
  // instead of removing one of each.
  for (const int kind : {46, 47}) {
    std::vector<int>& list = byKindPlanet_[Sz(KindBucket(kind) * kPlanetBuckets + PlanetBucket(planetIndex))];
    for (std::size_t i = 0; i < list.size();) {
      const TUpgradeBase& u = *slots_[Sz(list[i])];
      if (u.kind == kind && u.planetIndex == planetIndex && u.flyerIndex >= 0)
        RemoveAt(list[i]);
      else
        ++i;
    }
  }
}

void TUpgradesAll::Teleport(int planetIndex, TFlyers& ships, const TPlanets& planets) {
  if (!ValidPlanet(planetIndex)) return;
  const int start = FindKind(61);
  if (start < 0) return;
  const int from = slots_[Sz(start)]->planetIndex;
  RemoveAt(start);
  if (ValidPlanet(from)) {
    // The player's ships; in a battle of several players, those of the
    // player who holds the start (the one who bought the teleport there).
    int side = informer ? informer->playerSide : 1;
    if (informer && informer->otherPlayerSides && informer->IsPlayerSide(planets[from].side)) side = planets[from].side;
    for (TFlyer& ship : ships.InUse())
      if (ship.event == 1 && ship.planet == from && ship.side == side) ship.PlaceAt(planetIndex, planets);
  }
  Info(Say("перемещение кораблей завершено"));
}

void TUpgradesAll::CreateStartUpgrades(TFlyers&, TPlanets& planets) {
  for (const int kind : {8, 15, 34, 73}) FindOrCreateForPlanet(kind, -1, -1);
  for (int p = 0; p < kPlanetCount; ++p)
    if (planets[p].capturable) FindOrCreateForPlanet(2, -1, p);
  Info(Say("апгрейды для планет созданы (initUpgradesPlanets)"));
}

std::vector<int> TUpgradesAll::MenuOffer(int planetIndex, int side, bool leaveOutHeld) const {
  std::array<int, 41> kinds{};
  kinds.fill(-1);
  if (informer) kinds = informer->unlocked;
  for (int i = 1; i <= 40 && leaveOutHeld; ++i)
    if (kinds[Sz(i)] != -1 && FindKindOfPlanet(kinds[Sz(i)], planetIndex) >= 0) kinds[Sz(i)] = -1;
  const bool players = informer ? informer->IsPlayerSide(side) : side == 1;
  std::vector<int> offer(10, -1);
  for (int k = 0; k < 10; ++k) {
    if (players) {
      offer[Sz(k)] = kinds[Sz(1 + k)];
      if (offer[Sz(k)] == -1) offer[Sz(k)] = kinds[Sz(11 + k)];
      if (offer[Sz(k)] == -1) offer[Sz(k)] = kinds[Sz(21 + k)];
    } else {
      offer[Sz(k)] = kinds[Sz(31 + k)];
    }
  }
  const bool teleportStart = FindKind(61) >= 0;
  for (int& kind : offer)
    if (kind == 62 && !teleportStart) kind = -1;
  return offer;
}

// ---------------------------------------------------------------------------
// Files

void TUpgradesAll::SaveAll() const {
  TDFileRec rec;
  // Records are written in slot order without the slot number, so gaps are not preserved and
  // loading fills the lowest free slots.
  for (int s = occupied_.NextSet(0); s >= 0; s = occupied_.NextSet(s + 1)) {
    const TUpgradeBase& u = *slots_[Sz(s)];
    u.SaveTo(rec);
    WriteFileRec(rec);
    if (u.kind == 26) debugText += "<saved>";
  }
}

void TUpgradesAll::Hash(TFnv64& h) const {
  TDFileRec rec;
  for (int s = occupied_.NextSet(0); s >= 0; s = occupied_.NextSet(s + 1)) {
    rec.Clear();
    slots_[Sz(s)]->SaveTo(rec);
    // The slot number is part of the hash, so equal upgrades in different slots give different
    // results, as the tick order depends on it.
    h.AddInt(s);
    h.Add(rec.bytes.data(), rec.bytes.size());
  }
}

void TUpgradesAll::LoadAll() {
  TDFileRec rec;
  // Stops at the end of the file or after as many records as there are slots. Upgrades already
  // present are kept, since nothing is cleared here.
  for (int n = 0; n < kUpgradeSlots && !RecFileEof(); ++n) {
    ReadFileRec(rec);
    LoadRecord(rec);
  }
}

int TUpgradesAll::LoadRecord(const TDFileRec& rec) {
  // The offsets are those TUpgradeBase::SaveTo writes for kind, ship and planet, and must change
  // together with them.
  const int kind = rec.GetInt(24);
  const int flyerIndex = rec.GetInt(12);
  const int planetIndex = rec.GetInt(16);
  // A rule that a battle holds once, or once per planet, is loaded once: a
  // file's further copies are skipped, since each copy would repeat the
  // same work over the whole battle every time it acts.
  if ((OncePerBattle(kind) && FindKind(kind) >= 0) || (OncePerPlanet(kind) && FindKindOfPlanet(kind, planetIndex) >= 0)) {
    debugText += " !";
    return -1;
  }
  // -1 is a valid value for no ship or no planet, so it does not count as bad.
  const bool badShip = flyerIndex != -1 && !ValidShip(flyerIndex);
  const bool badPlanet = planetIndex != -1 && !ValidPlanet(planetIndex);
  if (badShip || badPlanet) {
    // Just the kind and the valid index are taken from such a record. LoadFrom is not run, so the
    // rest keeps its starting values.
    const int slot = CreateUpgrade(kind, badShip ? -1 : flyerIndex, badPlanet ? -1 : planetIndex);
    if (slot >= 0) debugText += " !";
    return slot;
  }
  const int slot = CreateUpgrade(kind, flyerIndex, planetIndex);
  if (slot < 0) return -1;
  slots_[Sz(slot)]->LoadFrom(rec);
  // LoadFrom writes the fields the lists are built on and calls Restore, which a class may
  // override, so the entry is checked again.
  Reindex(slot);
  return slot;
}
