/*
 * Checks the main menu's pages, its save-slot buttons and hints, and the top menu's victory
 * button. The main menu tests write slot files into a folder of their own, build a TMenuMain on
 * that folder's prefix, switch pages with SetPage and then read the buttons or send clicks and
 * pointer moves. A click returns a command id and leaves the chosen group index in clickedValue.
 * Files usually have to be in place before the menu or page that shows them is built.
 */
#include "ui/DMenuMain.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "ui/DMenuTop.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder of save slots for each test.
class MainMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep the folders apart when several test processes run at
    // once.
    dir = fs::temp_directory_path() /
          ("zemtar_slots_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A folder left by an earlier process with the same id would bring stale slots into the test,
    // so it is emptied first.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // The closing slash lets a slot's file name be joined straight on; the hint checks expect the
  // result to equal SlotFile(n).
  std::string Prefix() const { return dir.string() + "/"; }
  fs::path SlotFile(int n) const { return dir / ("save" + std::to_string(n) + ".svs"); }
  // Writes slot n with a modification time `seconds` after a fixed moment.
  void Save(int n, int seconds) {
    // The stream is a temporary, closed at the end of this statement. The write is therefore
    // finished before the next line sets the time, and cannot replace it.
    std::ofstream(SlotFile(n)) << "x";
    fs::last_write_time(SlotFile(n), base + std::chrono::seconds(seconds));
  }
  // Read once per test object, so equal seconds give exactly equal file times. Starting a day back
  // keeps the offsets used here, at most 300 seconds, in the past.
  const fs::file_time_type base = fs::file_time_type::clock::now() - std::chrono::hours(24);
  static TMenuItemRadio* Group(TMenuMain& menu, const std::string& name) {
    return dynamic_cast<TMenuItemRadio*>(menu.Item(menu.FindItem(name)));
  }
  // Empty entries are skipped, but an item that is not a button comes back as a null pointer, so
  // ExpectPage notices it instead of passing over it.
  static std::vector<TMenuItemButton*> Buttons(TMenuMain& menu) {
    std::vector<TMenuItemButton*> out;
    for (const auto& item : menu.items) {
      if (item) out.push_back(dynamic_cast<TMenuItemButton*>(item.get()));
    }
    return out;
  }

  fs::path dir;
};

struct TRow {
  int y, id;
  const char* caption;
  const char* hint;
};

// Compares a whole page in order, with the position and size its buttons share. The count is
// asserted first so that the indexing stays in range; a failed assertion leaves only this helper,
// and the calling test goes on.
void ExpectPage(const std::vector<TMenuItemButton*>& buttons, const std::vector<TRow>& rows) {
  ASSERT_EQ(buttons.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ASSERT_NE(buttons[i], nullptr);
    EXPECT_EQ(buttons[i]->x, 10);
    EXPECT_EQ(buttons[i]->y, rows[i].y);
    EXPECT_EQ(buttons[i]->width, 150);
    EXPECT_EQ(buttons[i]->height, 15);
    EXPECT_EQ(buttons[i]->id, rows[i].id);
    EXPECT_EQ(buttons[i]->caption, rows[i].caption);
    EXPECT_EQ(buttons[i]->hint, rows[i].hint);
    EXPECT_EQ(buttons[i]->name, "");
  }
}

