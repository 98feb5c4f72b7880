/*
 * Turns the messages of a network battle into packet bytes and back. EncodeNetMessage writes the
 * header, lets TPayloadWriter append the fields of the alternative held through a TWriter, then
 * fills in the payload length. DecodeNetMessage checks the header first and then has DecodePayload
 * pull the fields through a TReader, whose `bad` flag carries the first failure back up to it.
 * Writer and reader spell out the same field order separately, so a change to a layout has to be
 * made on both sides at once. The text helpers at the end serve both directions: one cleans what
 * is sent, the other judges what arrives.
 */
#include "NetMessages.h"

#include <algorithm>
#include <type_traits>

namespace {

// EncodeNetMessage writes these two bytes first and DecodeNetMessage refuses a packet without them
// before it reads the version or the kind.
constexpr std::uint8_t kMagic0 = 'Z';
constexpr std::uint8_t kMagic1 = 'N';

// Appends fields little-endian.
class TWriter {
 public:
  void U8(std::uint8_t v) { bytes.push_back(v); }
  // Low byte first: 300 (0x012C) goes out as 0x2C, 0x01.
  void U16(std::uint16_t v) {
    U8(static_cast<std::uint8_t>(v));
    U8(static_cast<std::uint8_t>(v >> 8u));
  }
  void U32(std::uint32_t v) {
    for (unsigned i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8u * i)));
  }
  void U64(std::uint64_t v) {
    for (unsigned i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8u * i)));
  }
  // The cast keeps the bit pattern, so -1 travels as four 0xFF bytes and TReader::I32 turns them
  // back into -1.
  void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
  void I64(std::int64_t v) { U64(static_cast<std::uint64_t>(v)); }
  // Writes one length byte and then the text without a terminator. The limit is capped at 255
  // because the length has to fit in that byte, and cleaning comes before the length is taken,
  // since it can shorten the text.
  void Text(const std::string& s, std::size_t maxBytes) {
    const std::string clean = NetTextClean(s, std::min<std::size_t>(maxBytes, 255));
    U8(static_cast<std::uint8_t>(clean.size()));
    bytes.insert(bytes.end(), clean.begin(), clean.end());
  }
  // A count of list entries, at most `bound`; answers the count written.
  std::size_t Count(std::size_t n, std::size_t bound) {
    // The caller must loop up to the count returned here and not up to the list's own size;
    // otherwise more entries would follow than the count announces.
    const std::size_t c = std::min(n, bound);
    U16(static_cast<std::uint16_t>(c));
    return c;
  }
  // Open to the outside because EncodeNetMessage patches the length into the header afterwards and
  // then moves the buffer out.
  std::vector<std::uint8_t> bytes;
};

// Reads fields little-endian; any read past the end, or a value out of its
// bounds, sets `bad` with what was wrong and yields zeros from then on.
class TReader {
 public:
  // Keeps only the pointer, so the packet's bytes must outlive the reader.
  TReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool bad = false;
  std::string what;

