// The replay file: what is written reads back the same, every kind of bad
// file is refused with a message that says why, and the replays folder keeps
// the newest files and nothing else of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/ReplayFile.h"

namespace {

// A replay with eighteen commands, one of each verb used here. The tests of bad files count on its
// exact layout, down to line numbers and ticks, so a command added or moved here changes what they
// must expect.
TReplay Sample() {
  TReplay r;
  r.gameVersion = "1.0";
  r.level = 7;
  // The largest number a signed 64-bit value can hold. The clock below needs more than 32 bits
  // too, so a narrower type on the way through the text would show.
  r.seed = 9223372036854775807ULL;
  r.clockMs = 3976430400123LL;
  r.levelFileHash = 0x9d4a57d99a529ebfULL;
  r.unlocked = {4, 13, 29};
  // Ticks may repeat, as 0 and 11 do, but not go back. A verb with fewer than three values leaves
  // the others at 0, which is how they must compare after reading.
  r.commands = {
      {0, TReplayVerb::Send, {6, 4, 0}},       {0, TReplayVerb::SendAll, {50, 0, 0}},
      {10, TReplayVerb::Buy, {6, 100, 0}},     {11, TReplayVerb::Victory, {}},
      {11, TReplayVerb::Pause, {}},            {11, TReplayVerb::Continue, {}},
      {12, TReplayVerb::Speed, {4, 0, 0}},     {13, TReplayVerb::Freeze, {}},
      {14, TReplayVerb::Ship, {3, 1, 0}},      {15, TReplayVerb::Kill, {3, 0, 0}},
      {16, TReplayVerb::Exists, {3, 0, 0}},    {17, TReplayVerb::Upgrade, {3, 71, 0}},
      {18, TReplayVerb::Radius, {3, 10, 0}},   {19, TReplayVerb::Side, {3, 9, 0}},
      {20, TReplayVerb::Planets, {30, 0, 0}},  {21, TReplayVerb::LifeFactor, {9, 0, 0}},
      {22, TReplayVerb::PlanetMenu, {56, -1, 0}}, {23, TReplayVerb::Move, {3, -50, 50}},
  };
  r.endTick = 602;
  r.outcome = TReplayOutcome::Won;
  r.finalHash = 0x2227a082349e19a9ULL;
  return r;
}

// Compares field by field, so a failure names the field that was lost.
void ExpectSame(const TReplay& a, const TReplay& b) {
  EXPECT_EQ(a.version, b.version);
  EXPECT_EQ(a.gameVersion, b.gameVersion);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.clockMs, b.clockMs);
  EXPECT_EQ(a.levelFileHash, b.levelFileHash);
  EXPECT_EQ(a.unlocked, b.unlocked);
  EXPECT_EQ(a.commands, b.commands);
  EXPECT_EQ(a.endTick, b.endTick);
  EXPECT_EQ(a.outcome, b.outcome);
  EXPECT_EQ(a.finalHash, b.finalHash);
}

// The sample's text with one line (0-based) replaced, or removed when
// `with` is null.
std::string WithLine(size_t index, const char* with) {
  // Formats the sample afresh, so a case differs from a good file in just the one line it names.
  const std::string text = FormatReplay(Sample());
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find('\n', pos);
    // The line is kept without its line end, which is put back when the lines are joined. The loop
    // relies on the text ending with a line end.
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i == index) {
      // With null nothing is added, so the lines after the removed one move up by one.
      if (with) out += std::string(with) + "\n";
    } else {
      out += lines[i] + "\n";
    }
  }
  return out;
}

