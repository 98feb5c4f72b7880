#pragma once
// Why the upgrade arc over a planet offers nothing, in the player's words:
// the reason is chosen from what is known of the planet and the campaign,
// then said in a sentence.
#include <string>

enum class TEmptyArcReason {
  OthersPlanet,    // upgrades are bought on one's own planets only
  AllBought,       // the planet holds every kind its arc would offer
  FirstGrantHere,  // nothing granted yet: this battle's victory grants the first
  FirstGrantAt,    // nothing granted yet: another level's victory grants the first
  MapVictories,    // nothing for this planet yet: the map's victories bring more
};

struct TEmptyArcFacts {
  bool playersPlanet = true;
  // The arc would offer something to the planet if it held nothing yet.
  bool offeredWhenBare = false;
  // Some upgrade has been granted to the player.
  bool anyGranted = false;
  // The first open level not yet won whose victory grants an upgrade, and
  // the level being played (star-map slots, -1 none).
  int firstGrantLevel = -1;
  int currentLevel = -1;
};

// The first reason that holds, in this order: another's planet, all bought,
// the first grant (while none is granted), the map's victories.
TEmptyArcReason EmptyArcReason(const TEmptyArcFacts& facts);
// The sentence for a reason; `level` is the slot FirstGrantAt names.
std::string EmptyArcText(TEmptyArcReason reason, int level);