  // Cannot wrap below zero: `pos_` moves forward only after a check that enough bytes are left.
  std::size_t Left() const { return size_ - pos_; }
  void Fail(const std::string& why) {
    // Only the first reason is kept, as later failures are mostly consequences of it.
    if (!bad) what = why;
    bad = true;
  }
  std::uint8_t U8() {
    if (bad || Left() < 1) {
      Fail("the message ends inside a field");
      return 0;
    }
    return data_[pos_++];
  }
  std::uint16_t U16() {
    // The low byte is read in a statement of its own because C++ does not fix the order in which
    // the two operands of | are evaluated; two U8 calls in one expression could swap the bytes.
    const std::uint16_t lo = U8();
    return static_cast<std::uint16_t>(lo | (static_cast<std::uint16_t>(U8()) << 8u));
  }
  std::uint32_t U32() {
    std::uint32_t v = 0;
    for (unsigned i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8u * i);
    return v;
  }
  std::uint64_t U64() {
    std::uint64_t v = 0;
    // Each byte is widened to 64 bits before the shift; a plain byte would be promoted to int,
    // where a shift by 32 or more is undefined.
    for (unsigned i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(U8()) << (8u * i);
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
  // Reads what TWriter::Text wrote. `field` names the value in the failure text. The length is
  // held against the field's limit and then against the bytes left before the string is built, and
  // text that breaks NetTextValid's rules is refused here, not repaired.
  std::string Text(std::size_t maxBytes, const char* field) {
    const std::size_t n = U8();
    if (bad) return {};
    if (n > maxBytes) {
      Fail(std::string(field) + " longer than " + std::to_string(maxBytes) + " bytes");
      return {};
    }
    if (Left() < n) {
      Fail(std::string(field) + " runs past the end of the message");
      return {};
    }
    std::string s(reinterpret_cast<const char*>(data_ + pos_), n);
    pos_ += n;
    if (!NetTextValid(s, maxBytes)) Fail(std::string(field) + " is not clean UTF-8 text");
    return s;
  }
  // A list's count: within its bound and within what the bytes left can
  // hold at `minEntryBytes` an entry, so nothing is reserved for entries
  // that are not there.
  std::size_t Count(std::size_t bound, std::size_t minEntryBytes, const char* field) {
    // `minEntryBytes` has to be the size of the smallest possible entry: if it were larger, a
    // valid list of short entries would be refused.
    const std::size_t n = U16();
    if (bad) return 0;
    if (n > bound) {
      Fail(std::string(field) + ": " + std::to_string(n) + " entries, at most " + std::to_string(bound));
      return 0;
    }
    // With 14 bytes an order, a count of 3 needs 42 bytes, so it fails when 41 are left. The
    // product stays small because `n` has already passed its bound.
    if (n * minEntryBytes > Left()) {
      Fail(std::string(field) + ": " + std::to_string(n) + " entries do not fit in the message");
      return 0;
    }
    return n;
  }
  std::uint8_t Side(const char* field) {
    const std::uint8_t s = U8();
    // An out-of-range side is still returned after Fail, so callers have to look at `bad` before
    // they rely on the value.
    if (!bad && s > kNetMaxSide) Fail(std::string(field) + " " + std::to_string(s) + " is not a side 0.." + std::to_string(kNetMaxSide));
    return s;
  }
  std::uint8_t Flag(const char* field) {
    const std::uint8_t v = U8();
    if (!bad && v > 1) Fail(std::string(field) + " is neither 0 nor 1");
    return v;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The side, the verb and three 4-byte values make 14 bytes. It must stay equal to what PutOrder
// writes, since the reader's counts of orders are checked against it.
constexpr std::size_t kOrderBytes = 1 + 1 + 12;

void PutOrder(TWriter& w, const TNetOrder& o) {
  w.U8(o.side);
  w.U8(o.verb);
  for (const std::int32_t a : o.args) w.I32(a);
}
TNetOrder GetOrder(TReader& r) {
  TNetOrder o;
  o.side = r.Side("an order's side");
  o.verb = r.U8();
  for (std::int32_t& a : o.args) a = r.I32();
  return o;
}

// GetSetup reads these fields in exactly this order; nothing on the wire marks one field from the
// next.
void PutSetup(TWriter& w, const TNetSetup& s) {
  w.U8(s.level);
  w.U8(s.planets);
  w.U64(s.levelFileHash);
  const std::size_t seats = std::min<std::size_t>(s.seatSides.size(), kNetMaxSeats);
  // The seat count takes a single byte, unlike the other lists, whose counts are written as two
  // bytes by Count.
  w.U8(static_cast<std::uint8_t>(seats));
  for (std::size_t i = 0; i < seats; ++i) w.U8(s.seatSides[i]);
  w.U8(s.computerMode);
  const std::size_t computers = w.Count(s.computers.size(), kNetMaxComputers);
  for (std::size_t i = 0; i < computers; ++i) {
    w.U8(s.computers[i].side);
    w.U8(s.computers[i].mode);
  }
  w.U16(s.tickMs);
  w.U32(s.tickLimit);
  const std::size_t unlocked = w.Count(s.unlocked.size(), kNetMaxUnlocked);
  for (std::size_t i = 0; i < unlocked; ++i) w.U8(s.unlocked[i]);
}

// Reads the setup and checks its ranges along the way. Each check is guarded by `!r.bad`, so a
// zero that came from a failed read is not judged as if it had been sent.
TNetSetup GetSetup(TReader& r) {
  TNetSetup s;
  s.level = r.U8();
  if (!r.bad && s.level > 111) r.Fail("level " + std::to_string(s.level) + " is not 0..111");
  s.planets = r.U8();
  if (!r.bad && s.planets > 50) r.Fail("planets " + std::to_string(s.planets) + " is not 0..50");
  s.levelFileHash = r.U64();
  const std::uint8_t seats = r.U8();
  if (!r.bad && (seats < kNetMinSeats || seats > kNetMaxSeats))
    r.Fail(std::to_string(seats) + " seats, not " + std::to_string(kNetMinSeats) + ".." + std::to_string(kNetMaxSeats));
  // The loop also stops on `bad`, so a refused seat count, say 200, does not add a single seat.
  for (int i = 0; i < seats && !r.bad; ++i) {
    const std::uint8_t side = r.Side("a seat's side");
    // Side() accepts 0 because orders and computers may name it, but a player's seat may not.
    if (!r.bad && side == 0) r.Fail("a seat plays the neutral side");
    s.seatSides.push_back(side);
  }
  s.computerMode = r.U8();
  // Two bytes an entry: the side and the mode.
  const std::size_t computers = r.Count(kNetMaxComputers, 2, "computers");
  for (std::size_t i = 0; i < computers && !r.bad; ++i) {
    TNetComputer c;
    c.side = r.Side("a computer's side");
    c.mode = r.U8();
    s.computers.push_back(c);
  }
  s.tickMs = r.U16();
  if (!r.bad && (s.tickMs < 1 || s.tickMs > 1000)) r.Fail("tick of " + std::to_string(s.tickMs) + " ms, not 1..1000");
  s.tickLimit = r.U32();
  const std::size_t unlocked = r.Count(kNetMaxUnlocked, 1, "unlocked kinds");
  for (std::size_t i = 0; i < unlocked && !r.bad; ++i) {
    const std::uint8_t kind = r.U8();
    if (!r.bad && (kind < 1 || kind > 100)) r.Fail("unlocked kind " + std::to_string(kind) + " is not 1..100");
    s.unlocked.push_back(kind);
  }
  return s;
}

// The same entry layout is written by PutSetup and read by GetSetup in loops of their own, so a
// new field in a computer's entry has to be added there too.
void PutComputers(TWriter& w, const std::vector<TNetComputer>& list) {
  const std::size_t n = w.Count(list.size(), kNetMaxComputers);
  for (std::size_t i = 0; i < n; ++i) {
    w.U8(list[i].side);
    w.U8(list[i].mode);
  }
}

std::vector<TNetComputer> GetComputers(TReader& r) {
  std::vector<TNetComputer> list;
  const std::size_t n = r.Count(kNetMaxComputers, 2, "computers");
  for (std::size_t i = 0; i < n && !r.bad; ++i) {
    TNetComputer c;
    c.side = r.Side("a computer's side");
    c.mode = r.U8();
    list.push_back(c);
  }
  return list;
}

// The payload of each kind.
struct TPayloadWriter {
  // Has one overload for each alternative of TNetMessage; std::visit does not compile when an
  // alternative has none that fits. Kinds without fields have an empty body and give a payload of
  // 0 bytes.
  TWriter& w;
  void operator()(const TNetHello& m) {
    w.Text(m.gameVersion, kNetMaxVersionBytes);
    w.Text(m.name, kNetMaxNameBytes);
    w.U64(m.rejoinToken);
    w.U64(m.ownerToken);
  }
  void operator()(const TNetLevelCheck& m) { w.U64(m.levelFileHash); }
  void operator()(const TNetStartRequest&) {}
  void operator()(const TNetCommand& m) {
    w.U32(m.tick);
    w.U8(m.verb);
    for (const std::int32_t a : m.args) w.I32(a);
  }
  void operator()(const TNetHash& m) {
    w.U32(m.tick);
    w.U64(m.hash);
  }
  void operator()(const TNetProgress& m) { w.U32(m.tick); }
  void operator()(const TNetEnded& m) {
    w.U32(m.tick);
    w.U8(m.winner);
    w.U64(m.hash);
  }
  void operator()(const TNetLeave&) {}
  void operator()(const TNetPing& m) { w.U32(m.stamp); }
  void operator()(const TNetPong& m) { w.U32(m.stamp); }
  void operator()(const TNetWelcome& m) {
    w.U8(m.seat);
    w.U64(m.rejoinToken);
    PutSetup(w, m.setup);
  }
  void operator()(const TNetRefused& m) { w.Text(m.reason, kNetMaxTextBytes); }
  void operator()(const TNetLobby& m) {
    w.U8(m.leader);
    const std::size_t n = w.Count(m.seats.size(), kNetMaxSeats);
    for (std::size_t i = 0; i < n; ++i) {
      const TNetSeatInfo& s = m.seats[i];
      w.U8(s.side);
      w.U8(s.state);
      w.U16(s.rttMs);
      w.Text(s.name, kNetMaxNameBytes);
    }
  }
  void operator()(const TNetStart& m) {
    w.U64(m.seed);
    w.I64(m.clockMs);
    PutComputers(w, m.computers);
  }
  void operator()(const TNetTick& m) {
    w.U32(m.tick);
    const std::size_t n = w.Count(m.orders.size(), kNetMaxTickOrders);
    for (std::size_t i = 0; i < n; ++i) PutOrder(w, m.orders[i]);
  }
  void operator()(const TNetDropped& m) {
    w.U32(m.tick);
    w.U8(m.verb);
    for (const std::int32_t a : m.args) w.I32(a);
    w.Text(m.reason, kNetMaxTextBytes);
  }
  void operator()(const TNetWaiting& m) { w.U8(m.seat); }
  void operator()(const TNetDesync& m) {
    w.U32(m.tick);
    const std::size_t n = w.Count(m.hashes.size(), kNetMaxDesyncEntries);
    for (std::size_t i = 0; i < n; ++i) {
      w.U8(m.hashes[i].seat);
      w.U64(m.hashes[i].hash);
    }
  }
  void operator()(const TNetHistory& m) {
    w.U32(m.untilTick);
    w.U8(m.last);
    // Even a full part fits in a packet: 600 orders of 18 bytes are 10800, and with 7 bytes of
    // other fields and the 8-byte header that makes 10815, below kNetMaxMessageBytes.
    const std::size_t n = w.Count(m.orders.size(), kNetMaxHistoryOrders);
    for (std::size_t i = 0; i < n; ++i) {
      w.U32(m.orders[i].tick);
      PutOrder(w, m.orders[i].order);
    }
  }
  void operator()(const TNetFinished& m) {
    w.U32(m.tick);
    w.U8(m.winner);
    w.Text(m.text, kNetMaxTextBytes);
  }
  void operator()(const TNetNotice& m) { w.Text(m.text, kNetMaxTextBytes); }
};

// Accepts seats 0..3, and kNetNone only where the message may speak of no seat at all.
std::uint8_t Seat(TReader& r, const char* field, bool noneAllowed) {
  const std::uint8_t s = r.U8();
  if (!r.bad && s >= kNetMaxSeats && !(noneAllowed && s == kNetNone))
    r.Fail(std::string(field) + " " + std::to_string(s) + " is not a seat");
  return s;
}

// Returns false only for a kind the switch does not list. A damaged field still returns true and
// leaves its mark in `r.bad`, with `out` holding a partly filled message, so the caller must check
// both. It does not look for bytes left over either; that is the caller's part as well.
bool DecodePayload(TNetKind kind, TReader& r, TNetMessage& out) {
  switch (kind) {
    case TNetKind::Hello: {
      TNetHello m;
      m.gameVersion = r.Text(kNetMaxVersionBytes, "the game version");
      m.name = r.Text(kNetMaxNameBytes, "the player's name");
      m.rejoinToken = r.U64();
      m.ownerToken = r.U64();
      out = m;
      return true;
    }
    case TNetKind::LevelCheck: out = TNetLevelCheck{r.U64()}; return true;
    case TNetKind::StartRequest: out = TNetStartRequest{}; return true;
    case TNetKind::Command: {
      TNetCommand m;
      m.tick = r.U32();
      m.verb = r.U8();
      for (std::int32_t& a : m.args) a = r.I32();
      out = m;
      return true;
    }
    case TNetKind::Hash: {
      TNetHash m;
      m.tick = r.U32();
      m.hash = r.U64();
      out = m;
      return true;
    }
    case TNetKind::Progress: out = TNetProgress{r.U32()}; return true;
    case TNetKind::Ended: {
      TNetEnded m;
      m.tick = r.U32();
      m.winner = r.U8();
      // Either kNetNone for no winner, or a side 0..11.
      if (!r.bad && m.winner != kNetNone && m.winner > kNetMaxSide) r.Fail("the winner is not a side");
      m.hash = r.U64();
      out = m;
      return true;
    }
    case TNetKind::Leave: out = TNetLeave{}; return true;
    case TNetKind::Ping: out = TNetPing{r.U32()}; return true;
    case TNetKind::Pong: out = TNetPong{r.U32()}; return true;
    case TNetKind::Welcome: {
      TNetWelcome m;
      m.seat = Seat(r, "the seat", false);
      m.rejoinToken = r.U64();
      m.setup = GetSetup(r);
      // Seat() only knows the general limit of 4; a seat 3 in a battle of 2 seats passes it and is
      // caught here, once the setup has been read.
      if (!r.bad && m.seat >= m.setup.seatSides.size()) r.Fail("the seat is beyond the battle's seats");
      out = m;
      return true;
    }
    case TNetKind::Refused: out = TNetRefused{r.Text(kNetMaxTextBytes, "the reason")}; return true;
    case TNetKind::Lobby: {
      TNetLobby m;
      m.leader = Seat(r, "the leader", true);
      // The smallest seat entry is 5 bytes: side, state, two bytes of `rttMs` and the length byte
      // of an empty name.
      const std::size_t n = r.Count(kNetMaxSeats, 5, "seats");
      for (std::size_t i = 0; i < n && !r.bad; ++i) {
        TNetSeatInfo s;
        s.side = r.Side("a seat's side");
        s.state = r.U8();
        if (!r.bad && s.state > TNetSeatInfo::kAway) r.Fail("a seat's state " + std::to_string(s.state) + " is unknown");
        s.rttMs = r.U16();
        s.name = r.Text(kNetMaxNameBytes, "a seat's name");
        m.seats.push_back(std::move(s));
      }
      out = m;
      return true;
    }
    case TNetKind::Start: {
      TNetStart m;
      m.seed = r.U64();
      m.clockMs = r.I64();
      if (!r.bad && (m.clockMs < 0 || m.clockMs > 250000000000000LL)) r.Fail("the clock is out of range");
      m.computers = GetComputers(r);
      out = m;
      return true;
    }
    case TNetKind::Tick: {
      TNetTick m;
      m.tick = r.U32();
      const std::size_t n = r.Count(kNetMaxTickOrders, kOrderBytes, "orders");
      // Count() has already shown that `n` orders fit in the bytes left, so a short packet cannot
      // cause a large reservation.
      m.orders.reserve(n);
      for (std::size_t i = 0; i < n && !r.bad; ++i) m.orders.push_back(GetOrder(r));
      out = m;
      return true;
    }
    case TNetKind::Dropped: {
      TNetDropped m;
      m.tick = r.U32();
      m.verb = r.U8();
      for (std::int32_t& a : m.args) a = r.I32();
      m.reason = r.Text(kNetMaxTextBytes, "the reason");
      out = m;
      return true;
    }
    case TNetKind::Waiting: out = TNetWaiting{Seat(r, "the seat waited for", true)}; return true;
    case TNetKind::Desync: {
      TNetDesync m;
      m.tick = r.U32();
      // A seat byte and an 8-byte hash make 9.
      const std::size_t n = r.Count(kNetMaxDesyncEntries, 9, "hashes");
      for (std::size_t i = 0; i < n && !r.bad; ++i) {
        TNetDesyncEntry e;
        e.seat = Seat(r, "a hash's seat", false);
        e.hash = r.U64();
        m.hashes.push_back(e);
      }
      out = m;
      return true;
    }
    case TNetKind::History: {
      TNetHistory m;
      m.untilTick = r.U32();
      m.last = r.Flag("the last-part flag");
      // Each order is preceded by its own 4-byte tick, hence 18 bytes an entry.
      const std::size_t n = r.Count(kNetMaxHistoryOrders, 4 + kOrderBytes, "orders");
      m.orders.reserve(n);
      std::uint32_t previous = 0;
      for (std::size_t i = 0; i < n && !r.bad; ++i) {
        TNetTimedOrder o;
        o.tick = r.U32();
        o.order = GetOrder(r);
        // Ticks may repeat, since one tick can hold several orders, but may not go back or reach
        // `untilTick`. With `untilTick` 100, the ticks 5, 5, 9 pass, while 9, 5 or a tick of 100
        // is refused.
        if (!r.bad && (o.tick < previous || o.tick >= m.untilTick)) r.Fail("the orders' ticks are out of order");
        previous = o.tick;
        m.orders.push_back(o);
      }
      out = m;
      return true;
    }
    case TNetKind::Finished: {
      TNetFinished m;
      m.tick = r.U32();
      m.winner = r.U8();
      if (!r.bad && m.winner != kNetNone && m.winner > kNetMaxSide) r.Fail("the winner is not a side");
      m.text = r.Text(kNetMaxTextBytes, "the text");
      out = m;
      return true;
    }
    case TNetKind::Notice: out = TNetNotice{r.Text(kNetMaxTextBytes, "the text")}; return true;
  }
  // Reached by kind numbers outside the enumeration, which the caller casts straight from the
  // header byte.
  return false;
}

// Bytes a character takes from its first byte; 0 for a byte that cannot
// start one.
int Utf8SequenceLength(unsigned char c) {
  // Bytes 0x80..0xBF only continue a character, 0xC0 and 0xC1 could only begin overlong forms, and
  // 0xF5 and up would lie past U+10FFFF; they all end up at 0.
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

// The length of the well-formed character at `i`, 0 when it is not one
// (a stray continuation, an overlong form, a surrogate, past U+10FFFF).
std::size_t CharAt(const std::string& s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  const int n = Utf8SequenceLength(c);
  // This check comes before the loop so that the continuation bytes read below lie inside the
  // string.
  if (n == 0 || i + static_cast<std::size_t>(n) > s.size()) return 0;
  for (int k = 1; k < n; ++k)
    if ((static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0xC0u) != 0x80u) return 0;
  // Some first bytes narrow the range of the second: 0xE0 0x80 and 0xF0 0x80 would be overlong,
  // 0xED 0xA0 starts a surrogate, and 0xF4 0x90 would be U+110000.
  if (n >= 3) {
    const auto c1 = static_cast<unsigned char>(s[i + 1]);
    if (c == 0xE0 && c1 < 0xA0) return 0;
    if (c == 0xED && c1 >= 0xA0) return 0;
    if (c == 0xF0 && c1 < 0x90) return 0;
    if (c == 0xF4 && c1 >= 0x90) return 0;
  }
  return static_cast<std::size_t>(n);
}

}  // namespace

// Walks the text character by character. Empty text is valid, and tabs and line breaks count as
// control characters here.
bool NetTextValid(const std::string& text, std::size_t maxBytes) {
  if (text.size() > maxBytes) return false;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F) return false;
    const std::size_t n = CharAt(text, i);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// What it returns passes NetTextValid with the same limit, which is why TWriter::Text can rely on
// it for text that TReader::Text will accept.
std::string NetTextClean(const std::string& text, std::size_t maxBytes) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = CharAt(text, i);
    if (n == 0) {
      // Drops one byte and tries again at the next, so a valid character right after a broken one
      // is kept.
      ++i;
      continue;
    }
    // Stops at the first character that does not fit and does not look for a shorter one later.
    // With a limit of 5, "abcd" followed by a two-byte character gives "abcd".
    if (out.size() + n > maxBytes) break;
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7F)
      out += ' ';
    else
      out.append(text, i, n);
    i += n;
  }
  return out;
}

// Derives the kind from the type held, so a message cannot carry a kind that disagrees with its
// payload. A new alternative of TNetMessage needs its own line here.
TNetKind NetKindOf(const TNetMessage& message) {
  return std::visit(
      [](const auto& m) -> TNetKind {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, TNetHello>) return TNetKind::Hello;
        if constexpr (std::is_same_v<T, TNetLevelCheck>) return TNetKind::LevelCheck;
        if constexpr (std::is_same_v<T, TNetStartRequest>) return TNetKind::StartRequest;
        if constexpr (std::is_same_v<T, TNetCommand>) return TNetKind::Command;
        if constexpr (std::is_same_v<T, TNetHash>) return TNetKind::Hash;
        if constexpr (std::is_same_v<T, TNetProgress>) return TNetKind::Progress;
        if constexpr (std::is_same_v<T, TNetEnded>) return TNetKind::Ended;
        if constexpr (std::is_same_v<T, TNetLeave>) return TNetKind::Leave;
        if constexpr (std::is_same_v<T, TNetPing>) return TNetKind::Ping;
        if constexpr (std::is_same_v<T, TNetPong>) return TNetKind::Pong;
        if constexpr (std::is_same_v<T, TNetWelcome>) return TNetKind::Welcome;
        if constexpr (std::is_same_v<T, TNetRefused>) return TNetKind::Refused;
        if constexpr (std::is_same_v<T, TNetLobby>) return TNetKind::Lobby;
        if constexpr (std::is_same_v<T, TNetStart>) return TNetKind::Start;
        if constexpr (std::is_same_v<T, TNetTick>) return TNetKind::Tick;
        if constexpr (std::is_same_v<T, TNetDropped>) return TNetKind::Dropped;
        if constexpr (std::is_same_v<T, TNetWaiting>) return TNetKind::Waiting;
        if constexpr (std::is_same_v<T, TNetDesync>) return TNetKind::Desync;
        if constexpr (std::is_same_v<T, TNetHistory>) return TNetKind::History;
        if constexpr (std::is_same_v<T, TNetFinished>) return TNetKind::Finished;
        if constexpr (std::is_same_v<T, TNetNotice>) return TNetKind::Notice;
      },
      message);
}

