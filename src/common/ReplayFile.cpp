/*
 * Turns a battle's record into text and back, and names, lists, prunes and hashes the files that
 * hold it. One table, kVerbs, gives each command's name, argument ranges and first format version;
 * the writer, the reader and the range check for single commands all go by it. FormatReplay and
 * ParseReplay must keep the same order of lines, since the reader expects each header line in its
 * fixed place. ReadReplayFile checks the size on disk before it loads the text for ParseReplay.
 * File names carry level and date, which ListReplays reads back to sort and PruneReplays relies on
 * to choose what to remove.
 */
#include "ReplayFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Hash.h"

namespace {

// One command's rules. Both bounds belong to the range, and only the first `args` entries of lo
// and hi count; the rest are fillers.
struct TVerbRow {
  TReplayVerb verb;
  const char* name;
  int args;
  std::array<int, 3> lo;
  std::array<int, 3> hi;
  int since = 1;  // the format version that brought it
};

// The highest planet slot, 50, as slots count from 0. Upgrade kinds count from 1, so their highest
// number is kK itself.
constexpr int kP = kReplayPlanetSlots - 1;
constexpr int kK = kReplayUpgradeKinds;
// Name and argument ranges of every verb, in the order of TReplayVerb.
constexpr TVerbRow kVerbs[] = {
    {TReplayVerb::Send, "send", 2, {0, 0, 0}, {kP, kP, 0}},
    {TReplayVerb::SendAll, "sendall", 2, {0, 0, 0}, {kP, kP, 0}},
    {TReplayVerb::Buy, "buy", 2, {0, 1, 0}, {kP, kK, 0}},
    {TReplayVerb::Victory, "victory", 0, {}, {}},
    {TReplayVerb::Pause, "pause", 0, {}, {}},
    {TReplayVerb::Continue, "continue", 0, {}, {}},
    {TReplayVerb::Speed, "speed", 1, {1, 0, 0}, {16, 0, 0}},
    {TReplayVerb::Freeze, "freeze", 0, {}, {}},
    {TReplayVerb::Ship, "ship", 2, {0, 0, 0}, {kP, 1, 0}},
    {TReplayVerb::Kill, "kill", 1, {0, 0, 0}, {kP, 0, 0}},
    {TReplayVerb::Exists, "exists", 1, {0, 0, 0}, {kP, 0, 0}},
    {TReplayVerb::Upgrade, "upgrade", 2, {0, 1, 0}, {kP, kK, 0}},
    {TReplayVerb::Radius, "radius", 2, {0, 2, 0}, {kP, 10, 0}},
    {TReplayVerb::Side, "side", 2, {0, 0, 0}, {kP, 9, 0}},
    {TReplayVerb::Planets, "planets", 1, {10, 0, 0}, {50, 0, 0}},
    {TReplayVerb::LifeFactor, "lifefactor", 1, {0, 0, 0}, {9, 0, 0}},
    {TReplayVerb::PlanetMenu, "planetmenu", 2, {37, -1, 0}, {57, kP, 0}},
    {TReplayVerb::Move, "move", 3, {0, -50, -50}, {kP, 50, 50}},
    {TReplayVerb::SendPart, "sendpart", 3, {0, 0, 1}, {kP, kP, 100}, 2},
    {TReplayVerb::Computer, "computer", 1, {0, 0, 0}, {kReplayMaxAiMode, 0, 0}, 2},
    {TReplayVerb::Human, "human", 0, {}, {}, 2},
};

// Only the number of rows is checked here. Their order must be kept by hand, because Row uses the
// verb's number as the index: a swapped pair would give both verbs the wrong name and ranges.
static_assert(std::size(kVerbs) == kReplayVerbCount, "a row for every verb, and kReplayVerbCount counts them");

// Does no bounds check, so a number from outside must first pass ReplayVerbOf.
const TVerbRow& Row(TReplayVerb verb) { return kVerbs[static_cast<int>(verb)]; }

// Indexed by TReplayOutcome, and ParseReplay turns the index back into the outcome, so the order
// must follow that enum.
constexpr const char* kOutcomeNames[] = {"won", "lost", "left"};

// The words of one line, split at spaces.
std::vector<std::string_view> Words(std::string_view line) {
  // Runs of spaces count as one and a blank line gives no words. The words are views into the
  // caller's text, which must outlive them.
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// Takes a word only if it is a decimal number to its last character and lies in lo..hi, both
// included. On failure `out` keeps its value; ParseReplay passes fields of the replay directly.
bool ToLong(std::string_view w, long long lo, long long hi, long long& out) {
  long long v = 0;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v);
  if (ec != std::errc() || end != w.data() + w.size() || v < lo || v > hi) return false;
  out = v;
  return true;
}

// Exactly 16 hex digits, leading zeros included; a "0x" prefix makes from_chars stop at the x and
// the word is refused.
bool ToHash(std::string_view w, std::uint64_t& out) {
  if (w.size() != 16) return false;
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), v, 16);
  if (ec != std::errc() || end != w.data() + w.size()) return false;
  out = v;
  return true;
}

