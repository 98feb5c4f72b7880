#pragma once
// Replay files: what the player did in one battle, as text, one command a
// line, each with the world tick before which it acts. With the battle's
// start (level, seed, game clock, the upgrades the campaign had unlocked)
// they give the same battle again, tick for tick. The layout is described in
// docs/REPLAYS.md. This unit only reads, writes and lists the files; the
// level controller records and plays them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Replays are written with WriteFileDurably.
#include "platform/runtime/DurableFile.h"

constexpr const char* kReplayMagic = "zemtar-replay";
// The newest format version this game reads and writes; files of a newer
// version are refused. Version 2 adds `sendpart` and the battles of several
// players (network battles: their seats, computer opponents, each command's
// side, generated maps). A file is written in the oldest version that holds
// it, so that a battle without those stays readable by older games.
constexpr int kReplayVersion = 2;
// Where replays are kept (under the working directory), and how many.
constexpr const char* kReplayDir = "replays";
constexpr int kReplaysKept = 20;

// Ranges the reader checks before anything is played: planet slots, upgrade
// kinds, star-map levels (the level controller asserts they match its own).
constexpr int kReplayPlanetSlots = 51;
constexpr int kReplayUpgradeKinds = 100;
constexpr int kReplayLevels = 111;
// Absurd sizes are refused rather than read.
constexpr long long kReplayMaxTick = 100000000;
constexpr long long kReplayMaxCommands = 2000000;
constexpr long long kReplayMaxUnlocked = 2001;
constexpr long long kReplayMaxBytes = 64LL * 1024 * 1024;
// Sides and computer opponents' modes of a network battle.
constexpr int kReplayMaxSide = 11;
constexpr int kReplayMaxAiMode = 19;
constexpr int kReplayMaxSeats = 4;

// Every command a replay holds. New commands are added at the end of this
// list and of the verb table in ReplayFile.cpp (name, argument ranges).
enum class TReplayVerb : int {
  Send,        // left drag: from, to (the player's ships with fuel, in range)
  SendAll,     // right drag: from, to (every ship at the planet)
  Buy,         // the upgrade arc: planet, kind
  Victory,     // the victory button
  Pause,       // pause (nothing of the battle changes while paused)
  Continue,    // pause ended
  Speed,       // world ticks per frame from now on
  Freeze,      // designer: the victory conditions frozen or thawed
  Ship,        // designer: a new ship at planet; for the player (1) or the owner (0)
  Kill,        // designer: the ships at a planet dismantled
  Exists,      // designer: a planet switched on or off
  Upgrade,     // designer: an upgrade of kind made at planet, unpaid (bosses, poison)
  Radius,      // designer: a planet's jump attribute set
  Side,        // designer: a planet given to a side
  Planets,     // designer: the field regenerated with a number of planets
  LifeFactor,  // designer: a digit of the enemy life factor prompt
  PlanetMenu,  // designer: a command of the planet parameter menu, planet (-1 none)
  Move,        // designer: a planet moved by dx, dy world units
  SendPart,    // a part of the player's ships: from, to, percent (version 2)
  Computer,    // network: the computer takes over the side, in a mode
  Human,       // network: the side's player takes it back
};
// How many verbs there are (the last one's number + 1).
constexpr int kReplayVerbCount = static_cast<int>(TReplayVerb::Human) + 1;

struct TReplayCommand {
  long long tick = 0;
  TReplayVerb verb = TReplayVerb::Pause;
  std::array<int, 3> args{};
  // The side that gives it in a battle of several players; 0 in a battle
  // of one player, whose commands are all the player's.
  int side = 0;
  bool operator==(const TReplayCommand&) const = default;
};

// The verb's name in the file and its number of arguments.
std::string_view ReplayVerbName(TReplayVerb verb);
int ReplayVerbArgs(TReplayVerb verb);
// The format version that brought the verb.
int ReplayVerbVersion(TReplayVerb verb);

// The verb of a number (a network message's), false when there is none.
bool ReplayVerbOf(int number, TReplayVerb& verb);
// Whether the command's values lie in its verb's ranges; `why` says which
// does not.
bool ReplayArgsInRange(const TReplayCommand& command, std::string& why);
// Verbs that only a network battle's server gives (the computer taking a
// side over, the player taking it back).
bool ReplayServerVerb(TReplayVerb verb);

enum class TReplayOutcome : int { Won, Lost, Left };
std::string_view ReplayOutcomeName(TReplayOutcome outcome);

struct TReplay {
  // The format version of the file it was read from (a replay is written
  // in the oldest version that holds it, whatever this says).
  int version = 1;
  std::string gameVersion;
  int level = 1;  // 1..111, the number shown on the star map
  std::uint64_t seed = 0;
  long long clockMs = 0;  // the game clock at the start, in ms since the date-time epoch
  std::uint64_t levelFileHash = 0;
  std::vector<int> unlocked;  // upgrade kinds the campaign had unlocked, in order
  // A battle of several players (a network battle); none in a battle of
  // one player. Their sides, in seat order; the computer opponents at the
  // start (side, mode); its length in ticks (0: until one side is left);
  // the side of the player whose game wrote the file; for a generated map
  // (level 0) its planets.
  std::vector<int> seatSides;
  std::vector<std::pair<int, int>> computers;
  long long tickLimit = 0;
  int viewer = 0;
  int planets = 0;
  bool Network() const { return !seatSides.empty(); }
  std::vector<TReplayCommand> commands;
  // The line of the first command in the file it was read from, for
  // messages about a command (0: not read from a file).
  int firstCommandLine = 0;
  // How it ended: at which tick, how, and the hash of the battle then.
  long long endTick = 0;
  TReplayOutcome outcome = TReplayOutcome::Left;
  std::uint64_t finalHash = 0;
};

// The oldest format version that holds every command of a replay.
int ReplayVersionNeeded(const TReplay& replay);
// The text of a replay, in the version ReplayVersionNeeded gives.
std::string FormatReplay(const TReplay& replay);
// Reads a replay from text. On any fault returns false with a message that
// says what and where (a line number); `out` is then unspecified.
bool ParseReplay(std::string_view text, TReplay& out, std::string& error);
bool ReadReplayFile(const std::string& path, TReplay& out, std::string& error);


// "replays/lvl007_20261215_135326.replay" for level 7 at that date-time;
// the first name not yet taken (a suffix _2, _3, ... within one second).
std::string NewReplayPath(const std::string& dir, int level, double when);
struct TReplayListing {
  std::string path;
  int level = 0;
  std::string stamp;  // "20261215_135326" and its suffix: orders by date
};
// The replay files of a directory (only names this game writes), newest
// first; level 0 lists every level.
std::vector<TReplayListing> ListReplays(const std::string& dir, int level = 0);
// Removes all but the newest `keep` replay files; other files are left.
void PruneReplays(const std::string& dir, int keep);
// FNV-1a hash of a file's bytes, 0 when it cannot be read.
std::uint64_t HashFileBytes(const std::string& path);
