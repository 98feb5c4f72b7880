#pragma once
// The messages of a network battle between the server and the players'
// games, and their bytes on the wire. Every message is a header and a
// payload, all integers little-endian, laid out field by field (never a
// struct copied to the wire):
//
//   offset 0  u8   'Z'
//          1  u8   'N'
//          2  u16  protocol version (kNetProtocolVersion)
//          4  u8   kind (TNetKind)
//          5  u8   0 (reserved)
//          6  u16  payload length in bytes (the rest of the packet)
//
// The decoder checks the magic, the version, the kind, the length against
// the packet and against kNetMaxMessageBytes, every count against its bound
// and against the bytes left, every string for length and UTF-8, and that
// nothing follows the last field. It never reserves more than the packet
// could hold. The header and the Hello and Refused messages keep their
// layout in every version of the protocol, so that two versions can still
// tell each other which they are. docs/NETWORK.md describes every message.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

constexpr std::uint16_t kNetProtocolVersion = 1;
constexpr std::size_t kNetHeaderBytes = 8;
// No message is larger; a larger packet is damaged or hostile.
constexpr std::size_t kNetMaxMessageBytes = 16384;

// Bounds of what a message may carry.
constexpr int kNetMaxSeats = 4;
constexpr int kNetMinSeats = 2;
constexpr std::size_t kNetMaxNameBytes = 32;
constexpr std::size_t kNetMaxVersionBytes = 32;
constexpr std::size_t kNetMaxTextBytes = 240;
constexpr std::size_t kNetMaxTickOrders = 64;
constexpr std::size_t kNetMaxHistoryOrders = 600;
constexpr std::size_t kNetMaxComputers = 12;
constexpr std::size_t kNetMaxUnlocked = 100;
constexpr std::size_t kNetMaxDesyncEntries = kNetMaxSeats;
// Sides of a battle: 0 neutral, 1..11 the rest.
constexpr int kNetMaxSide = 11;
// "No side" and "no seat" on the wire.
constexpr std::uint8_t kNetNone = 255;

enum class TNetKind : std::uint8_t {
  // From a player's game to the server.
  Hello = 1,
  LevelCheck = 2,
  StartRequest = 3,
  Command = 4,
  Hash = 5,
  Progress = 6,
  Ended = 7,
  Leave = 8,
  Ping = 9,
  Pong = 10,
  // From the server to the games.
  Welcome = 32,
  Refused = 33,
  Lobby = 34,
  Start = 35,
  Tick = 36,
  Dropped = 37,
  Waiting = 38,
  Desync = 39,
  History = 40,
  Finished = 41,
  Notice = 42,
};

// One command of a player to the battle, as the server orders it: the side
// it is given for, the replay verb's number and its values.
struct TNetOrder {
  std::uint8_t side = 0;
  std::uint8_t verb = 0;
  std::array<std::int32_t, 3> args{};
  bool operator==(const TNetOrder&) const = default;
};

struct TNetTimedOrder {
  std::uint32_t tick = 0;
  TNetOrder order;
  bool operator==(const TNetTimedOrder&) const = default;
};

struct TNetComputer {
  std::uint8_t side = 0;
  std::uint8_t mode = 0;
  bool operator==(const TNetComputer&) const = default;
};

// What a battle is: its map, its seats and computer opponents, its pace.
struct TNetSetup {
  // A star-map level 1..111, or 0 for a generated map of `planets` planets.
  std::uint8_t level = 0;
  std::uint8_t planets = 0;
  std::uint64_t levelFileHash = 0;
  // The side of each player seat, in seat order (2..4 seats).
  std::vector<std::uint8_t> seatSides;
  // The mode every computer opponent plays, and the sides they play from
  // the start (the seats left empty are added to these at the start).
  std::uint8_t computerMode = 0;
  std::vector<TNetComputer> computers;
  // Milliseconds per world tick at the server, and the battle's length in
  // ticks (0: until one side is left).
  std::uint16_t tickMs = 50;
  std::uint32_t tickLimit = 0;
  // Upgrade kinds offered to every side, as a campaign would unlock them.
  std::vector<std::uint8_t> unlocked;
  bool operator==(const TNetSetup&) const = default;
};

struct TNetSeatInfo {
  enum : std::uint8_t { kEmpty = 0, kJoined = 1, kReady = 2, kPlaying = 3, kComputer = 4, kAway = 5 };
  std::uint8_t side = 0;
  std::uint8_t state = kEmpty;
  std::uint16_t rttMs = 0;
  std::string name;
  bool operator==(const TNetSeatInfo&) const = default;
};