// Reads the text line by line and remembers where it is for the messages.
class TLineReader {
 public:
  explicit TLineReader(std::string_view text) : text_(text) {}
  // The next line's words; false at the end of the text.
  bool Next(std::vector<std::string_view>& words) {
    // A newline at the very end of the text starts no further line: pos_ then equals the size.
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    std::string_view line = text_.substr(pos_, end - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = end + 1;
    // Blank lines are counted too, so that the number matches what an editor shows.
    ++number_;
    words = Words(line);
    return true;
  }
  int Number() const { return number_; }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  int number_ = 0;
};

// Built by appending: g++ 12 warns falsely about "literal" + temporary.
std::string Quote(std::string_view w) {
  // At most 40 characters of the word are quoted, so that a damaged file with one huge word still
  // gives a short message.
  std::string s = "'";
  s += w.substr(0, 40);
  s += "'";
  return s;
}

}  // namespace

std::string_view ReplayVerbName(TReplayVerb verb) { return Row(verb).name; }
int ReplayVerbArgs(TReplayVerb verb) { return Row(verb).args; }
int ReplayVerbVersion(TReplayVerb verb) { return Row(verb).since; }

// The highest version that the battle or one of its commands asks for. A battle of one player with
// only `send` commands gives 1; a single `sendpart` among them, or any seats, raises it to 2.
int ReplayVersionNeeded(const TReplay& replay) {
  int version = replay.Network() ? 2 : 1;
  for (const TReplayCommand& c : replay.commands) version = std::max(version, Row(c.verb).since);
  return version;
}

// Checks the number before it is used as an index; `verb` is left alone when there is no such row.
bool ReplayVerbOf(int number, TReplayVerb& verb) {
  if (number < 0 || number >= static_cast<int>(std::size(kVerbs))) return false;
  verb = kVerbs[number].verb;
  return true;
}

bool ReplayArgsInRange(const TReplayCommand& c, std::string& why) {
  const TVerbRow& row = Row(c.verb);
  // Arguments the verb does not have must be 0. A `kill` with values 5, 1, 0 is refused for the 1,
  // whose range is 0..0. FormatReplay would not write such a value, so it would be lost in the
  // file.
  for (int i = 0; i < 3; ++i) {
    const auto k = static_cast<size_t>(i);
    const int lo = i < row.args ? row.lo[k] : 0;
    const int hi = i < row.args ? row.hi[k] : 0;
    if (c.args[k] < lo || c.args[k] > hi) {
      why = std::string("'") + row.name + "' value " + std::to_string(c.args[k]) + " is out of range " +
            std::to_string(lo) + ".." + std::to_string(hi);
      return false;
    }
  }
  return true;
}

bool ReplayServerVerb(TReplayVerb verb) { return verb == TReplayVerb::Computer || verb == TReplayVerb::Human; }
std::string_view ReplayOutcomeName(TReplayOutcome outcome) { return kOutcomeNames[static_cast<int>(outcome)]; }