// A folder that lasts as long as the object, so it is removed even when an ASSERT leaves the test
// early.
class TTempDir {
 public:
  TTempDir() {
    char pattern[] = "/tmp/zemtar_replaysXXXXXX";
    path = mkdtemp(pattern);
  }
  ~TTempDir() {
    // The error goes into a variable because a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

// The stream is a temporary, closed at the end of the statement, so the file is on disk on return.
// One letter is enough, since the folder listing goes by file names.
void Touch(const std::filesystem::path& p, const std::string& text = "x") { std::ofstream(p) << text; }

}  // namespace

TEST(ReplayFile, EveryCommandReadsBackAsWritten) {
  const TReplay sample = Sample();
  const std::string text = FormatReplay(sample);
  TReplay back;
  std::string error;
  ASSERT_TRUE(ParseReplay(text, back, error)) << error;
  ExpectSame(back, sample);
  // Formatting the parsed replay again must give the same text, which also covers anything the
  // comparison by fields leaves out.
  EXPECT_EQ(FormatReplay(back), text);
  // Windows line ends and an empty unlocked list read too.
  TReplay bare = sample;
  bare.unlocked.clear();
  bare.commands.clear();
  std::string crlf;
  // Turns each line end into a carriage return and a line end.
  for (const char c : FormatReplay(bare)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  ASSERT_TRUE(ParseReplay(crlf, back, error)) << error;
  // The object still held the eighteen commands of the first parse, so this also shows that
  // parsing replaces old lists instead of adding to them.
  ExpectSame(back, bare);
}

TEST(ReplayFile, BadFilesAreRefusedWithTheReason) {
  // Lines of the sample: 0 magic, 1 game, 2 level, 3 seed, 4 clock,
  // 5 levelfile, 6 unlocked, 7 commands, 8..25 the commands, 26 end.
  struct TCase {
    std::string name;
    std::string text;
    // A piece of the expected message, so the rest of the wording may change.
    std::string says;
  };
  const std::vector<TCase> cases = {
      {"empty", "", "not a replay"},
      {"another file", "RIFF....WAVEfmt ", "not a replay"},
      {"wrong magic", WithLine(0, "zemtar-save 1"), "not a replay"},
      {"newer version", WithLine(0, ("zemtar-replay " + std::to_string(kReplayVersion + 1)).c_str()), "newer"},
      {"bad version", WithLine(0, "zemtar-replay x"), "line 1: bad format version"},
      {"header cut", "zemtar-replay 1\ngame 1.0\n", "ends before its 'level'"},
      {"header out of order", WithLine(2, "seed 1"), "line 3: 'level' expected"},
      {"level 0", WithLine(2, "level 0"), "line 3: level '0'"},
      {"level 112", WithLine(2, "level 112"), "line 3: level '112'"},
      {"negative seed", WithLine(3, "seed -1"), "line 4: bad seed"},
      {"short hash", WithLine(5, "levelfile 9d4a"), "line 6: bad level file hash"},
      {"unlocked kind 0", WithLine(6, "unlocked 4 0"), "line 7: unlocked upgrade kind '0'"},
      {"absurd count", WithLine(7, "commands 99999999999"), "line 8: command count"},
      {"count the file cannot hold", WithLine(7, "commands 1000000"), "too short for 1000000"},
      {"commands cut", FormatReplay(Sample()).substr(0, FormatReplay(Sample()).find("12 speed")), "truncated: 6 of 18"},
      {"planet 51", WithLine(8, "0 send 6 51"), "line 9: 'send' value '51' is out of range 0..50"},
      {"planet -1", WithLine(8, "0 send -1 4"), "line 9: 'send' value '-1'"},
      {"kind 101", WithLine(10, "10 buy 6 101"), "line 11: 'buy' value '101' is out of range 1..100"},
      {"kind 0", WithLine(10, "10 buy 6 0"), "line 11: 'buy' value '0'"},
      {"ticks out of order", WithLine(11, "5 victory"), "line 12: tick 5 comes after tick 10"},
      {"tick absurd", WithLine(8, "999999999999 send 6 4"), "line 9: bad tick"},
      {"unknown command", WithLine(8, "0 launch 6 4"), "line 9: unknown command 'launch'"},
      {"too few values", WithLine(8, "0 send 6"), "line 9: 'send' takes 2 values"},
      {"too many values", WithLine(11, "11 victory 1"), "line 12: 'victory' takes 0 values"},
      {"no end", WithLine(26, nullptr), "ends before its 'end'"},
      {"end before the last command", WithLine(26, "end 3 won 2227a082349e19a9"), "end tick comes before"},
      {"unknown outcome", WithLine(26, "end 602 draw 2227a082349e19a9"), "unknown outcome 'draw'"},
      {"bad end hash", WithLine(26, "end 602 won zz27a082349e19a9"), "bad final hash"},
      {"text after the end", FormatReplay(Sample()) + "0 send 6 4\n", "line 28: text after the end line"},
  };
  for (const TCase& c : cases) {
    TReplay out;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, out, error)) << c.name;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
  }
}

TEST(ReplayFile, EveryCutOfAFileIsRefusedAndNoneCrashes) {
  const std::string text = FormatReplay(Sample());
  // Only the last line end may go: any shorter cut loses part of the end.
  for (size_t n = 0; n + 1 < text.size(); ++n) {
    TReplay out;
    std::string error;
    // The longest cut tried loses the line end and the last digit of the final hash. Fifteen
    // digits are refused where sixteen are needed, so a shortened hash does not pass as another
    // number.
    EXPECT_FALSE(ParseReplay(std::string_view(text).substr(0, n), out, error)) << n;
    EXPECT_FALSE(error.empty()) << n;
  }
  // Each byte in turn made a zero, a space or a digit: read or refused,
  // never a crash (the sanitizers watch).
  for (size_t i = 0; i < text.size(); ++i) {
    for (const char c : {'\0', ' ', '9', '-'}) {
      std::string bent = text;
      bent[i] = c;
      TReplay out;
      std::string error;
      // Some changes still give a good replay, such as another digit in the seed, so success is
      // accepted without looking. A refusal must come with a message.
      if (!ParseReplay(bent, out, error)) {
        EXPECT_FALSE(error.empty());
      }
    }
  }
}

