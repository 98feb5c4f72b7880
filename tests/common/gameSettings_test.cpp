// The settings file: what it reads from good and damaged texts, its round
// trip, and how a missing file and a failed write behave.
#include "common/gameSettings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/runtime/DurableFile.h"
#include "platform/runtime/Errors.h"

namespace {

namespace fs = std::filesystem;

// Checks the settings first as text in memory, with SettingsText and ParseSettings, then as a
// file, with SaveSettings and LoadSettings. Changed supplies a second set of values beside the
// defaults. Reading reports trouble through notices and still returns usable settings, while a
// failed save throws EInOutError. The file tests each work in a directory of their own, made
// before the test and removed after it.
TGameSettings Changed() {
  TGameSettings s;
  s.volume = 35;
  s.mute = true;
  s.fullscreen = true;
  s.gameSpeed = 4;
  s.diagnostics = false;
  s.designerKeys = false;
  return s;
}

TEST(GameSettings, TextRoundTripsWithoutNotices) {
  for (const TGameSettings& s : {TGameSettings{}, Changed()}) {
    const std::string text = SettingsText(s);
    // rfind with position 0 can match only at the very start, so this is a starts-with test.
    EXPECT_EQ(text.rfind("zemtar-settings 1\n", 0), 0u) << "the first line names the kind and its version";
    const TSettingsRead read = ParseSettings(text);
    EXPECT_EQ(read.settings, s);
    // The streamed front() is evaluated only when the check fails, and then the list is not empty.
    EXPECT_TRUE(read.notices.empty()) << read.notices.front().source;
  }
}

TEST(GameSettings, DamagedTextsGiveDefaultsForWhatCannotBeRead) {
  const TGameSettings defaults;
  // Most damaged texts end with a good mute line, so expecting this value shows that reading went
  // on past the bad line.
  TGameSettings muted;
  muted.mute = true;
  TGameSettings quiet;
  quiet.volume = 0;
  struct Case {
    const char* what;
    // A std::string with an explicit length, since the binary case contains a zero byte that would
    // end a C string early.
    std::string text;
    TGameSettings expected;
    // Whether there is at least one notice; their number is not checked.
    bool notice;
  };
  const Case cases[] = {
      {"empty", "", defaults, true},
      {"only comments", "# nothing\n\n", defaults, true},
      {"no version line", "volume = 10\nmute = yes\n", defaults, true},
      {"another kind of file", "zemtar-autosave 1\nmute = yes\n", defaults, true},
      {"binary noise", std::string("\x7f" "ELF\x01\x02\x00\xff\xfe=", 10) + "\n\x80\x81 = \x82\n", defaults, true},
      {"volume out of range", "zemtar-settings 1\nvolume = 250\nmute = yes\n", muted, true},
      {"negative volume", "zemtar-settings 1\nvolume = -5\nmute = yes\n", muted, true},
      {"a word for a number", "zemtar-settings 1\nvolume = loud\nmute = yes\n", muted, true},
      {"a bad value resets an earlier good one", "zemtar-settings 1\nvolume = 0\nvolume = 999\nmute = yes\n",
       muted, true},
      {"speed 3 is not a speed", "zemtar-settings 1\ngame_speed = 3\nmute = yes\n", muted, true},
      {"a yes-or-no that is neither", "zemtar-settings 1\nmute = perhaps\n", defaults, true},
      {"a line without '='", "zemtar-settings 1\nmute yes\nmute = yes\n", muted, true},
      {"unknown keys are ignored quietly", "zemtar-settings 1\ncolour = blue\nmute = yes\n", muted, false},
      {"a newer version is read as far as it goes", "zemtar-settings 7\nmute = yes\nshadows = 3\n", muted, true},
      {"spaces, comments and CRLF", "  zemtar-settings 1 # v1\r\n\r\n  volume=0  # silent\r\n", quiet, false},
  };
  for (const Case& c : cases) {
    const TSettingsRead read = ParseSettings(c.text);
    EXPECT_EQ(read.settings, c.expected) << c.what;
    EXPECT_EQ(!read.notices.empty(), c.notice) << c.what;
    for (const TWords& notice : read.notices) {
      const std::string& n = notice.source;
      EXPECT_LT(n.size(), 200u) << c.what << ": a notice stays short";
      EXPECT_EQ(n.find('\x7f'), std::string::npos) << c.what << ": no raw bytes of the file in a notice";
    }
  }
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // files.
    dir = fs::temp_directory_path() / ("zemtar_settings_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process id can come round again, so leftovers of an earlier run are cleared first.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
};

TEST_F(SettingsFileTest, MissingFileGivesDefaultsAndANotice) {
  const TSettingsRead read = LoadSettings((dir / "settings.cfg").string());
  EXPECT_EQ(read.settings, TGameSettings{});
  // Exactly one notice, and no exception: a missing file is an ordinary case for LoadSettings.
  ASSERT_EQ(read.notices.size(), 1u);
}

TEST_F(SettingsFileTest, SavedFileIsReadBackAndAFailedWriteKeepsTheOldOne) {
  const std::string path = (dir / "settings.cfg").string();
  SaveSettings(path, Changed());
  EXPECT_EQ(LoadSettings(path).settings, Changed());
  EXPECT_FALSE(fs::exists(path + ".tmp"));

  // The temporary file cannot be made: the write fails and says so, and the
  // file on disk is the one written before.
  const std::string before = Read(path);
  // A directory now stands where the temporary file should go, and having something in it, it
  // cannot be replaced or removed like a plain file.
  fs::create_directories(path + ".tmp/blocker");
  EXPECT_THROW(SaveSettings(path, TGameSettings{}), EInOutError);
  EXPECT_EQ(Read(path), before);
  // SaveSettings does not create a missing parent folder.
  EXPECT_THROW(SaveSettings((dir / "no such folder" / "settings.cfg").string(), TGameSettings{}), EInOutError);
  // The blocker has to go before the next case, or that save would fail because of it and the last
  // check would find it.
  fs::remove_all(path + ".tmp");

  // A disk that fills half way through the file: the same.
  SimulateFullDisk(40);
  EXPECT_THROW(SaveSettings(path, TGameSettings{}), EInOutError);
  SimulateFullDisk(-1);
  EXPECT_EQ(Read(path), before);
  // A write that breaks off half way also clears away its own temporary file.
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(SettingsFileTest, AHugeFileIsNotTakenForSettings) {
  const fs::path path = dir / "settings.cfg";
  {
    // The inner block closes the stream, so the whole text is on disk before it is loaded.
    std::ofstream out(path);
    out << "zemtar-settings 1\nmute = yes\n";
    // About 360000 bytes of valid comment lines, so size is the only reason to refuse the file.
    for (int i = 0; i < 20000; ++i) out << "# padding padding\n";
  }
  const TSettingsRead read = LoadSettings(path.string());
  // The good mute line at the top is not taken either: the file is refused as a whole.
  EXPECT_EQ(read.settings, TGameSettings{});
  EXPECT_FALSE(read.notices.empty());
}

}  // namespace