std::string FormatReplay(const TReplay& r) {
  std::ostringstream o;
  o << kReplayMagic << ' ' << ReplayVersionNeeded(r) << '\n';
  // The reader wants exactly one word after "game", so an empty version is written as a dash.
  o << "game " << (r.gameVersion.empty() ? "-" : r.gameVersion) << '\n';
  o << "level " << r.level << '\n';
  o << "seed " << r.seed << '\n';
  o << "clock " << r.clockMs << '\n';
  o << "levelfile " << HashText(r.levelFileHash) << '\n';
  o << "unlocked";
  for (const int k : r.unlocked) o << ' ' << k;
  o << '\n';
  // These lines appear only when there are seats, and ReplayVersionNeeded then gives at least 2,
  // which the reader requires before it accepts the block.
  if (r.Network()) {
    o << "network";
    for (const int side : r.seatSides) o << ' ' << side;
    o << "\ncomputers";
    for (const auto& [side, mode] : r.computers) o << ' ' << side << '=' << mode;
    o << "\nlimit " << r.tickLimit << '\n';
    o << "viewer " << r.viewer << '\n';
    // The reader expects this line exactly when the level is 0, so both sides must keep the same
    // condition.
    if (r.level == 0) o << "planets " << r.planets << '\n';
  }
  o << "commands " << r.commands.size() << '\n';
  // The commands are written in the order they are stored. They must already be sorted by tick,
  // since ParseReplay refuses a tick lower than the one before it.
  for (const TReplayCommand& c : r.commands) {
    o << c.tick << ' ';
    if (r.Network()) o << c.side << ' ';
    o << ReplayVerbName(c.verb);
    for (int i = 0; i < ReplayVerbArgs(c.verb); ++i) o << ' ' << c.args[static_cast<size_t>(i)];
    o << '\n';
  }
  o << "end " << r.endTick << ' ' << ReplayOutcomeName(r.outcome) << ' ' << HashText(r.finalHash) << '\n';
  return o.str();
}