TEST(ReplayFile, FilesAreWrittenWholeOrNotAtAll) {
  TTempDir dir;
  const auto path = (dir.path / "lvl001_20261215_135326.replay").string();
  std::string error;
  ASSERT_TRUE(WriteFileDurably(path, FormatReplay(Sample()), error)) << error;
  TReplay back;
  ASSERT_TRUE(ReadReplayFile(path, back, error)) << error;
  ExpectSame(back, Sample());
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  // The temporary file cannot be made: the old file stays as it was.
  std::filesystem::create_directory(path + ".tmp");
  // This text is no complete replay, so if it had reached the real file, the read below would
  // fail.
  EXPECT_FALSE(WriteFileDurably(path, "zemtar-replay 1\n", error));
  EXPECT_NE(error.find(".tmp"), std::string::npos) << error;
  ASSERT_TRUE(ReadReplayFile(path, back, error)) << error;
  ExpectSame(back, Sample());
  // Clears the way for the temporary file, or the next write would fail for the same reason as
  // this one.
  std::filesystem::remove(path + ".tmp");
  // A disk that fills half way: the same, with the disk's reason.
  SimulateFullDisk(10);
  EXPECT_FALSE(WriteFileDurably(path, FormatReplay(Sample()) + "# longer\n", error));
  // Switched off before the checks, because the limit would also hit later writes. The error text
  // was stored by the failed call and still gives the disk's reason.
  SimulateFullDisk(-1);
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
  ASSERT_TRUE(ReadReplayFile(path, back, error)) << error;
  ExpectSame(back, Sample());
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  // No folder: a message, nothing written.
  EXPECT_FALSE(WriteFileDurably((dir.path / "none" / "x.replay").string(), "x", error));
  // Unlike the settings and the losses, an absent replay is an error, and the message names the
  // file.
  EXPECT_FALSE(ReadReplayFile((dir.path / "none.replay").string(), back, error));
  EXPECT_NE(error.find("none.replay"), std::string::npos);
}

TEST(ReplayFile, TheFolderKeepsTheNewestAndOnlyItsOwnFiles) {
  TTempDir dir;
  // A count of days whose fraction is the time of day, so .5 is noon.
  const double when = 46371.5;  // 2026-12-15 12:00:00
  const std::string first = NewReplayPath(dir.path.string(), 7, when);
  EXPECT_EQ(std::filesystem::path(first).filename(), "lvl007_20261215_120000.replay");
  // The file must exist before the next name is asked for: it is the name already taken on disk
  // that brings the suffix _2.
  Touch(first);
  const std::string second = NewReplayPath(dir.path.string(), 7, when);
  EXPECT_EQ(std::filesystem::path(second).filename(), "lvl007_20261215_120000_2.replay");
  // 24 replays over three levels, one second apart, and files that are not
  // replays.
  std::filesystem::remove(first);
  // Levels go round 1, 2, 3 while the time moves on by one second, which is 1/86400 of a day.
  // Level 2 therefore gets seconds 1, 4 and so on up to 22: eight files, listed newest first.
  for (int i = 0; i < 24; ++i) Touch(NewReplayPath(dir.path.string(), 1 + i % 3, when + i / 86400.0));
  Touch(dir.path / "notes.txt");
  Touch(dir.path / "lvl999_20261215_120000.replay");
  // The date has seven digits instead of eight, and the name above has a level beyond 111. Neither
  // counts as a replay, so they are not listed and pruning leaves them alone.
  Touch(dir.path / "lvl001_2026121_120000.replay");
  const auto level2 = ListReplays(dir.path.string(), 2);
  ASSERT_EQ(level2.size(), 8u);
  EXPECT_EQ(std::filesystem::path(level2.front().path).filename(), "lvl002_20261215_120022.replay");
  EXPECT_EQ(std::filesystem::path(level2.back().path).filename(), "lvl002_20261215_120001.replay");
  PruneReplays(dir.path.string(), kReplaysKept);
  const auto all = ListReplays(dir.path.string());
  ASSERT_EQ(all.size(), 20u);
  // Of 24 replays the four oldest go, seconds 0 to 3, whatever their level. The oldest one left is
  // second 4, which belongs to level 1 + 4 % 3 = 2.
  EXPECT_EQ(std::filesystem::path(all.back().path).filename(), "lvl002_20261215_120004.replay");
  EXPECT_TRUE(std::filesystem::exists(dir.path / "notes.txt"));
  EXPECT_TRUE(std::filesystem::exists(dir.path / "lvl999_20261215_120000.replay"));
  EXPECT_TRUE(std::filesystem::exists(dir.path / "lvl001_2026121_120000.replay"));
  // Suffixes order by number: _10 is newer than _9.
  TTempDir same;
  // Eleven names for one moment: the first has no suffix and the rest run from _2 to _11. Sorted
  // as text, _11 would come before _2 and the newest file would not be in front.
  for (int i = 0; i < 11; ++i) Touch(NewReplayPath(same.path.string(), 5, when));
  EXPECT_EQ(std::filesystem::path(ListReplays(same.path.string()).front().path).filename(),
            "lvl005_20261215_120000_11.replay");
}
