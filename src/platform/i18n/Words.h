#pragma once
// A text as the game's rules know it and as the player reads it. The
// information panel keeps both: the rules, the routes of the player's
// panel and the tests compare the game's own (Russian) words, and the
// screen shows the words of the language in force.
#include <string>
#include <type_traits>
#include <utility>

#include "Format.h"
#include "Translate.h"

struct TWords {
  std::string source;
  std::string shown;

  TWords() = default;
  // A text shown as it stands in every language: a number, a name from a
  // file or the network, a debug marker.
  TWords(std::string verbatim) : source(std::move(verbatim)), shown(source) {}
  TWords(const char* verbatim) : TWords(std::string(verbatim)) {}
  TWords(std::string source_, std::string shown_) : source(std::move(source_)), shown(std::move(shown_)) {}

  bool operator==(const TWords&) const = default;
};

namespace wordsdetail {
inline const std::string& Source(const TWords& w) { return w.source; }
inline const std::string& Shown(const TWords& w) { return w.shown; }
template <class T>
const T& Source(const T& v) {
  return v;
}
template <class T>
const T& Shown(const T& v) {
  return v;
}
}  // namespace wordsdetail

// A fixed text of the game: its Russian words, and their translation.
inline TWords Say(const char* source) { return TWords(source, Tr(source)); }

// A sentence made from a format and its parts ({1}, {2}, ...): the parts
// that are TWords give their own words to each side, the others (numbers,
// names) stand in both.
template <class... A>
TWords Say(const char* format, const A&... args) {
  const char* shownFormat = Tr(format);
  std::string source = Format(format, wordsdetail::Source(args)...);
  // Without a translation and without parts of two sides the shown words
  // are the source's: filled in once (the loaders' errors come thousands
  // at a time from a hostile file).
  if constexpr (!(std::is_same_v<A, TWords> || ...)) {
    if (shownFormat == format) {
      std::string shown = source;
      return TWords(std::move(source), std::move(shown));
    }
  }
  std::string shown = Format(shownFormat, wordsdetail::Shown(args)...);
  return TWords(std::move(source), std::move(shown));
}

// The same with the form that goes with `count` (see TrN).
template <class... A>
TWords SayN(const char* one, const char* many, long long count, const A&... args) {
  const char* source = count == 1 || count == -1 ? one : many;
  return TWords(Format(source, wordsdetail::Source(args)...), Format(TrN(one, many, count), wordsdetail::Shown(args)...));
}