TEST_F(MainMenuTest, StarMapAndBattlePages) {
  TMenuMain menu(Prefix());
  EXPECT_EQ(menu.width, 270);
  EXPECT_EQ(menu.height, 300);
  EXPECT_EQ(menu.backColour, clNavy);
  EXPECT_EQ(menu.page, 1);
  ExpectPage(Buttons(menu), {{30, 5, "Продолжить", "Продолжить игру"},
                             {50, 3, "Сохранить", "Сохранить"},
                             {70, 23, "Загрузить", "Загрузить"},
                             {90, 35, "Достижения", "Просмотреть достижения"},
                             {110, 6, "Выход", "Выйти из игры"},
                             {130, 60, "Настройки", "Звук, экран, подсказки"}});
  menu.SetPage(4);
  EXPECT_EQ(menu.page, 4);
  ExpectPage(Buttons(menu), {{10, 5, "Продолжить", "Продолжить игру"},
                             {30, 58, "Перезапустить", "Перезапустить битву"},
                             {50, 3, "Сохранить", "Сохранить игру"},
                             {70, 23, "Загрузить", "Загрузить игру"},
                             {90, 24, "Выйти из битвы", "Покинуть битву"},
                             {110, 60, "Настройки", "Звук, экран, подсказки"}});
  // Rows are 15 high, so y 35 falls in the second one, which starts at 30, and gives its id 58.
  EXPECT_EQ(menu.Click(20, 35), 58);
  // A page number without a layout is still stored, and it leaves no buttons behind from the page
  // before.
  menu.SetPage(9);
  EXPECT_EQ(menu.page, 9);
  EXPECT_TRUE(Buttons(menu).empty());
}

TEST_F(MainMenuTest, LoadPageWithoutSavesActsAsCancel) {
  TMenuMain menu(Prefix());
  menu.SetPage(2);
  TMenuItemRadio* group = Group(menu, "LOAD");
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->caption, "caption");
  EXPECT_EQ(group->hint, "hint");
  // Index 0 of the group is the cancel button, so slot n is found at index n + 1 throughout these
  // tests.
  TMenuItemButton* cancel = group->Button(0);
  EXPECT_EQ(cancel->y, 185);
  EXPECT_EQ(cancel->id, 26);
  EXPECT_EQ(cancel->caption, "отмена");
  EXPECT_EQ(cancel->hint, "не загружать");
  for (int n = 0; n < 10; ++n) {
    TMenuItemButton* b = group->Button(n + 1);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->y, 15 * n + 20);
    EXPECT_EQ(b->width, 250);
    // An empty slot carries the same command as cancel, so choosing it loads nothing.
    EXPECT_EQ(b->id, 26);
    EXPECT_EQ(b->caption, std::to_string(n) + "   нету сохранения ") << "the slot's number, and that it is empty";
    // rfind with position 0 matches only at the start, so this checks how the hint begins and
    // leaves its ending open.
    EXPECT_EQ(b->hint.rfind("Сюда ещё ничего не успели сохранить", 0), 0u);
  }
  // Slot 3's button: the menu reports the group index, slot + 1.
  EXPECT_EQ(menu.Click(20, 15 * 3 + 25), 26);
  // The click at y 70 lands in slot 3's row, which starts at 65, and so reports index 4.
  EXPECT_EQ(menu.clickedValue, 4);
}

// Sets a slot's file time to a moment of the local calendar.
void SetLocalTime(const fs::path& file, int year, int month, int day, int hour, int minute) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so March 2026 is stored as 126 and 2.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  // A negative value makes mktime work out whether summer time applies. A fixed 0 could shift the
  // hour on dates when it does.
  local.tm_isdst = -1;
  const auto at = std::chrono::system_clock::from_time_t(std::mktime(&local));
  fs::last_write_time(file, std::chrono::file_clock::from_sys(at));
}

