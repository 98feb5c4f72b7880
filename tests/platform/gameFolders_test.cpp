// Where an installed game finds its data and keeps what it writes.
#include "platform/runtime/GameFolders.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/canvas/Canvas.h"
#include "ui/DMenuAchV.h"
#include "ui/DMenuEAch.h"
#include "ui/DMenuUpgrade.h"

namespace fs = std::filesystem;

namespace {

// Parent folders are made first, so a test can name a file in a tree that does not exist yet. An
// existing file is truncated. The stream is a temporary, so the text is flushed and the file
// closed by the end of the statement.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A missing file reads as "", so comparing contents also fails when the file is not there at all.
std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Each test works in its own fresh root. SetUp fills data but only names user, so a test's first
// PrepareUserFolder call starts without a user folder unless the test wrote into it.
class GameFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a string
    // literal.
    char pattern[] = "/tmp/zemtar_foldersXXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root = made;
    // An installed tree: <root>/usr/bin/zemtar and its data.
    data = root / "usr" / "share" / "zemtar";
    Write(data / "levels" / "main.lvl", "map");
    Write(data / "levels" / "lvl001.lvl", "one");
    Write(data / "levels" / "lvl002.lvl", "two");
    Write(data / "levels" / "README.md", "not a level");
    user = root / "home" / "zemtar";
  }
  // The shipped data folder outlives a test and must be cleared for the next one. Errors go into a
  // code rather than an exception, as this also runs after a failed SetUp, when root is still
  // empty.
  void TearDown() override {
    SetShippedDataFolder({});
    std::error_code ignored;
    fs::permissions(root, fs::perms::owner_all, ignored);
    fs::remove_all(root, ignored);
  }
  fs::path root, data, user;
  std::string error;
};

TEST_F(GameFolders, UserFolderFollowsXdgDataHomeElseHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* want;
  };
  // An empty or relative XDG value counts as unset and falls back to home. A relative home is
  // refused too, and with neither usable the result is an empty path.
  for (const Case c : {Case{"/x/data", "/home/a", "/x/data/zemtar"}, Case{nullptr, "/home/a", "/home/a/.local/share/zemtar"},
                       Case{"", "/home/a", "/home/a/.local/share/zemtar"},
                       Case{"relative/data", "/home/a", "/home/a/.local/share/zemtar"},
                       Case{"/x/data", nullptr, "/x/data/zemtar"}, Case{nullptr, nullptr, ""}, Case{"", "home", ""}}) {
    EXPECT_EQ(UserFolder(c.xdg, c.home), fs::path(c.want))
        << (c.xdg ? c.xdg : "(unset)") << " " << (c.home ? c.home : "(unset)");
  }
}

TEST_F(GameFolders, InstalledDataIsFoundBesideTheProgramOnlyWithItsStarMap) {
  // The bin folder is never created, so the ".." has to be folded in the path itself:
  // usr/bin/../share/zemtar becomes usr/share/zemtar.
  const fs::path program = root / "usr" / "bin" / "zemtar";
  EXPECT_EQ(InstalledDataFolder(program, "../share/zemtar"), data);
  // The development layout: no share/zemtar beside build/.
  EXPECT_EQ(InstalledDataFolder(root / "build" / "zemtar", "../share/zemtar"), fs::path());
  EXPECT_EQ(InstalledDataFolder({}, "../share/zemtar"), fs::path());
  // The two numbered levels remain, yet without main.lvl the folder no longer counts as installed
  // data.
  fs::remove(data / "levels" / "main.lvl");
  EXPECT_EQ(InstalledDataFolder(program, "../share/zemtar"), fs::path());
}

// The first start copies the campaign and makes the working directory; a
// later one adds only what is missing, so the player's edits and
// achievements stay and the shipped files are never written.
TEST_F(GameFolders, UserFolderGetsTheMissingLevelsAndKeepsTheRest) {
  // Levels land in _levels beside play, so a game running in play reaches them as "../_levels".
  const fs::path play = PrepareUserFolder(data, user, error);
  ASSERT_EQ(play, user / "play") << error;
  EXPECT_TRUE(fs::is_directory(play));
  EXPECT_EQ(Read(user / "_levels" / "main.lvl"), "map");
  EXPECT_EQ(Read(user / "_levels" / "lvl002.lvl"), "two");
  EXPECT_FALSE(fs::exists(user / "_levels" / "README.md"));

  // One case of each kind before the second start: a changed level, a file the data folder lacks,
  // a deleted level and a save.
  Write(user / "_levels" / "lvl001.lvl", "edited");
  Write(user / "_levels" / "achs.lvl", "achievements");
  fs::remove(user / "_levels" / "lvl002.lvl");
  Write(play / "saves" / "save0.svs", "save");
  ASSERT_EQ(PrepareUserFolder(data, user, error), play) << error;
  EXPECT_EQ(Read(user / "_levels" / "lvl001.lvl"), "edited");
  EXPECT_EQ(Read(user / "_levels" / "achs.lvl"), "achievements");
  EXPECT_EQ(Read(user / "_levels" / "lvl002.lvl"), "two");
  EXPECT_EQ(Read(play / "saves" / "save0.svs"), "save");
  EXPECT_EQ(Read(data / "levels" / "lvl001.lvl"), "one");
}