// Takes the raw header byte, so it can be asked about a number that is no known kind.
const char* NetKindName(std::uint8_t kind) {
  switch (static_cast<TNetKind>(kind)) {
    case TNetKind::Hello: return "hello";
    case TNetKind::LevelCheck: return "level check";
    case TNetKind::StartRequest: return "start request";
    case TNetKind::Command: return "command";
    case TNetKind::Hash: return "hash";
    case TNetKind::Progress: return "progress";
    case TNetKind::Ended: return "ended";
    case TNetKind::Leave: return "leave";
    case TNetKind::Ping: return "ping";
    case TNetKind::Pong: return "pong";
    case TNetKind::Welcome: return "welcome";
    case TNetKind::Refused: return "refused";
    case TNetKind::Lobby: return "lobby";
    case TNetKind::Start: return "start";
    case TNetKind::Tick: return "tick";
    case TNetKind::Dropped: return "dropped";
    case TNetKind::Waiting: return "waiting";
    case TNetKind::Desync: return "desync";
    case TNetKind::History: return "history";
    case TNetKind::Finished: return "finished";
    case TNetKind::Notice: return "notice";
  }
  return "unknown";
}

std::vector<std::uint8_t> EncodeNetMessage(const TNetMessage& message) {
  TWriter w;
  w.U8(kMagic0);
  w.U8(kMagic1);
  w.U16(kNetProtocolVersion);
  w.U8(static_cast<std::uint8_t>(NetKindOf(message)));
  w.U8(0);
  w.U16(0);  // the length, filled in below
  std::visit(TPayloadWriter{w}, message);
  // The length counts only what follows the header, so a message without fields has 0 here.
  const std::size_t payload = w.bytes.size() - kNetHeaderBytes;
  w.bytes[6] = static_cast<std::uint8_t>(payload);
  w.bytes[7] = static_cast<std::uint8_t>(payload >> 8u);
  // `w.bytes` is a member and not a local variable, so without std::move the return would copy the
  // buffer.
  return std::move(w.bytes);
}

