#pragma once
// The game's 52 named achievements and their stored values. The values live
// in "../_levels/achs.lvl", apart from any save, and are re-evaluated from
// the campaign's counters and star map after every won battle.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

class TDLevelsState;

struct TGAInfo {
  std::string title;
  std::string earnedText;
  std::string hintText;
  std::int32_t iconRow = 0;
  std::int32_t threshold = 0;
};

constexpr int kGameAchievementEntries = 101;
constexpr int kGameAchievementCount = 52;
constexpr int kGameAchValueSlots = 2001;
// The title of a table entry that is not an achievement.
extern const char* const cGANone;
// Titles are short strings.
constexpr int kGameAchievementTitleChars = 50;

extern std::array<TGAInfo, kGameAchievementEntries> GameAchievementTable;
void FillGameAchievementTable();
void SetGameAchievement(int index, int iconRow, int threshold, const std::string& title,
                        const std::string& earnedText, const std::string& hintText);

class TGAchs {
 public:
  // Clears the values and loads the file when it exists.
  TGAchs();
  // Values all 0, the file is not read: the store the game starts with when
  // the file cannot be read.
  struct TNoFile {};
  explicit TGAchs(TNoFile);

  std::array<std::int32_t, kGameAchValueSlots> values{};

  void ClearAll();
  void LoadValues();
  void SaveValues() const;
  static int SlotOf(int a);
  std::int32_t ValueOf(int a) const;
  void RaiseTo(int a, std::int32_t v);
  // Re-evaluates every achievement from the controller's counters and
  // descriptors, then rewrites the file.
  void Evaluate(const TDLevelsState& levels);
  // Only the 52 achievements can be earned.
  bool IsEarned(int a) const;
};

// The program-wide store, created at start-up before the main window.
extern std::unique_ptr<TGAchs> gameAchs;
// The achievement file's path.
extern const char* const kAchievementFilePath;