bool ParseReplay(std::string_view text, TReplay& out, std::string& error) {
  out = TReplay{};
  if (static_cast<long long>(text.size()) > kReplayMaxBytes) {
    error = "the replay is larger than " + std::to_string(kReplayMaxBytes / (1024 * 1024)) + " MB";
    return false;
  }
  TLineReader in(text);
  std::vector<std::string_view> w;
  // Always gives false, so that a check can report and leave in one statement. The line named is
  // the last one read.
  auto fail = [&](const std::string& what) {
    error = "replay line " + std::to_string(in.Number()) + ": " + what;
    return false;
  };
  // One header line: its key and the count of words that must follow.
  auto header = [&](const char* key, size_t values) {
    if (!in.Next(w)) {
      error = std::string("the replay ends before its '") + key + "' line";
      return false;
    }
    // A blank line is refused here as well; only after the end line are blank lines passed over.
    if (w.empty() || w[0] != key) return fail(std::string("'") + key + "' expected");
    // SIZE_MAX stands for any number of values, none included, as in the lists of upgrades and
    // computers.
    if (values != SIZE_MAX && w.size() != values + 1) return fail(std::string("'") + key + "' has the wrong number of values");
    return true;
  };
  long long v = 0;

  if (!in.Next(w) || w.empty() || w[0] != kReplayMagic) {
    error = "not a replay file (no '" + std::string(kReplayMagic) + "' at its start)";
    return false;
  }
  if (w.size() != 2 || !ToLong(w[1], 1, 1000000, v)) return fail("bad format version");
  if (v > kReplayVersion)
    return fail("format version " + std::to_string(v) + " is newer than this game reads (" +
                std::to_string(kReplayVersion) + ")");
  out.version = static_cast<int>(v);

  if (!header("game", 1)) return false;
  out.gameVersion = std::string(w[1].substr(0, 64));
  if (!header("level", 1)) return false;
  // Level 0, a generated map, only in a network battle (checked below).
  if (!ToLong(w[1], out.version >= 2 ? 0 : 1, kReplayLevels, v))
    return fail("level " + Quote(w[1]) + " is not 1.." + std::to_string(kReplayLevels));
  out.level = static_cast<int>(v);
  // Kept because a level 0 can be judged only after later lines are read, when the reader's own
  // line number has moved on.
  const int levelLine = in.Number();
  if (!header("seed", 1)) return false;
  if (!ToLong(w[1], 0, INT64_MAX, v)) return fail("bad seed " + Quote(w[1]));
  out.seed = static_cast<std::uint64_t>(v);
  if (!header("clock", 1)) return false;
  // Up to the year 9999.
  if (!ToLong(w[1], 0, 250000000000000LL, v)) return fail("bad clock " + Quote(w[1]));
  out.clockMs = v;
  if (!header("levelfile", 1)) return false;
  if (!ToHash(w[1], out.levelFileHash)) return fail("bad level file hash " + Quote(w[1]));
  if (!header("unlocked", SIZE_MAX)) return false;
  if (static_cast<long long>(w.size()) - 1 > kReplayMaxUnlocked) return fail("too many unlocked upgrades");
  for (size_t i = 1; i < w.size(); ++i) {
    if (!ToLong(w[i], 1, kReplayUpgradeKinds, v))
      return fail("unlocked upgrade kind " + Quote(w[i]) + " is not 1.." + std::to_string(kReplayUpgradeKinds));
    out.unlocked.push_back(static_cast<int>(v));
  }
  // The next line: a network battle's block, or the commands.
  if (!in.Next(w)) {
    error = "the replay ends before its 'commands' line";
    return false;
  }
  // A version 1 file with this line falls through to the check for 'commands' and is refused
  // there.
  if (out.version >= 2 && !w.empty() && w[0] == "network") {
    if (w.size() < 3 || w.size() > 1 + static_cast<size_t>(kReplayMaxSeats))
      return fail("'network' names 2.." + std::to_string(kReplayMaxSeats) + " sides");
    // One bit for each side already named, shared by seats and computers so that no side is both.
    // After "network 1 2" the bits make 6; "3=5" adds 8 and gives 14, while "2=5" meets a set bit
    // and is refused. Sides reach 11, well within 32 bits.
    std::uint32_t taken = 0;
    for (size_t i = 1; i < w.size(); ++i) {
      if (!ToLong(w[i], 1, kReplayMaxSide, v)) return fail("player side " + Quote(w[i]) + " is not 1.." + std::to_string(kReplayMaxSide));
      if (taken & (1u << v)) return fail("side " + std::to_string(v) + " is named twice");
      taken |= 1u << v;
      out.seatSides.push_back(static_cast<int>(v));
    }
    if (!header("computers", SIZE_MAX)) return false;
    for (size_t i = 1; i < w.size(); ++i) {
      // For "3=5" eq is 1: the side is the text before it and the mode the text after it. A word
      // without '=' is refused before it is cut.
      const size_t eq = w[i].find('=');
      long long mode = 0;
      if (eq == std::string_view::npos || !ToLong(w[i].substr(0, eq), 1, kReplayMaxSide, v) ||
          !ToLong(w[i].substr(eq + 1), 0, kReplayMaxAiMode, mode))
        return fail("computer " + Quote(w[i]) + " is not SIDE=MODE with SIDE 1.." + std::to_string(kReplayMaxSide) +
                    " and MODE 0.." + std::to_string(kReplayMaxAiMode));
      if (taken & (1u << v)) return fail("side " + std::to_string(v) + " is named twice");
      taken |= 1u << v;
      out.computers.emplace_back(static_cast<int>(v), static_cast<int>(mode));
    }
    if (!header("limit", 1)) return false;
    if (!ToLong(w[1], 0, kReplayMaxTick, out.tickLimit)) return fail("bad limit " + Quote(w[1]));
    if (!header("viewer", 1)) return false;
    if (!ToLong(w[1], 0, kReplayMaxSide, v)) return fail("viewer " + Quote(w[1]) + " is not a side 0.." + std::to_string(kReplayMaxSide));
    out.viewer = static_cast<int>(v);
    if (out.level == 0) {
      if (!header("planets", 1)) return false;
      if (!ToLong(w[1], 2, kReplayPlanetSlots - 1, v)) return fail("planets " + Quote(w[1]) + " is not 2.." + std::to_string(kReplayPlanetSlots - 1));
      out.planets = static_cast<int>(v);
    }
    // Reads on to the 'commands' line, so that w holds it whether or not there was a network
    // block.
    if (!in.Next(w)) {
      error = "the replay ends before its 'commands' line";
      return false;
    }
  } else if (out.level == 0) {
    error = "replay line " + std::to_string(levelLine) + ": level '0' (a generated map) is only a network battle's";
    return false;
  }
  if (w.empty() || w[0] != "commands") return fail("'commands' expected");
  if (w.size() != 2) return fail("'commands' has the wrong number of values");
  long long count = 0;
  if (!ToLong(w[1], 0, kReplayMaxCommands, count))
    return fail("command count " + Quote(w[1]) + " is not 0.." + std::to_string(kReplayMaxCommands));
  // Each command takes at least four bytes ("0 x\n"): a count the text
  // cannot hold is refused before anything is reserved.
  if (count > static_cast<long long>(text.size()) / 4) return fail("the replay is too short for " + std::to_string(count) + " commands");
  // Reserved only now that the count has been checked against both the limit and the length of the
  // text.
  out.commands.reserve(static_cast<size_t>(count));
  out.firstCommandLine = in.Number() + 1;

  long long lastTick = 0;
  for (long long n = 0; n < count; ++n) {
    if (!in.Next(w)) {
      error = "the replay is truncated: " + std::to_string(n) + " of " + std::to_string(count) + " commands";
      return false;
    }
    // In a network battle each command names its side after the tick.
    const size_t at = out.Network() ? 2 : 1;
    // `at` is the index of the verb, so at + 1 words are the least a command can have; this makes
    // w[0], w[1] and w[at] safe to read below.
    if (w.size() < at + 1) return fail(out.Network() ? "a command needs a tick, a side and a verb" : "a command needs a tick and a verb");
    TReplayCommand c;
    if (!ToLong(w[0], 0, kReplayMaxTick, c.tick)) return fail("bad tick " + Quote(w[0]));
    // Equal ticks are allowed: several commands may act before the same tick, in the order of
    // their lines.
    if (c.tick < lastTick) return fail("tick " + std::to_string(c.tick) + " comes after tick " + std::to_string(lastTick));
    lastTick = c.tick;
    if (out.Network()) {
      if (!ToLong(w[1], 1, kReplayMaxSide, v)) return fail("side " + Quote(w[1]) + " is not 1.." + std::to_string(kReplayMaxSide));
      c.side = static_cast<int>(v);
    }
    // The name is looked up by a walk through the table; the match points into kVerbs itself, so
    // nothing is copied.
    const TVerbRow* row = nullptr;
    for (const TVerbRow& r : kVerbs)
      if (w[at] == r.name) row = &r;
    if (!row) return fail("unknown command " + Quote(w[at]));
    // Measured against the version the file states, not the newest one known, so a version 1 file
    // with `sendpart` is refused.
    if (row->since > out.version)
      return fail(std::string("'") + row->name + "' needs format version " + std::to_string(row->since) +
                  ", the file says " + std::to_string(out.version));
    if (ReplayServerVerb(row->verb) && !out.Network()) return fail(std::string("'") + row->name + "' belongs to network battles");
    c.verb = row->verb;
    // In a network battle "120 1 send 4 7" has the verb at index 2 and two arguments, so 2 + 1 + 2
    // = 5 words. With one player "120 send 4 7" has 4.
    if (w.size() != at + 1 + static_cast<size_t>(row->args))
      return fail(std::string("'") + row->name + "' takes " + std::to_string(row->args) + " values");
    // Arguments beyond the verb's own stay 0 from the command's start values, as ReplayArgsInRange
    // demands.
    for (int i = 0; i < row->args; ++i) {
      const auto k = static_cast<size_t>(i);
      if (!ToLong(w[at + 1 + k], row->lo[k], row->hi[k], v))
        return fail(std::string("'") + row->name + "' value " + Quote(w[at + 1 + k]) + " is out of range " +
                    std::to_string(row->lo[k]) + ".." + std::to_string(row->hi[k]));
      c.args[k] = static_cast<int>(v);
    }
    out.commands.push_back(c);
  }

  if (!header("end", 3)) return false;
  if (!ToLong(w[1], 0, kReplayMaxTick, out.endTick)) return fail("bad end tick " + Quote(w[1]));
  // The end may share the last command's tick but not come before it. Without commands lastTick is
  // 0 and any end tick in range passes.
  if (out.endTick < lastTick) return fail("the end tick comes before the last command");
  bool known = false;
  for (int i = 0; i < 3; ++i)
    if (w[2] == kOutcomeNames[i]) {
      out.outcome = static_cast<TReplayOutcome>(i);
      known = true;
    }
  if (!known) return fail("unknown outcome " + Quote(w[2]));
  if (!ToHash(w[3], out.finalHash)) return fail("bad final hash " + Quote(w[3]));
  while (in.Next(w))
    if (!w.empty()) return fail("text after the end line");
  return true;
}

