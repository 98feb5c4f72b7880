// The hints file: what is noted reads back; a damaged or newer file is
// refused and changes nothing; a name the game does not know is kept.
#include <gtest/gtest.h>

#include <string>

#include "common/HintsSeen.h"

TEST(HintsSeen, NotedHintsReadBackAndUnknownNamesAreKept) {
  THintsSeen hints;
  EXPECT_TRUE(hints.Note("drag"));
  EXPECT_TRUE(hints.Note("future_hint_2"));
  EXPECT_FALSE(hints.Note("Drag me")) << "a name the file could not hold";
  EXPECT_FALSE(hints.Note(""));
  THintsSeen again;
  std::string error;
  ASSERT_TRUE(again.Parse(hints.Format(), error)) << error;
  EXPECT_TRUE(again.Seen("drag"));
  EXPECT_TRUE(again.Seen("future_hint_2"));
  EXPECT_FALSE(again.Seen("arc"));
  EXPECT_EQ(again.Format(), "zemtar-hints 1\nseen drag\nseen future_hint_2\n");
}

TEST(HintsSeen, ADamagedOrNewerFileIsRefusedAndChangesNothing) {
  struct Case {
    const char* text;
    const char* says;
  };
  const Case cases[] = {
      {"", "empty"},
      {"zemtar-losses 1\n", "not a file of hints"},
      {"zemtar-hints 2\nseen drag\n", "newer"},
      {"zemtar-hints 1\nseen ../../etc\n", "line 2"},
      {"zemtar-hints 1\nshown drag\n", "line 2"},
      {"zemtar-hints 1\nseen\n", "line 2"},
  };
  for (const Case& c : cases) {
    THintsSeen hints;
    hints.Note("arc");
    std::string error;
    EXPECT_FALSE(hints.Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_TRUE(hints.Seen("arc")) << c.text;
    EXPECT_FALSE(hints.Seen("drag")) << c.text;
  }
}
