/*
 * Drives the sound list with a fake audio library that logs its calls as text, and with a clock
 * that moves only when a test sets it. The fixture installs both and opens the device, and its
 * teardown removes them and resets the shared device state. A request to play is judged by the
 * time since that sound's last start. If it is accepted, the old stream is freed and a new one is
 * created, started and played, and the log shows that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/GameFolders.h"
#include "sound/AudioBackend.h"
#include "sound/DSoundArray.h"

namespace {
// Records every call the sound list makes into the audio library.
class FakeAudio : public TAudioBackend {
 public:
  bool deviceWorks = true;
  // Handles start at 100, so they cannot be confused with 0, the value that stands for no stream.
  TAudioStream nextStream = 100;
  std::vector<std::string> calls;
  std::vector<std::string> missing;  // files that cannot be opened

  bool Init() override { return deviceWorks; }
  void StreamFree(TAudioStream s) override { calls.push_back("free " + std::to_string(s)); }
  TAudioStream StreamCreateFile(const std::string& path) override {
    // The attempt is logged before the missing files are looked up, so a failed open shows in the
    // log too.
    calls.push_back("create " + path);
    for (const auto& m : missing)
      if (m == path) return 0;
    return nextStream++;
  }
  void Start() override { calls.push_back("start"); }
  void ChannelPlay(TAudioStream s) override { calls.push_back("play " + std::to_string(s)); }

  int Plays() const {
    int n = 0;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. The result counts as 1 or 0 in the sum.
    for (const auto& c : calls) n += c.rfind("play", 0) == 0;
    return n;
  }
};

class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The backend has to be in place before the device is opened, because opening asks it whether
    // it works.
    SetAudioBackend(&audio);
    OpenAudioDevice();
    // The clock reads the fixture's member each time it is called. Teardown must remove it, or it
    // would point into a destroyed fixture.
    SetClockSource([this] { return now; });
  }
  void TearDown() override {
    SetClockSource(nullptr);
    SetAudioBackend(nullptr);
    audioState = 0;
  }
  // Times are in days, so seconds are divided by the seconds in a day. The offset counts from the
  // base time, not from the previous call.
  void At(double seconds) { now = base + seconds / kSecondsPerDay; }

  FakeAudio audio;
  // Declared before the current time, which is initialised from it; members are initialised in the
  // order of declaration.
  const TDateTime base = EncodeDateTime(2026, 12, 14, 12, 0, 0, 0);
  TDateTime now = base;
};

TEST_F(SoundTest, SameSoundPlaysAtMostOnceInThreeWholeSeconds) {
  ASSERT_EQ(audioState, 1);
  TDSoundArray list;
  // The first request always plays: "never" lies more than a century back.
  list.Play("../_DSounds/prepare.wav");
  EXPECT_EQ(audio.Plays(), 1);
  // The gap is counted in whole seconds and must exceed the minimum of 2. So 2.999 s counts as 2
  // and is refused, while 3.0 s counts as 3 and plays.
  for (const double t : {0.0, 1.0, 2.0, 2.999}) {
    At(t);
    list.Play("../_DSounds/prepare.wav");
    EXPECT_EQ(audio.Plays(), 1) << t << " s";
  }
  At(3.0);
  list.Play("../_DSounds/prepare.wav");
  EXPECT_EQ(audio.Plays(), 2);
  // The gap counts from the last start, not from the refused requests.
  At(5.5);
  list.Play("../_DSounds/prepare.wav");
  EXPECT_EQ(audio.Plays(), 2);
  At(6.0);
  // This is 3 s after the accepted start at 3.0 but only 0.5 s after the refused request at 5.5.
  // It would fail if a refusal moved the stored time.
  list.Play("../_DSounds/prepare.wav");
  EXPECT_EQ(audio.Plays(), 3);

  const TDSoundElem* elem = list.Get(list.IndexOf("../_DSounds/prepare.wav"));
  ASSERT_NE(elem, nullptr);
  EXPECT_EQ(elem->prepared, 1);
  EXPECT_EQ(elem->minGap, 2);
  EXPECT_EQ(elem->lastStarted, now);
}

TEST_F(SoundTest, EachStartFreesThePreviousStreamThenCreatesStartsAndPlays) {
  TDSoundArray list;
  list.Play("a.wav");
  At(3);
  list.Play("a.wav");
  // The free is not conditional: a new entry has stream 0, so the first start logs "free 0". The
  // second frees handle 100 before it opens 101.
  const std::vector<std::string> expected = {"free 0",   "create a.wav", "start", "play 100",
                                             "free 100", "create a.wav", "start", "play 101"};
  EXPECT_EQ(audio.calls, expected);
  EXPECT_EQ(list.Get(0)->stream, 101u);
}

TEST_F(SoundTest, DifferentSoundsAndNamesDifferingInCaseAreSeparate) {
  TDSoundArray list;
  list.Play("../_DSounds/1_frag.wav");
  list.Play("../_DSounds/2_frags.wav");
  list.Play("../_DSounds/1_FRAG.wav");
  // A repeat of the first name at the same instant is refused, so four requests give three plays.
  list.Play("../_DSounds/1_frag.wav");
  EXPECT_EQ(audio.Plays(), 3);
  EXPECT_EQ(list.IndexOf("../_DSounds/1_frag.wav"), 0);
  EXPECT_EQ(list.IndexOf("../_DSounds/2_frags.wav"), 1);
  EXPECT_EQ(list.IndexOf("../_DSounds/1_FRAG.wav"), 2);
  EXPECT_EQ(list.IndexOf("../_dsounds/1_frag.wav"), -1);
}

// An installed game opens its sounds in the data folder; the list still
// knows each sound by the game's own name.
TEST_F(SoundTest, InstalledGameOpensTheSoundInTheDataFolder) {
  SetShippedDataFolder("/opt/zemtar-data");
  TDSoundArray list;
  list.Play("../_DSounds/secret.wav");
  // The folder setting is global, so it is put back before any expectation can fail.
  SetShippedDataFolder({});
  // Entry 0 of the log is the "free 0" of a first start. The leading ".." of the name is replaced
  // by the data folder.
  EXPECT_EQ(audio.calls[1], "create /opt/zemtar-data/_DSounds/secret.wav");
  EXPECT_EQ(list.IndexOf("../_DSounds/secret.wav"), 0);
}

TEST_F(SoundTest, MissingFileStillCountsAsStarted) {
  audio.missing.push_back("gone.wav");
  TDSoundArray list;
  list.Play("gone.wav");
  const TDSoundElem* elem = list.Get(0);
  // The failed open returns 0, which is stored and even played. The start time is kept as well, so
  // the request one second later is refused and the file is not tried again at once.
  EXPECT_EQ(elem->stream, 0u);
  EXPECT_EQ(elem->lastStarted, base);
  EXPECT_EQ(audio.calls.back(), "play 0");
  At(1);
  list.Play("gone.wav");
  EXPECT_EQ(audio.Plays(), 1);
}

TEST_F(SoundTest, WithoutADeviceOnlyTheTimeIsKept) {
  for (const bool installed : {true, false}) {
    audio.deviceWorks = false;
    SetAudioBackend(installed ? &audio : nullptr);  // the silent default has no device either
    OpenAudioDevice();
    EXPECT_EQ(audioState, -1);
    TDSoundArray list;
    list.Play("../_DSounds/secret.wav");
    // The log is empty although the fixture has already opened the device once, because the fake
    // does not log its initialisation.
    EXPECT_TRUE(audio.calls.empty());
    EXPECT_EQ(list.Get(0)->lastStarted, base);
    EXPECT_EQ(list.Get(0)->stream, 0u);
  }
}

TEST(SoundArray, SlotsFillFirstEmptyAndGrowByOne) {
  TDSoundArray list;
  EXPECT_EQ(list.Capacity(), 10);
  EXPECT_EQ(list.HighIndex(), 9);
  const char* names[] = {"s0", "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9"};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(list.Ensure(names[i]), i);
  // A known name returns its slot again instead of taking a second one.
  EXPECT_EQ(list.Ensure("s3"), 3);
  EXPECT_EQ(list.Ensure("extra"), 10);
  // The ten slots were full, so the eleventh name enlarged the table by just one.
  EXPECT_EQ(list.Capacity(), 11);
  list.Grow(3);
  EXPECT_EQ(list.HighIndex(), 13);
  // A smaller capacity is ignored. The table keeps its 14 slots, and no stored sound is lost.
  list.SetCapacity(5);
  EXPECT_EQ(list.Capacity(), 14);
  list.SetCapacity(16);
  EXPECT_EQ(list.Capacity(), 16);
  // Slot 15 exists but is empty, and 16 lies past the end. Both give null, so a caller cannot tell
  // the two apart.
  EXPECT_EQ(list.Get(15), nullptr);
  EXPECT_EQ(list.Get(16), nullptr);
  EXPECT_EQ(list.Get(-1), nullptr);
  // Eleven names fill slots 0 to 10, so the next goes to 11, the first empty slot, and not to the
  // end of the enlarged table.
  EXPECT_EQ(list.Ensure("after growth"), 11);
}
}  // namespace
