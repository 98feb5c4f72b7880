#pragma once
// The player view's words: which of the panel's messages a player sees and
// in what words, the goal lines in plain words, and the upgrades' Russian
// names. The developer view shows every message as it was posted; the
// player view only what the routing table lets through, so that debug
// markers, start-up counts and internal names stay with the developer.
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/Color.h"
#include "platform/i18n/Words.h"

// One row of the routing table: the messages it matches (a text that
// starts with `prefix` and ends with `suffix`, or equals `prefix` when
// `exact`), whether they reach the player's panel and in what words.
struct TMessageRoute {
  const char* prefix;
  const char* suffix;
  bool exact;
  bool toPlayer;
  // The player's words: a fixed text (translated when shown), or (when
  // empty) the message as posted; `rewrite`, when set, makes them, in the
  // language in force, from the posted text's own words.
  const char* playerText;
  std::string (*rewrite)(const std::string& text);
  // The colour the player's panel shows it in; -1: as posted.
  long long colour = -1;
};

// Every row, first match wins; the rows match the game's own words of a
// message, whatever the language in force. A message no row matches stays
// with the developer.
const TMessageRoute* MessageRoutes(int& count);

// The route of a posted message; null when no row matches.
const TMessageRoute* FindMessageRoute(const std::string& text);
// Whether a message reaches the player's panel, in what words (of the
// language in force) and colour (`colour` holds the posted one and is
// changed when the row says so).
bool RouteForPlayer(const TWords& posted, std::string& shown, TColor& colour);

// A goal line's format in plain words for the player, in the language in
// force ({1} the count so far, {2} the target); the posted format when it
// has none.
std::string PlayerGoalFormat(const std::string& format);

// A goal line as the player reads it, where its state changes the words.
struct TPlayerGoalState {
  bool inverted = false;
  // The count has reached the target (the clock: the time is up).
  bool reached = false;
  std::string target;  // the target as shown
  std::string left;    // the time left as shown, for the clock's goal
};
// The words for a goal that is met (its target: "… — выполнено"), or for the
// battle's clock (the time left); empty when the counting words stay.
std::string PlayerGoalLine(const std::string& format, const TPlayerGoalState& goal);

// A star-map level's goal (a condition kind and its value) in the player's
// words, as the level's tooltip lists it; empty for a kind without them.
// These and the texts below are in the language in force.
std::string PlayerLevelGoal(int kind, int value);

// Numbers as a sentence lists them: "3", "3 и 7", "3, 7 и 12".
std::string NumberListText(const std::vector<int>& numbers);

// An upgrade kind's name for the player; "апгрейд N" for a kind without
// one.
std::string PlayerUpgradeName(int kind);
