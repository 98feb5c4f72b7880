#pragma once
// Short-lived battle markers: a line from a shooter to its target for each
// shot and a floating text near a ship (the damage it took, or a word for an
// event) that drifts out from its planet and fades. Markers never affect the
// battle; the overlay drawing shows them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/canvas/Color.h"

class TFlyers;
class TPlanets;

struct TDViewDamageR {
  int life = -1;    // ticks left; -1 = free record
  int hits = 0;     // how often a text was reused for further hits
  int kind = 0;     // 1 = shot line, 2 = floating text
  TColor colour = 0;
  int target = -1;  // ship followed; -1 = no longer followed
  int source = -1;  // shooter of a line; -1 = no longer followed
  float x1 = 0.0f, y1 = 0.0f;  // target end of a line, or the text position
  float x2 = 0.0f, y2 = 0.0f;  // shooter end of a line
  float angle = 0.0f;          // drift direction of a text (radians)
  int amount = 0;              // damage shown; 0 = show the words
  std::string text1, text2;    // at most 20 characters each
};
using TDViewDamageA = std::vector<TDViewDamageR>;

class TDViewDamage {
 public:
  static constexpr int kCapacity = 1000;
  static constexpr int kWordsChars = 20;

  TDViewDamage();

  // Read by the overlay drawing; changed only through the operations below,
  // which keep the lookup indexes in step.
  TDViewDamageA markers;
  int capacity = kCapacity;

  void FreeMarker(int i);
  void FreeAll();
  // Every record as in a new pool, in place (a game reset to its start
  // keeps its pool).
  void Renew();
  // The lowest free record, -1 when the pool is full.
  int FindFree() const;
  // The lowest text record still following `ship` with at least 6 ticks to
  // live, -1 when none.
  int FindTextMarker(int ship) const;
  // A shot line (kind 1) or a floating text (kind 2) for ship `target`;
  // nothing when `target` is -1.
  void AddMarker(const TFlyers& flyers, const TPlanets& planets, TColor colour, int amount, int source,
                 int target, int kind, const std::string& text1, const std::string& text2);
  // A shot: a line and a damage text.
  void AddHit(const TFlyers& flyers, const TPlanets& planets, TColor colour, int amount, int source,
              int target);
  // Ages every marker by one tick, moves texts and follows idle ships.
  void Update(const TFlyers& flyers, const TPlanets& planets);
  // Number of live records (for tests and diagnostics).
  int LiveCount() const;

 private:
  // Free records as a bit set, so the lowest one is found without a scan of
  // the pool on every shot.
  std::array<std::uint64_t, (kCapacity + 63) / 64> free_{};
  // Text records by the ship they follow: an intrusive list per ship, so
  // that the reuse of a ship's text needs no scan of the pool either.
  std::vector<int> textHead_;  // per ship slot, first record or -1
  std::vector<int> textNext_;  // per record
  std::vector<int> textPrev_;  // per record
  std::vector<int> textShip_;  // per record: the list it is in, -1 = none
  // Records are taken lowest first; those from here on have never been in
  // use since the pool was made or renewed.
  int untouched_ = 0;

  void SetFree(int i, bool isFree);
  // Puts record i in the text list of `ship` (-1 = none) when it is a text
  // following a ship, out of every list otherwise.
  void Relink(int i);
  void SetTarget(int i, int target);
};

// The game's one marker pool, created at start-up and kept for the whole run.
extern TDViewDamage* damageMarkers;