TEST_F(MainMenuTest, SlotButtonsFollowTheFiles) {
  // Save creates the file; the time it sets is replaced at once by the calendar moment on the next
  // line. Both files must exist before the menu is built, because its slot fields are read
  // straight afterwards.
  Save(3, 10);
  SetLocalTime(SlotFile(3), 2026, 3, 5, 14, 7);
  Save(0, 20);
  SetLocalTime(SlotFile(0), 2025, 12, 31, 23, 59);
  TMenuMain menu(Prefix());
  EXPECT_EQ(menu.slotState[3], "Ok");
  EXPECT_EQ(menu.slotState[2], "No");
  // The date is shown as day, month, two-digit year and local time, so 5 March 2026 at 14:07
  // becomes 05.03.26 14:07.
  EXPECT_EQ(menu.slotDate[3], "05.03.26 14:07");
  EXPECT_EQ(menu.slotDate[2], "");
  const std::string hint = "дата создания файла " + SlotFile(3).string();
  EXPECT_EQ(menu.slotHint[3], hint);

  menu.SetPage(2);
  TMenuItemButton* load = Group(menu, "LOAD")->Button(4);
  EXPECT_EQ(load->id, 22);
  EXPECT_EQ(load->caption, "3  05.03.26 14:07  загрузить ");
  EXPECT_EQ(load->hint, hint);
  TMenuItemButton* progress = Group(menu, "LOAD")->Button(1);
  EXPECT_EQ(progress->id, 22) << "the progress slot loads like any other";
  EXPECT_EQ(progress->caption, "0  31.12.25 23:59  автосохранение ");

  menu.SetPage(3);
  TMenuItemRadio* save = Group(menu, "SAVE");
  ASSERT_NE(save, nullptr);
  EXPECT_EQ(save->Button(0)->hint, "не сохранять");
  EXPECT_EQ(save->Button(0)->id, 26);
  // Command 4 serves used and empty slots alike on the save page. Only the caption, and for a used
  // slot the added warning in the hint, tell the player that something will be overwritten.
  EXPECT_EQ(save->Button(4)->id, 4);
  EXPECT_EQ(save->Button(4)->caption, "3  05.03.26 14:07  перезаписать ");
  EXPECT_EQ(save->Button(4)->hint, hint + "\rпредыдущее сохранение будет потеряно");
  EXPECT_EQ(save->Button(3)->id, 4);
  EXPECT_EQ(save->Button(3)->caption, "2   нету сохранения ");
  // The player does not save into the game's own slot.
  EXPECT_EQ(save->Button(1)->id, kCmdProgressSlot);
  EXPECT_EQ(save->Button(1)->caption, "0  31.12.25 23:59  автосохранение ");
  // y 25 is in slot 0's row, so the index is 1 and the command is the progress slot's, not the
  // save command 4.
  EXPECT_EQ(menu.Click(20, 25), kCmdProgressSlot);
  EXPECT_EQ(menu.clickedValue, 1);
  // y 55 is in slot 2's row, which starts at 50: index 3, and an ordinary save.
  EXPECT_EQ(menu.Click(20, 15 * 2 + 25), 4);
  EXPECT_EQ(menu.clickedValue, 3);
}

TEST_F(MainMenuTest, SaveMadeAfterwardsShowsOnTheLoadPage) {
  TMenuMain menu(Prefix());
  menu.SetPage(3);
  Save(5, 10);  // the save command writes the slot while page 3 is built
  menu.SetPage(2);
  // The menu was built while the folder was empty, so id 22 at index 6, slot 5, shows that opening
  // the page looks at the files again.
  EXPECT_EQ(Group(menu, "LOAD")->Button(6)->id, 22);
}

TEST_F(MainMenuTest, SamePageKeepsTheSelection) {
  TMenuMain menu(Prefix());
  menu.SetPage(2);
  menu.Click(20, 15 * 2 + 25);
  TMenuItemRadio* group = Group(menu, "LOAD");
  EXPECT_EQ(group->selected, 3);
  // Setting the current page again must not rebuild it, or the player's choice would be lost; the
  // group stays the same object.
  menu.SetPage(2);
  EXPECT_EQ(Group(menu, "LOAD"), group);
  EXPECT_EQ(group->selected, 3);
  // Going through another page replaces the items, so the group is looked up again afterwards
  // instead of using the old pointer. The new one starts with nothing selected, -1.
  menu.SetPage(1);
  menu.SetPage(2);
  EXPECT_EQ(Group(menu, "LOAD")->selected, -1);
}

