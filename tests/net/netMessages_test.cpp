// The network messages: every kind reads back as written, the layout on the
// wire is the documented one, and every damaged or hostile packet is
// refused with its reason instead of being half read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/NetMessages.h"

namespace {

// Three seats, and a fixed order of fields before them, are relied on by the damaged-welcome cases
// below: seat 3 is the first one out of range, and the seat count is patched by its byte offset.
// Changing the number of seats here means changing those cases too.
TNetSetup SampleSetup() {
  TNetSetup s;
  s.level = 7;
  s.planets = 0;
  s.levelFileHash = 0x9d4a57d99a529ebfULL;
  s.seatSides = {1, 2, 3};
  s.computerMode = 3;
  s.computers = {{4, 5}, {6, 7}};
  s.tickMs = 50;
  s.tickLimit = 36000;
  s.unlocked = {4, 13, 29};
  return s;
}

// One message of every kind, with values that use their fields' range.
std::vector<TNetMessage> OneOfEach() {
  // The round-trip and cut-short tests both loop over this list, so a new kind of message is
  // covered by them only once it is added here. The values must also pass the decoder's checks:
  // the welcome's seat 2 is the last of the sample's three, and the history's ticks 3 and 400 rise
  // and stay below 401. The progress and command values reach the top of unsigned and signed 32
  // bits.
  return {
      TNetHello{"1.0", "Алиса", 0x0123456789abcdefULL, 42},
      TNetLevelCheck{0xfedcba9876543210ULL},
      TNetStartRequest{},
      TNetCommand{1234567, 2, {6, -50, 2147483647}},
      TNetHash{20, 0x2227a082349e19a9ULL},
      TNetProgress{4294967295u},
      TNetEnded{602, 2, 0x1111222233334444ULL},
      TNetLeave{},
      TNetPing{77},
      TNetPong{78},
      TNetWelcome{2, 99, SampleSetup()},
      TNetRefused{"другая версия игры: у сервера 1.0, у вас 1.1"},
      TNetLobby{0, {{1, TNetSeatInfo::kReady, 12, "Алиса"}, {2, TNetSeatInfo::kEmpty, 0, ""},
                    {3, TNetSeatInfo::kComputer, 0, "компьютер"}}},
      TNetStart{1234567890123ULL, 3976430400000LL, {{2, 3}, {4, 5}}},
      TNetTick{40, {{1, 0, {6, 4, 0}}, {2, 2, {7, 13, 0}}}},
      TNetDropped{41, 14, {3, 9, 0}, "не ваша планета"},
      TNetWaiting{1},
      TNetDesync{60, {{0, 1}, {1, 2}}},
      TNetHistory{401, 1, {{3, {1, 0, {1, 2, 0}}}, {400, {2, 0, {5, 6, 0}}}}},
      TNetFinished{9000, 1, "победила сторона 1"},
      TNetNotice{"Боб покинул битву"},
  };
}

TEST(NetMessages, EveryKindReadsBackAsWritten) {
  for (const TNetMessage& m : OneOfEach()) {
    const auto bytes = EncodeNetMessage(m);
    const TNetDecoded d = DecodeNetMessage(bytes);
    // Stops the test at the first kind that fails, since comparing the message of a failed decode
    // would only add noise.
    ASSERT_TRUE(d.Ok()) << NetKindName(static_cast<std::uint8_t>(NetKindOf(m))) << ": " << d.what;
    EXPECT_EQ(d.kind, static_cast<std::uint8_t>(NetKindOf(m)));
    EXPECT_TRUE(d.message == m) << NetKindName(d.kind);
  }
}

// The expected bytes are written by hand, because a round trip would still pass if the encoder and
// decoder changed their layout together. Every byte of the tick and the hash differs from its
// neighbours, so a swapped order shows.
TEST(NetMessages, LayoutIsLittleEndianFieldByField) {
  const auto bytes = EncodeNetMessage(TNetHash{0x01020304u, 0x1122334455667788ULL});
  const std::vector<std::uint8_t> expected = {
      'Z', 'N', 1, 0,  // magic, protocol version 1
      5,   0,   12, 0,  // kind 5 (hash), reserved, payload of 12 bytes
      0x04, 0x03, 0x02, 0x01,                          // tick
      0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11,  // hash
  };
  EXPECT_EQ(bytes, expected);
  // A command: tick, verb, then three signed values.
  const auto command = EncodeNetMessage(TNetCommand{7, 2, {6, -1, 0}});
  // The payload length 17 is 4 bytes of tick, 1 of verb and 3 times 4 of arguments; -1 travels as
  // four 0xff bytes.
  const std::vector<std::uint8_t> expectedCommand = {'Z', 'N', 1, 0, 4, 0, 17, 0, 7, 0, 0, 0, 2,
                                                     6,   0,   0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0};
  EXPECT_EQ(command, expectedCommand);
}

TEST(NetMessages, EveryCutShortMessageIsRefused) {
  for (const TNetMessage& m : OneOfEach()) {
    const auto bytes = EncodeNetMessage(m);
    // Runs from an empty packet to one byte short of the whole, so cuts inside the header and
    // inside the payload are both tried. The kind in the failure text comes from the full buffer
    // and is readable even at n = 0.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      const TNetDecoded d = DecodeNetMessage(bytes.data(), n);
      EXPECT_FALSE(d.Ok()) << NetKindName(bytes[4]) << " cut to " << n << " bytes";
      EXPECT_FALSE(d.what.empty());
    }
  }
}

