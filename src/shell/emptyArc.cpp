/*
 * Tests the planet's facts in a fixed order to find why its upgrade arc is empty, then turns that
 * reason into one translated sentence.
 */
#include "emptyArc.h"

#include "platform/i18n/Format.h"
#include "platform/i18n/Translate.h"

TEmptyArcReason EmptyArcReason(const TEmptyArcFacts& f) {
  if (!f.playersPlanet) return TEmptyArcReason::OthersPlanet;
  // Bought out: the player who has just bought the last one is told so,
  // not that nothing can be bought yet.
  if (f.offeredWhenBare) return TEmptyArcReason::AllBought;
  // A firstGrantLevel of -1 names no level, so even a player with nothing granted falls through to
  // the general sentence about the map's victories.
  if (!f.anyGranted && f.firstGrantLevel >= 0)
    return f.firstGrantLevel == f.currentLevel ? TEmptyArcReason::FirstGrantHere : TEmptyArcReason::FirstGrantAt;
  return TEmptyArcReason::MapVictories;
}

std::string EmptyArcText(TEmptyArcReason reason, int level) {
  switch (reason) {
    case TEmptyArcReason::OthersPlanet: return Tr("Улучшения покупаются только на своих планетах");
    case TEmptyArcReason::AllBought: return Tr("Здесь всё куплено: новые улучшения открываются победами на карте");
    case TEmptyArcReason::FirstGrantHere: return Tr("Пока нечего купить: первое улучшение даст победа в этой битве");
    case TEmptyArcReason::FirstGrantAt:
      // Slots count from 0 and the sentence from 1: slot 4 is shown as level 5.
      return Format(Tr("Пока нечего купить: первое улучшение откроет победа на уровне {1}"), level + 1);
    case TEmptyArcReason::MapVictories: break;
  }
  return Tr("Пока нечего купить: улучшения открываются победами на карте");
}
