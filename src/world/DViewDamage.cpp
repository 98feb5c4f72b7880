/*
 * Keeps a fixed pool of marker records that AddMarker fills and Update ages, moves and frees. Two
 * indexes speed up the lookups: a bit set of free records and, for each ship, a linked list of the
 * texts following it. SetFree and SetTarget keep them in step with the records, so free state and
 * targets must be changed through these. When the pool is full, a marker that needs a new record
 * is dropped.
 */
#include "DViewDamage.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "flyers.h"
#include "planets.h"
#include "platform/runtime/Utf8.h"

TDViewDamage* damageMarkers = nullptr;

namespace {
constexpr int kLineLife = 10;
constexpr int kTextLife = 70;
constexpr int kReuseLimit = 40;     // the 40th reuse starts a new text
constexpr int kReuseMinLife = 6;    // texts this close to their end are not reused
constexpr float kTextOffset = 5.0f;  // a fresh text starts this far out from its ship
constexpr float kTextDrift = 0.7f;   // world units per tick

bool ValidShip(int i) { return i >= 0 && i < kFlyerCount; }
std::size_t Sz(int i) { return static_cast<std::size_t>(i); }
}  // namespace

TDViewDamage::TDViewDamage()
    : markers(kCapacity),
      textHead_(kFlyerCount, -1),
      textNext_(kCapacity, -1),
      textPrev_(kCapacity, -1),
      textShip_(kCapacity, -1) {
  FreeAll();
}

// Record 130 is bit 2 of word 2. Taking a record also raises untouched_ past it; freeing does not
// lower it, so Renew and Update can stop there.
void TDViewDamage::SetFree(int i, bool isFree) {
  const std::uint64_t bit = std::uint64_t{1} << (i % 64);
  if (isFree) {
    free_[Sz(i / 64)] |= bit;
  } else {
    free_[Sz(i / 64)] &= ~bit;
    if (i >= untouched_) untouched_ = i + 1;
  }
}

// Works from the record's current kind and target, so kind must be set before SetTarget is called.
// New entries go to the head, which leaves a list in no index order.
void TDViewDamage::Relink(int i) {
  const TDViewDamageR& m = markers[Sz(i)];
  const int want = (m.kind == 2 && ValidShip(m.target)) ? m.target : -1;
  const int have = textShip_[Sz(i)];
  if (want == have) return;
  if (have >= 0) {
    const int prev = textPrev_[Sz(i)];
    const int next = textNext_[Sz(i)];
    if (prev >= 0)
      textNext_[Sz(prev)] = next;
    else
      textHead_[Sz(have)] = next;
    if (next >= 0) textPrev_[Sz(next)] = prev;
  }
  textShip_[Sz(i)] = want;
  textPrev_[Sz(i)] = -1;
  textNext_[Sz(i)] = -1;
  if (want >= 0) {
    const int head = textHead_[Sz(want)];
    textNext_[Sz(i)] = head;
    if (head >= 0) textPrev_[Sz(head)] = i;
    textHead_[Sz(want)] = i;
  }
}

void TDViewDamage::SetTarget(int i, int target) {
  markers[Sz(i)].target = target;
  Relink(i);
}

void TDViewDamage::FreeMarker(int i) {
  if (i < 0 || i >= capacity) return;
  TDViewDamageR& m = markers[Sz(i)];
  m.life = -1;
  m.hits = 0;
  m.source = -1;
  SetTarget(i, -1);
  SetFree(i, true);
}

void TDViewDamage::FreeAll() {
  // Also sets up the bit set, which starts all zero. The 16 words hold 1024 bits; those from 1000
  // up stay zero, so FindFree cannot return an index past the pool.
  for (int i = 0; i < capacity; ++i) FreeMarker(i);
}

void TDViewDamage::Renew() {
  // Only the records taken since and the lists they were in were changed.
  for (int i = 0; i < untouched_; ++i) {
    // Read before the links are cleared, as it tells which list head to empty.
    const int ship = textShip_[Sz(i)];
    if (ship >= 0) textHead_[Sz(ship)] = -1;
    markers[Sz(i)] = TDViewDamageR{};
    textNext_[Sz(i)] = textPrev_[Sz(i)] = textShip_[Sz(i)] = -1;
    SetFree(i, true);
  }
  untouched_ = 0;
  capacity = kCapacity;
}

int TDViewDamage::FindFree() const {
  for (std::size_t w = 0; w < free_.size(); ++w)
    if (free_[w] != 0) return static_cast<int>(w * 64) + std::countr_zero(free_[w]);
  return -1;
}

int TDViewDamage::FindTextMarker(int ship) const {
  if (!ValidShip(ship)) return -1;
  int best = -1;
  for (int i = textHead_[Sz(ship)]; i >= 0; i = textNext_[Sz(i)]) {
    const TDViewDamageR& m = markers[Sz(i)];
    // The list is unordered, so the lowest index is picked by comparing the whole list.
    if (m.target == ship && m.life >= kReuseMinLife && m.kind == 2 && (best < 0 || i < best)) best = i;
  }
  return best;
}