// A copy cut short leaves only its temporary file, which the next start
// replaces with a whole copy.
TEST_F(GameFolders, InterruptedCopyIsRedone) {
  // The leftover holds one byte of the three in "one", so a copy resumed or renamed as it stands
  // would show in the contents.
  Write(user / "_levels" / "lvl001.lvl.part", "o");
  ASSERT_FALSE(PrepareUserFolder(data, user, error).empty()) << error;
  EXPECT_EQ(Read(user / "_levels" / "lvl001.lvl"), "one");
  EXPECT_FALSE(fs::exists(user / "_levels" / "lvl001.lvl.part"));
}

TEST_F(GameFolders, FailuresAreNamedAndNothingIsStarted) {
  // A regular file occupies the name the levels folder needs, and the message must give that path.
  Write(user / "_levels", "a file in the way");
  EXPECT_TRUE(PrepareUserFolder(data, user, error).empty());
  EXPECT_NE(error.find((user / "_levels").string()), std::string::npos) << error;

  // Cleared so that the next check cannot pass on the previous message.
  error.clear();
  EXPECT_TRUE(PrepareUserFolder(root / "nowhere", root / "other", error).empty());
  EXPECT_NE(error.find("nowhere"), std::string::npos) << error;

  if (geteuid() != 0) {  // root writes anywhere
    error.clear();
    fs::create_directories(root / "locked");
    // Without the write permission no subfolder can be made inside.
    fs::permissions(root / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(PrepareUserFolder(data, root / "locked" / "zemtar", error).empty());
    EXPECT_FALSE(error.empty());
  }
}

TEST_F(GameFolders, OnlyPicturesSoundsAndProofsComeFromTheDataFolder) {
  struct Case {
    const char* path;
    const char* installed;  // relative to the data folder; "" = unchanged
  };
  // Proofs change folder as well as root: _levels/proofs becomes levels/replays. Other level files
  // and saves keep their paths because the player's own copies are used, and a picture path
  // without the leading "../" is not redirected.
  const Case cases[] = {{"../_pics/menu.bmp", "_pics/menu.bmp"},
                        {"../_DSounds/secret.wav", "_DSounds/secret.wav"},
                        {"../_levels/proofs/lvl007.replay", "levels/replays/lvl007.replay"},
                        {"../_levels/main.lvl", ""},
                        {"saves/save0.svs", ""},
                        {"_pics/menu.bmp", ""}};
  for (const Case& c : cases) EXPECT_EQ(ShippedFile(c.path), c.path) << "development layout";
  SetShippedDataFolder(data);
  for (const Case& c : cases) {
    const std::string want = *c.installed ? (data / c.installed).string() : c.path;
    EXPECT_EQ(ShippedFile(c.path), want);
  }
}

// The menus load their pictures from the data folder of an installed game,
// whose working directory has no _pics beside it.
TEST_F(GameFolders, MenusLoadTheirPicturesFromTheDataFolder) {
  PreloadFonts();
  // One blank sheet serves for all three pictures, since only the loaded flags are checked.
  TBitmap sheet(400, 320);
  for (const char* name : {"menu.bmp", "menuAch.bmp", "AchV.bmp"}) {
    fs::create_directories(data / "_pics");
    ASSERT_TRUE(sheet.SaveToFile((data / "_pics" / name).string()));
  }
  ASSERT_FALSE(PrepareUserFolder(data, user, error).empty()) << error;
  // The working directory belongs to the whole process. The menus load in their constructors, so
  // it and the data folder are set before them, and it is put back before TearDown deletes the
  // tree.
  const fs::path old = fs::current_path();
  fs::current_path(user / "play");
  SetShippedDataFolder(data);
  const TMenuUpgrade upgrades;
  const TMenuEAch editor;
  const TMenuAchV viewer;
  fs::current_path(old);
  EXPECT_TRUE(upgrades.iconsLoaded);
  EXPECT_TRUE(editor.iconsLoaded);
  EXPECT_TRUE(viewer.picturesLoaded);
}

}  // namespace
