#pragma once
// The player view's words: which of the panel's messages a player sees and
// in what words, the goal lines in plain words, and the upgrades' Russian
// names. The developer view shows every message as it was posted; the
// player view only what the routing table lets through, so that debug
// markers, start-up counts and internal names stay with the developer.
#include <string>
#include <string_view>

#include "platform/canvas/Color.h"

// One row of the routing table: the messages it matches (a text that
// starts with `prefix` and ends with `suffix`, or equals `prefix` when
// `exact`), whether they reach the player's panel and in what words.
struct TMessageRoute {
  const char* prefix;
  const char* suffix;
  bool exact;
  bool toPlayer;
  // The player's words: a fixed text, or (when empty) the message as
  // posted; `rewrite`, when set, makes them from the posted text.
  const char* playerText;
  std::string (*rewrite)(const std::string& text);
  // The colour the player's panel shows it in; -1: as posted.
  long long colour = -1;
};

// Every row, first match wins. A message no row matches stays with the
// developer.
const TMessageRoute* MessageRoutes(int& count);

// The route of a posted message; null when no row matches.
const TMessageRoute* FindMessageRoute(const std::string& text);
// Whether a message reaches the player's panel, in what words and colour
// (`colour` holds the posted one and is changed when the row says so).
bool RouteForPlayer(const std::string& text, std::string& shown, TColor& colour);

// A goal line's format in plain words for the player ("%s" twice: the
// count so far and the target); the posted format when it has none.
std::string PlayerGoalFormat(const std::string& format);

// An upgrade kind's name for the player, in Russian; "апгрейд N" for a kind
// without one.
std::string PlayerUpgradeName(int kind);