// Messages from here begin with the path, to which ParseReplay's own message with its line number
// is added.
bool ReadReplayFile(const std::string& path, TReplay& out, std::string& error) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = path + ": " + ec.message();
    return false;
  }
  // Asked of the file system first, so that a huge file is refused without being read into memory.
  if (static_cast<long long>(size) > kReplayMaxBytes) {
    error = path + ": larger than " + std::to_string(kReplayMaxBytes / (1024 * 1024)) + " MB, not a replay";
    return false;
  }
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (!ParseReplay(text, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

namespace {
// "lvl007_20261215_135326.replay" or with a suffix "_2": the level and the
// stamp; false for any other name.
bool ParseReplayName(const std::string& name, int& level, std::string& stamp) {
  constexpr std::string_view ext = ".replay";
  if (name.size() < 3 + 3 + 1 + 15 + ext.size() || name.compare(0, 3, "lvl") != 0 ||
      name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
    return false;
  long long v = 0;
  // Level 000: a network battle on a generated map.
  if (!ToLong(std::string_view(name).substr(3, 3), 0, kReplayLevels, v) || name[6] != '_') return false;
  // What lies between "lvl007_" and ".replay". The length check above ensures at least 15
  // characters when the name has no suffix, enough for the date, '_' and the time.
  stamp = name.substr(7, name.size() - 7 - ext.size());
  if (stamp.size() < 15 || stamp[8] != '_') return false;
  for (size_t i = 0; i < 15; ++i)
    if (i != 8 && (stamp[i] < '0' || stamp[i] > '9')) return false;
  if (stamp.size() > 15) {
    long long k = 0;
    if (stamp[15] != '_' || !ToLong(std::string_view(stamp).substr(16), 2, 1000000, k)) return false;
    // Suffixes sort by number, not by text: pad them.
    char padded[16];
    // "_2" becomes "_0000002" and "_10" becomes "_0000010". As plain text "_2" would sort after
    // "_10". Seven digits hold the highest suffix allowed, 1000000.
    std::snprintf(padded, sizeof padded, "_%07lld", k);
    stamp = stamp.substr(0, 15) + padded;
  }
  level = static_cast<int>(v);
  return true;
}
}  // namespace

std::string NewReplayPath(const std::string& dir, int level, double when) {
  const TDateParts d = DecodeDateTime(when);
  char base[64];
  std::snprintf(base, sizeof base, "lvl%03d_%04d%02d%02d_%02d%02d%02d", level, d.year, d.month, d.day, d.hour,
                d.minute, d.second);
  const std::filesystem::path folder(dir);
  std::string name = std::string(base) + ".replay";
  // The plain name counts as the first, so suffixes start at 2, the lowest that ParseReplayName
  // accepts.
  for (int k = 2; std::filesystem::exists(folder / name) && k < 1000000; ++k)
    name = std::string(base) + "_" + std::to_string(k) + ".replay";
  return (folder / name).string();
}

std::vector<TReplayListing> ListReplays(const std::string& dir, int level) {
  std::vector<TReplayListing> list;
  std::error_code ec;
  // Errors go to ec instead of being thrown, so a directory that does not exist gives an empty
  // list.
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    TReplayListing l;
    if (!ParseReplayName(it->path().filename().string(), l.level, l.stamp)) continue;
    if (level != 0 && l.level != level) continue;
    l.path = it->path().string();
    list.push_back(l);
  }
  std::sort(list.begin(), list.end(), [](const TReplayListing& a, const TReplayListing& b) {
    // A stamp without a suffix is the beginning of the suffixed ones and compares lower, so "_2"
    // is listed as newer than the plain name of the same second. Equal stamps, as of two levels,
    // are ordered by path to keep the result the same each time.
    return a.stamp != b.stamp ? a.stamp > b.stamp : a.path > b.path;
  });
  return list;
}

void PruneReplays(const std::string& dir, int keep) {
  const auto list = ListReplays(dir);
  std::error_code ec;
  // The list is newest first, so removal starts at index `keep`; with 20 files kept, the 21st is
  // the first to go. Zero or a negative number removes every replay listed. A file that cannot be
  // removed is passed over.
  for (size_t i = static_cast<size_t>(std::max(keep, 0)); i < list.size(); ++i) std::filesystem::remove(list[i].path, ec);
}

std::uint64_t HashFileBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return 0;
  TFnv64 h;
  char buf[65536];
  while (f) {
    f.read(buf, sizeof buf);
    // The last read usually falls short and ends the loop, yet its bytes still count: a file of
    // 70000 bytes gives 65536 and then 4464. So the bytes are added before the stream's state is
    // tested again.
    const auto n = f.gcount();
    if (n > 0) h.Add(reinterpret_cast<const std::uint8_t*>(buf), static_cast<size_t>(n));
  }
  return h.Value();
}
