// The file of losses: what is written reads back, a damaged or newer file
// is refused with its line and changes nothing, a missing file is no loss.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/LossCounts.h"

TEST(LossCounts, WrittenCountsReadBackAndAMissingFileIsNoLoss) {
  // mkdtemp writes the folder's name over the X letters, so this must be an array of its own and
  // not a pointer to a literal.
  char pattern[] = "/tmp/zemtar_lossesXXXXXX";
  const std::filesystem::path dir = mkdtemp(pattern);
  const std::string path = (dir / "losses.txt").string();
  TLossCounts counts;
  std::string error;
  // The file does not exist yet: loading succeeds and the counts stay at zero, so a first run is
  // not an error.
  ASSERT_TRUE(counts.Load(path, error)) << error;
  EXPECT_EQ(counts.Lost(6), 0);
  counts.Note(6);
  counts.Note(6);
  // 110 is the last level index that is counted. 111 and -1 lie just outside and must not touch a
  // neighbour.
  counts.Note(110);
  counts.Note(111);  // off the map: ignored
  counts.Note(-1);
  ASSERT_TRUE(counts.Save(path, error)) << error;
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  TLossCounts again;
  ASSERT_TRUE(again.Load(path, error)) << error;
  EXPECT_EQ(again.Lost(6), 2);
  EXPECT_EQ(again.Lost(110), 1);
  EXPECT_EQ(again.Lost(0), 0);
  // The file numbers levels from 1 and the code from 0, so index 6 is written as level 7 and 110
  // as level 111. Levels without losses are left out.
  EXPECT_EQ(again.Format(), "zemtar-losses 1\nlevel 7 lost 2\nlevel 111 lost 1\n");
  // A folder that is not there: the failure is reported.
  EXPECT_FALSE(counts.Save((dir / "no" / "losses.txt").string(), error));
  // The message names the temporary file, since that is the one that could not be opened.
  EXPECT_NE(error.find("losses.txt.tmp"), std::string::npos) << error;
  std::filesystem::remove_all(dir);
}

TEST(LossCounts, ADamagedFileIsRefusedAndChangesNothing) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Levels 0 and 112 are the nearest numbers outside the range 1 to 111 that a file may hold.
  const Case cases[] = {
      {"", "empty"},
      {"zemtar-replay 1\n", "line 1: not a file of losses"},
      {"zemtar-losses 2\nlevel 1 lost 1\n", "line 1: version 2 is newer"},
      {"zemtar-losses 1\nlevel 0 lost 1\n", "line 2: expected"},
      {"zemtar-losses 1\nlevel 112 lost 1\n", "line 2: expected"},
      {"zemtar-losses 1\nlevel 3 lost -1\n", "line 2: expected"},
      {"zemtar-losses 1\nlevel 3 lost 2 more\n", "line 2: expected"},
      {"zemtar-losses 1\nlevel 3 won 2\n", "line 2: expected"},
      {"zemtar-losses 1\nlevel x lost 2\n", "line 2: expected"},
  };
  for (const Case& c : cases) {
    TLossCounts counts;
    // A count is noted before parsing, so a parser that cleared or half filled the object before
    // refusing the text would be caught below.
    counts.Note(2);
    std::string error;
    EXPECT_FALSE(counts.Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(counts.Lost(2), 1) << "a refused file leaves the counts";
  }
  TLossCounts counts;
  std::string error;
  // Windows line ends and an empty last line are accepted. Level 3 in the file is index 2 in the
  // code.
  EXPECT_TRUE(counts.Parse("zemtar-losses 1\r\nlevel 3 lost 4\r\n\n", error)) << error;
  EXPECT_EQ(counts.Lost(2), 4);
}