// A valid message with some bytes changed.
std::vector<std::uint8_t> Patched(const TNetMessage& m, std::size_t at, std::vector<std::uint8_t> with) {
  // Bytes are overwritten in place, so the packet keeps its size and the header its old length
  // unless the patch covers bytes 6 and 7. An offset past the end throws from at() instead of
  // writing outside the buffer.
  auto bytes = EncodeNetMessage(m);
  for (std::size_t i = 0; i < with.size(); ++i) bytes.at(at + i) = with[i];
  return bytes;
}

// A header with the given kind and the payload after it, its length right.
std::vector<std::uint8_t> Raw(std::uint8_t kind, std::vector<std::uint8_t> payload) {
  // The length is split into a low and a high byte, so a refusal of such a packet comes from its
  // kind or its payload, not from a wrong length.
  std::vector<std::uint8_t> b(8 + payload.size());
  const std::uint8_t header[8] = {'Z', 'N', 1, 0, kind, 0, static_cast<std::uint8_t>(payload.size()),
                                  static_cast<std::uint8_t>(payload.size() >> 8u)};
  std::copy(header, header + 8, b.begin());
  std::copy(payload.begin(), payload.end(), b.begin() + 8);
  return b;
}

TEST(NetMessages, DamagedMessagesAreRefusedWithTheirReason) {
  // Each case pairs a packet with the error code it must give and a piece of the reason text; the
  // first field only labels a failure.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    TNetDecodeError error;
    const char* says;
  };
  const TNetMessage hello = TNetHello{"1.0", "Bob", 0, 0};
  auto trailing = EncodeNetMessage(TNetPing{1});
  trailing.push_back(0);
  // A ping's payload is 4 bytes; raising the stated length to 5 makes it agree with the added
  // byte, so the packet passes the length check and is refused only for what follows its last
  // field.
  trailing[6] = 5;
  // Each packet is meant to be wrong in one way, so that the check named is the one that refuses
  // it. The name of 33 has no bytes after its length, so the limit must be tested before the text
  // is read. The five-seat patch lands at offset 27: 8 of header, 1 of seat, 8 of the next field,
  // then 10 of setup before the seat count. The history order at tick 10 of 10 shows that the
  // bound itself is excluded.
  const Case cases[] = {
      {"nothing", {}, TNetDecodeError::Short, "shorter than a header"},
      {"another game's packet", Patched(hello, 0, {'X'}), TNetDecodeError::Magic, "not a message"},
      {"another protocol version", Patched(hello, 2, {2, 0}), TNetDecodeError::Version, "protocol version 2"},
      {"an unknown kind", Raw(99, {}), TNetDecodeError::Kind, "unknown message kind 99"},
      {"a length beyond the packet", Patched(TNetPing{1}, 6, {5}), TNetDecodeError::Short, "says 5 bytes"},
      {"a byte after the last field", trailing, TNetDecodeError::Length, "after the last field"},
      {"the reserved byte set", Patched(hello, 5, {1}), TNetDecodeError::Field, "reserved"},
      {"a name longer than a name may be", Raw(1, {0, 33}), TNetDecodeError::Field, "longer than 32"},
      {"a name that is not UTF-8", Raw(1, {0, 2, 0xC3, 0x28, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       TNetDecodeError::Field, "not clean UTF-8"},
      {"a name with a control character", Raw(1, {0, 1, '\n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       TNetDecodeError::Field, "not clean UTF-8"},
      {"more orders than a tick may carry", Raw(36, {1, 0, 0, 0, 65, 0}), TNetDecodeError::Field, "at most 64"},
      {"more orders than the bytes hold", Raw(36, {1, 0, 0, 0, 3, 0, 1, 0}), TNetDecodeError::Field, "do not fit"},
      {"an order for side 12", Raw(36, {1, 0, 0, 0, 1, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}),
       TNetDecodeError::Field, "not a side"},
      {"a welcome to a seat beyond the battle's", Patched(TNetWelcome{1, 0, SampleSetup()}, 8, {3}),
       TNetDecodeError::Field, "beyond the battle's seats"},
      {"a battle of five seats", Patched(TNetWelcome{1, 0, SampleSetup()}, 8 + 1 + 8 + 2 + 8, {5}),
       TNetDecodeError::Field, "5 seats"},
      {"history ticks out of order", EncodeNetMessage(TNetHistory{10, 0, {{5, {}}, {4, {}}}}), TNetDecodeError::Field,
       "out of order"},
      {"history beyond its last tick", EncodeNetMessage(TNetHistory{10, 0, {{10, {}}}}), TNetDecodeError::Field,
       "out of order"},
      {"a lobby seat of an unknown state", EncodeNetMessage(TNetLobby{0, {{1, 9, 0, "x"}}}), TNetDecodeError::Field,
       "unknown"},
      {"a packet larger than any message", std::vector<std::uint8_t>(kNetMaxMessageBytes + 1, 0),
       TNetDecodeError::Length, "more than a message"},
  };
  for (const Case& c : cases) {
    const TNetDecoded d = DecodeNetMessage(c.bytes);
    EXPECT_EQ(d.error, c.error) << c.what << ": " << d.what;
    // Only a fragment is matched, so the wording around it may change.
    EXPECT_NE(d.what.find(c.says), std::string::npos) << c.what << ": " << d.what;
  }
  // The version of a message of another version is still told, to name it.
  EXPECT_EQ(DecodeNetMessage(Patched(hello, 2, {2, 0})).version, 2);
}

TEST(NetMessages, TextsAreCutOnCharactersAndCleaned) {
  // 40 two-byte letters: cut to 16 letters (32 bytes), never inside one.
  std::string name;
  // The letter takes two bytes in UTF-8, giving 80 bytes in all. The decoder refuses names over 32
  // bytes, so the cut has to happen while encoding.
  for (int i = 0; i < 40; ++i) name += "Ж";
  const TNetDecoded d = DecodeNetMessage(EncodeNetMessage(TNetHello{"1.0", name, 0, 0}));
  ASSERT_TRUE(d.Ok()) << d.what;
  const std::string& got = std::get<TNetHello>(d.message).name;
  EXPECT_EQ(got.size(), 32u);
  EXPECT_TRUE(NetTextValid(got, 32));
  // The tab becomes a space and the lone lead byte 0xC3 is dropped, while the bracket after it
  // stays. The input is under the limit of 10, so nothing is cut.
  EXPECT_EQ(NetTextClean("a\tb\xC3(c", 10), "a b(c");
  // Lists beyond their bound lose the excess and still decode.
  TNetTick big{5, std::vector<TNetOrder>(kNetMaxTickOrders + 10)};
  const TNetDecoded t = DecodeNetMessage(EncodeNetMessage(big));
  ASSERT_TRUE(t.Ok()) << t.what;
  EXPECT_EQ(std::get<TNetTick>(t.message).orders.size(), kNetMaxTickOrders);
}

TEST(NetMessages, TheLargestMessagesFitTheBound) {
  // Only the encoded size is checked here, with the list filled exactly to its bound so that no
  // order is dropped.
  TNetHistory h{100, 1, std::vector<TNetTimedOrder>(kNetMaxHistoryOrders)};
  EXPECT_LE(EncodeNetMessage(h).size(), kNetMaxMessageBytes);
  TNetLobby lobby;
  // Each seat takes a full 32-byte name, the longest the decoder accepts, so the lobby is as large
  // as it can get.
  for (int i = 0; i < kNetMaxSeats; ++i) lobby.seats.push_back({1, 1, 65535, std::string(32, 'x')});
  EXPECT_LE(EncodeNetMessage(lobby).size(), kNetMaxMessageBytes);
}

}  // namespace