TEST_F(MainMenuTest, ChangingThePageDropsTheOldHint) {
  TMenuMain menu(Prefix());
  TBitmap frame(menu.width, menu.height);
  // Whether the tooltip box is drawn at the spot a button's hint goes.
  auto boxDrawn = [&](int hintX, int hintY) {
    // The menu is drawn again for each question, and the pixel one step inside the box's corner
    // tells whether the box is there.
    menu.Draw(frame.Canvas());
    return frame.Canvas().Pixel(hintX + 1, hintY + 1) == clGray;
  };
  struct Case {
    int page;
    int pointerY;  // on a button of that page, x 20
    const char* hint;
    int nextPage;
  };
  const Case cases[] = {
      {4, 55, "Сохранить игру", 3},  // "Сохранить" in a battle opens the save slots
      {4, 95, "Покинуть битву", 1},  // leaving a battle: the star-map page next
      {1, 55, "Сохранить", 3},
      {2, 190, "не загружать", 1},  // the radio group's hint goes too
  };
  for (const Case& c : cases) {
    menu.SetPage(c.page);
    menu.MouseMove(20, c.pointerY);
    ASSERT_EQ(menu.hint, c.hint);
    // The position is copied before the page changes, so the later check looks at the spot where
    // the old hint was drawn.
    const int hintX = menu.hintX, hintY = menu.hintY;
    EXPECT_TRUE(boxDrawn(hintX, hintY)) << c.hint;
    menu.SetPage(c.page);
    EXPECT_EQ(menu.hint, c.hint) << "the same page keeps its hint";
    menu.SetPage(c.nextPage);
    EXPECT_EQ(menu.hint, "") << c.hint;
    EXPECT_FALSE(boxDrawn(hintX, hintY)) << c.hint;
  }
}

TEST_F(MainMenuTest, NewestSlot) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> saves;  // slot, seconds
    int expected;
  };
  // Slot 0 is the mark to beat: another slot counts only if it is strictly newer. With slot 0 at
  // 100, slot 3 at 100 gives -1, while slots 2 at 200 and 5 at 300 give 5. Without slot 0 the
  // newest of the rest wins, and equal times go to the lowest number.
  const std::vector<Case> cases = {
      {"no saves", {}, -1},
      {"only slot 0", {{0, 100}}, -1},
      {"older than slot 0", {{0, 100}, {2, 50}}, -1},
      {"as old as slot 0", {{0, 100}, {3, 100}}, -1},
      {"the newest wins", {{0, 100}, {2, 200}, {5, 300}}, 5},
      {"the newest wins in any order", {{0, 100}, {2, 300}, {5, 200}}, 2},
      {"no slot 0: newest of the rest", {{4, 50}, {7, 40}}, 4},
      {"no slot 0: lowest on equal times", {{6, 70}, {3, 70}}, 3},
  };
  for (const Case& c : cases) {
    // Files of the previous case would take part in the comparison, so the folder is emptied
    // before each one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& [slot, seconds] : c.saves) Save(slot, seconds);
    const TMenuMain menu(Prefix());
    EXPECT_EQ(menu.NewestSlot(), c.expected) << c.what;
  }
}

TEST(TopMenu, VictoryButtonAppearsOnceAndGoes) {
  TMenuTop top;
  EXPECT_EQ(top.width, 300);
  EXPECT_EQ(top.height, 40);
  EXPECT_EQ(top.backColour, clSilver);
  EXPECT_EQ(top.Click(20, 20), 31);
  EXPECT_EQ(top.Click(200, 20), 0);
  // Repeated calls, as from a tick loop, must not add a second button; the count below finds just
  // one.
  for (int tick = 0; tick < 5; ++tick) top.ShowVictoryButton();
  EXPECT_EQ(top.hasVictoryButton, 1);
  int count = 0;
  // The null check comes before the name is read, and the true or false result adds 1 or 0.
  for (const auto& item : top.items) count += item && item->name == "VICBTN";
  EXPECT_EQ(count, 1);
  EXPECT_EQ(top.Click(200, 20), 32);
  top.MouseMove(200, 20);
  EXPECT_EQ(top.hint, "Победно завершить уровень");
  top.HideVictoryButton();
  EXPECT_EQ(top.hasVictoryButton, 0);
  EXPECT_EQ(top.hint, "") << "the hint of the removed button stayed";
  EXPECT_EQ(top.FindItem("VICBTN"), -1);
  EXPECT_EQ(top.Click(200, 20), 0);
  // Hiding a button that is already gone changes nothing, and the menu's other button still
  // answers with 31.
  top.HideVictoryButton();
  EXPECT_EQ(top.Click(20, 20), 31);
  top.ShowVictoryButton();
  EXPECT_EQ(top.Click(200, 20), 32);
}

}  // namespace