// --- a player's game to the server ---
struct TNetHello {
  std::string gameVersion;
  std::string name;
  // A seat's token from an earlier Welcome: the player comes back to it.
  std::uint64_t rejoinToken = 0;
  // The token of the game that made the server, which leads the lobby.
  std::uint64_t ownerToken = 0;
  bool operator==(const TNetHello&) const = default;
};
struct TNetLevelCheck {
  std::uint64_t levelFileHash = 0;
  bool operator==(const TNetLevelCheck&) const = default;
};
struct TNetStartRequest {
  bool operator==(const TNetStartRequest&) const = default;
};
struct TNetCommand {
  // The world tick at which the player's game asks it to act.
  std::uint32_t tick = 0;
  std::uint8_t verb = 0;
  std::array<std::int32_t, 3> args{};
  bool operator==(const TNetCommand&) const = default;
};
struct TNetHash {
  std::uint32_t tick = 0;
  std::uint64_t hash = 0;
  bool operator==(const TNetHash&) const = default;
};
struct TNetProgress {
  std::uint32_t tick = 0;
  bool operator==(const TNetProgress&) const = default;
};
struct TNetEnded {
  std::uint32_t tick = 0;
  std::uint8_t winner = kNetNone;
  std::uint64_t hash = 0;
  bool operator==(const TNetEnded&) const = default;
};
struct TNetLeave {
  bool operator==(const TNetLeave&) const = default;
};
struct TNetPing {
  std::uint32_t stamp = 0;
  bool operator==(const TNetPing&) const = default;
};
struct TNetPong {
  std::uint32_t stamp = 0;
  bool operator==(const TNetPong&) const = default;
};

// --- the server to the games ---
struct TNetWelcome {
  std::uint8_t seat = 0;
  std::uint64_t rejoinToken = 0;
  TNetSetup setup;
  bool operator==(const TNetWelcome&) const = default;
};
struct TNetRefused {
  std::string reason;
  bool operator==(const TNetRefused&) const = default;
};
struct TNetLobby {
  std::uint8_t leader = kNetNone;
  std::vector<TNetSeatInfo> seats;
  bool operator==(const TNetLobby&) const = default;
};
struct TNetStart {
  std::uint64_t seed = 0;
  std::int64_t clockMs = 0;
  // The computer opponents the battle starts with (the setup's and the
  // empty seats').
  std::vector<TNetComputer> computers;
  bool operator==(const TNetStart&) const = default;
};
struct TNetTick {
  std::uint32_t tick = 0;
  std::vector<TNetOrder> orders;
  bool operator==(const TNetTick&) const = default;
};
struct TNetDropped {
  std::uint32_t tick = 0;
  std::uint8_t verb = 0;
  std::array<std::int32_t, 3> args{};
  std::string reason;
  bool operator==(const TNetDropped&) const = default;
};
struct TNetWaiting {
  std::uint8_t seat = kNetNone;
  bool operator==(const TNetWaiting&) const = default;
};
struct TNetDesyncEntry {
  std::uint8_t seat = 0;
  std::uint64_t hash = 0;
  bool operator==(const TNetDesyncEntry&) const = default;
};
struct TNetDesync {
  std::uint32_t tick = 0;
  std::vector<TNetDesyncEntry> hashes;
  bool operator==(const TNetDesync&) const = default;
};
// A part of the battle's orders so far, for a game that joins again: the
// orders of the ticks before `untilTick`; `last` marks the final part,
// after which every tick before `untilTick` is complete.
struct TNetHistory {
  std::uint32_t untilTick = 0;
  std::uint8_t last = 0;
  std::vector<TNetTimedOrder> orders;
  bool operator==(const TNetHistory&) const = default;
};
struct TNetFinished {
  std::uint32_t tick = 0;
  std::uint8_t winner = kNetNone;
  std::string text;
  bool operator==(const TNetFinished&) const = default;
};
struct TNetNotice {
  std::string text;
  bool operator==(const TNetNotice&) const = default;
};

using TNetMessage =
    std::variant<TNetHello, TNetLevelCheck, TNetStartRequest, TNetCommand, TNetHash, TNetProgress, TNetEnded, TNetLeave,
                 TNetPing, TNetPong, TNetWelcome, TNetRefused, TNetLobby, TNetStart, TNetTick, TNetDropped, TNetWaiting,
                 TNetDesync, TNetHistory, TNetFinished, TNetNotice>;

TNetKind NetKindOf(const TNetMessage& message);
// The kind's name for log lines ("hello", "tick", ...); "unknown" otherwise.
const char* NetKindName(std::uint8_t kind);

// The message's bytes. A message whose strings or lists exceed their bounds
// is cut to them (names, texts) or loses the excess entries, so that what
// is sent always decodes.
std::vector<std::uint8_t> EncodeNetMessage(const TNetMessage& message);

enum class TNetDecodeError {
  None,
  Short,       // shorter than its header, or than its header says
  Magic,       // not this game's message
  Version,     // another protocol version (`version` says which)
  Kind,        // a kind this version does not know
  Length,      // longer than kNetMaxMessageBytes, or bytes after the last field
  Field,       // a count, string or value out of its bounds
};

struct TNetDecoded {
  TNetDecodeError error = TNetDecodeError::None;
  // The header's protocol version, also when it is another one.
  std::uint16_t version = 0;
  std::uint8_t kind = 0;
  // The message; for a Hello of another protocol version, that Hello too
  // (its layout never changes), so that the answer can name its version.
  TNetMessage message;
  // What was wrong, for the log line.
  std::string what;
  bool Ok() const { return error == TNetDecodeError::None; }
};

TNetDecoded DecodeNetMessage(const std::uint8_t* data, std::size_t size);
inline TNetDecoded DecodeNetMessage(const std::vector<std::uint8_t>& bytes) {
  return DecodeNetMessage(bytes.data(), bytes.size());
}

// A valid UTF-8 text without control characters, of at most `maxBytes`.
bool NetTextValid(const std::string& text, std::size_t maxBytes);
// `text` cut to at most `maxBytes` on a character boundary, control
// characters replaced by spaces, invalid bytes dropped.
std::string NetTextClean(const std::string& text, std::size_t maxBytes);