// A line takes a new record for each shot, while a text is merged into the one already following
// the ship: hits of 80 and then 200 show 280, with life back at 70 and the position kept, so the
// text drifts on without a jump.
void TDViewDamage::AddMarker(const TFlyers& flyers, const TPlanets& planets, TColor colour, int amount,
                             int source, int target, int kind, const std::string& text1,
                             const std::string& text2) {
  if (!ValidShip(target)) return;
  if (!ValidShip(source)) source = -1;
  const TFlyer& t = flyers[target];
  if (kind == 1) {
    const int m = FindFree();
    if (m < 0) return;
    TDViewDamageR& r = markers[Sz(m)];
    SetFree(m, false);
    r.life = kLineLife;
    r.kind = 1;
    r.colour = colour;
    r.source = source;
    SetTarget(m, target);
    r.x1 = t.posX;
    r.y1 = t.posY;
    // Without a valid shooter both ends lie on the target.
    const TFlyer& s = source >= 0 ? flyers[source] : t;
    r.x2 = s.posX;
    r.y2 = s.posY;
    r.amount = amount;
    r.angle = 0.0f;
    return;
  }
  if (kind != 2) return;

  const bool atPlanet = TPlanets::ValidIndex(t.planet);
  float drift = 0.0f;
  if (atPlanet) {
    const TPlanet& p = planets[t.planet];
    drift = std::atan2(t.posY - p.posY, t.posX - p.posX);
  }
  bool fresh = true;
  int m = FindTextMarker(target);
  if (m >= 0) {
    TDViewDamageR& old = markers[Sz(m)];
    old.hits += 1;
    // Reuses 1 to 39 add to the text. The 40th lets go of it, so it fades with its old sum while a
    // new text starts from this amount alone.
    if (old.hits >= kReuseLimit) {
      old.source = -1;
      old.hits = 0;
      SetTarget(m, -1);
      m = -1;
    } else {
      fresh = false;
      amount += old.amount;
    }
  }
  if (m < 0) m = FindFree();
  if (m < 0) return;
  TDViewDamageR& r = markers[Sz(m)];
  SetFree(m, false);
  r.life = kTextLife;
  r.kind = 2;
  r.colour = colour;
  r.source = source;
  r.angle = drift;
  SetTarget(m, target);
  if (fresh) {
    r.x1 = t.posX + std::cos(drift) * kTextOffset;
    r.y1 = t.posY + std::sin(drift) * kTextOffset;
  }
  r.amount = amount;
  r.text1 = Utf8Left(text1, kWordsChars);
  r.text2 = Utf8Left(text2, kWordsChars);
  if (!atPlanet) {
    // A ship in flight shows no text: the record goes at the next update.
    r.life = 0;
    r.source = -1;
    SetTarget(m, -1);
  }
}

void TDViewDamage::AddHit(const TFlyers& flyers, const TPlanets& planets, TColor colour, int amount, int source,
                          int target) {
  // The line comes first, so with one free record left it gets that record, and the text appears
  // only if it can be merged.
  AddMarker(flyers, planets, colour, amount, source, target, 1, std::string(), std::string());
  AddMarker(flyers, planets, colour, amount, source, target, 2, std::string(), std::string());
}

void TDViewDamage::Update(const TFlyers& flyers, const TPlanets&) {
  // Records never taken hold nothing.
  const int end = std::min(capacity, untouched_);
  for (int i = 0; i < end; ++i) {
    TDViewDamageR& m = markers[Sz(i)];
    if (m.life < 0) continue;
    m.life -= 1;
    if (m.life <= 0) {
      FreeMarker(i);
      continue;
    }
    if (m.kind == 1) {
      // Ends follow their ships while they sit idle in orbit.
      if (ValidShip(m.target)) {
        const TFlyer& t = flyers[m.target];
        if (t.event == 1) {
          m.x1 = t.posX;
          m.y1 = t.posY;
        } else {
          // A ship no longer idle is let go, and this end stays where it last was.
          SetTarget(i, -1);
        }
      }
      if (ValidShip(m.source)) {
        const TFlyer& s = flyers[m.source];
        if (s.event == 1) {
          m.x2 = s.posX;
          m.y2 = s.posY;
        } else {
          m.source = -1;
        }
      }
      if (m.life < 2) {
        SetTarget(i, -1);
        m.source = -1;
      }
    } else if (m.kind == 2) {
      // A text that is not reused moves on 69 of its 70 updates, about 48 units, since the last
      // one frees it.
      m.x1 += std::cos(m.angle) * kTextDrift;
      m.y1 += std::sin(m.angle) * kTextDrift;
      // Letting go stops further hits from merging into this text; it still drifts and fades.
      if (ValidShip(m.target) && flyers[m.target].event != 1) SetTarget(i, -1);
    }
  }
}

int TDViewDamage::LiveCount() const {
  int n = 0;
  for (const TDViewDamageR& m : markers)
    if (m.life >= 0) ++n;
  return n;
}
