// Why an empty upgrade arc offers nothing: the reason chosen from what is
// known of the planet and the campaign, first rule first, and its words.
#include <gtest/gtest.h>

#include "shell/emptyArc.h"

namespace {

TEST(EmptyArc, TheFirstReasonThatHoldsIsTheOneSaid) {
  using R = TEmptyArcReason;
  struct TCase {
    const char* what;
    TEmptyArcFacts facts;
    R reason;
  };
  // The facts read in order: the planet is the player's, it holds all its arc offers, something is
  // granted, the level of the first grant (-1 for none), the level being played. Equal levels, 2
  // and 2, give FirstGrantHere; 4 and 2 give FirstGrantAt.
  const TCase cases[] = {
      {"another's planet, whatever else", {false, true, true, 3, 3}, R::OthersPlanet},
      {"the planet holds all its arc offers", {true, true, true, -1, 0}, R::AllBought},
      {"all bought beats the first grant", {true, true, false, 4, 0}, R::AllBought},
      {"nothing granted: this battle grants the first", {true, false, false, 2, 2}, R::FirstGrantHere},
      {"nothing granted: another level grants the first", {true, false, false, 4, 2}, R::FirstGrantAt},
      {"nothing granted and no level grants anything", {true, false, false, -1, 2}, R::MapVictories},
      {"granted, but nothing for this planet", {true, false, true, 4, 2}, R::MapVictories},
  };
  // A failed row doesn't stop the loop, and its words tell which one it was.
  for (const TCase& c : cases) EXPECT_EQ(EmptyArcReason(c.facts), c.reason) << c.what;
}

// Three sentences are held to the letter; the other two need only differ from each other.
TEST(EmptyArc, EachReasonHasItsOwnSentence) {
  using R = TEmptyArcReason;
  // Levels count from 0 but are shown from 1, so 4 below reads as 5; -1 goes with sentences that
  // name no level.
  EXPECT_EQ(EmptyArcText(R::AllBought, -1), "Здесь всё куплено: новые улучшения открываются победами на карте");
  EXPECT_EQ(EmptyArcText(R::FirstGrantAt, 4), "Пока нечего купить: первое улучшение откроет победа на уровне 5");
  EXPECT_EQ(EmptyArcText(R::MapVictories, -1), "Пока нечего купить: улучшения открываются победами на карте");
  EXPECT_NE(EmptyArcText(R::OthersPlanet, -1), EmptyArcText(R::FirstGrantHere, -1));
}

}  // namespace