// The order of the checks matters: size before any byte is read, the magic before the version, and
// the version before the length, the reserved byte and the kind, whose meaning is only settled for
// this version. A default TNetMessage holds an empty Hello, so callers must look at the error
// before they use `message`.
TNetDecoded DecodeNetMessage(const std::uint8_t* data, std::size_t size) {
  TNetDecoded d;
  // Returns a copy of `d` as it stands, so failures after the header is read also carry its
  // version and kind.
  auto fail = [&](TNetDecodeError e, const std::string& what) {
    d.error = e;
    d.what = what;
    return d;
  };
  if (size > kNetMaxMessageBytes)
    return fail(TNetDecodeError::Length, std::to_string(size) + " bytes, more than a message may have");
  if (size < kNetHeaderBytes) return fail(TNetDecodeError::Short, std::to_string(size) + " bytes, shorter than a header");
  if (data[0] != kMagic0 || data[1] != kMagic1) return fail(TNetDecodeError::Magic, "not a message of this game");
  d.version = static_cast<std::uint16_t>(data[2] | (data[3] << 8u));
  d.kind = data[4];
  const std::size_t payload = static_cast<std::size_t>(data[6] | (data[7] << 8u));
  if (d.version != kNetProtocolVersion) {
    // A Hello keeps its layout in every version: read it still, so that the
    // refusal can name the other game's version.
    if (d.kind == static_cast<std::uint8_t>(TNetKind::Hello) && payload == size - kNetHeaderBytes) {
      TReader r(data + kNetHeaderBytes, payload);
      TNetMessage hello;
      // Decoded into a separate variable so that only a complete Hello reaches the result. The
      // error remains Version even then, and Ok() stays false.
      if (DecodePayload(TNetKind::Hello, r, hello) && !r.bad && r.Left() == 0) d.message = hello;
    }
    return fail(TNetDecodeError::Version, "protocol version " + std::to_string(d.version) + ", this game speaks " +
                                              std::to_string(kNetProtocolVersion));
  }
  // A header that says 20 bytes over a packet with 12 gives Short; one that says 12 over 20 gives
  // Length.
  if (payload != size - kNetHeaderBytes)
    return fail(payload > size - kNetHeaderBytes ? TNetDecodeError::Short : TNetDecodeError::Length,
                "the header says " + std::to_string(payload) + " bytes, the packet has " +
                    std::to_string(size - kNetHeaderBytes));
  if (data[5] != 0) return fail(TNetDecodeError::Field, "the reserved header byte is not 0");
  TReader r(data + kNetHeaderBytes, payload);
  if (!DecodePayload(static_cast<TNetKind>(d.kind), r, d.message))
    return fail(TNetDecodeError::Kind, "unknown message kind " + std::to_string(d.kind));
  // Asked before the leftover bytes: after a failed read the position means nothing, and the
  // reader's own reason says more.
  if (r.bad) return fail(TNetDecodeError::Field, std::string(NetKindName(d.kind)) + ": " + r.what);
  if (r.Left() != 0)
    return fail(TNetDecodeError::Length,
                std::string(NetKindName(d.kind)) + ": " + std::to_string(r.Left()) + " bytes after the last field");
  return d;
}
