#pragma once
// Every text a player sees passes through here on its way to the screen:
// the game's own words (Russian) go in, the words of the language in force
// come out. xgettext collects the texts given to Tr, TrN, Say and SayN and
// those marked N_ (a table's texts, translated where they are shown).
#include <string>

// A text in the language in force; the Russian text itself while Russian
// is in force or when the catalogue lacks it. The pointer stays valid for
// the whole run.
const char* Tr(const char* source);
// The same for a text kept in a string (a table's entry copied at
// start-up): the translation, or the text itself.
std::string Tr(const std::string& source);
// The form of a text that goes with a count (English "1 ship", "2 ships"):
// `one` and `many` are the Russian forms; Russian keeps `many` for every
// count but 1, as gettext does without a catalogue.
const char* TrN(const char* one, const char* many, unsigned long count);
inline const char* TrN(const char* one, const char* many, long long count) {
  return TrN(one, many, static_cast<unsigned long>(count < 0 ? -count : count));
}
inline const char* TrN(const char* one, const char* many, int count) { return TrN(one, many, static_cast<long long>(count)); }

// Marks a table's text for the catalogue; it is translated where it is
// shown (Tr(entry.caption)).
#define N_(text) text
