/*
 * Defines the game's achievements with their texts and thresholds, and tracks how far the player
 * has come towards each. FillGameAchievementTable has to run before Evaluate or IsEarned, since
 * both read thresholds from the table. A TGAchs starts from zeros or from the values on disk;
 * Evaluate then measures the campaign's counters and level descriptors, raises the stored values
 * and writes them back. IsEarned keeps no flag of its own: it compares the stored value with the
 * threshold each time it is asked.
 */
#include "DGAchs.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "campaign/DLevelsState.h"
#include "platform/i18n/Translate.h"
#include "platform/runtime/DurableFile.h"
#include "platform/runtime/Errors.h"
#include "platform/runtime/Utf8.h"

const char* const cGANone = "cGANone";
// The path is relative, so loading and saving both depend on the working directory of the process.
const char* const kAchievementFilePath = "../_levels/achs.lvl";

std::array<TGAInfo, kGameAchievementEntries> GameAchievementTable;
std::unique_ptr<TGAchs> gameAchs;

// An index outside the table is ignored without a report. Only the title is cut to a length; the
// two longer texts are kept whole.
void SetGameAchievement(int index, int iconRow, int threshold, const std::string& title,
                        const std::string& earnedText, const std::string& hintText) {
  if (index < 0 || index >= kGameAchievementEntries) return;
  TGAInfo& e = GameAchievementTable[static_cast<size_t>(index)];
  e.title = Utf8Left(title, kGameAchievementTitleChars);
  e.earnedText = earnedText;
  e.hintText = hintText;
  e.iconRow = iconRow;
  e.threshold = threshold;
}

// The placeholders go in first and the real entries overwrite them, so the loop has to stay ahead
// of the calls. It can start at 1 because entry 0 is set right after it. A threshold of 0 is met
// by a stored 0, so an entry that has to be earned needs at least 1.
void FillGameAchievementTable() {
  for (int i = 1; i < kGameAchievementEntries; ++i) SetGameAchievement(i, 0, 0, cGANone, cGANone, cGANone);
  SetGameAchievement(0, 1, 1, N_("Человек"),
                     N_("Вы запустили игру и начали проходить игру. это уже достижение!"),
                     N_("Победите в первой битве"));
  SetGameAchievement(1, 2, 500, N_("Солдат"),
                     N_("убито 500 кораблей"),
                     N_("Уничтожьте 500 кораблей противника"));
  SetGameAchievement(2, 3, 2000, N_("Генерал"),
                     N_("убито 2000 кораблей"),
                     N_("Уничтожьте 2000 кораблей противника"));
  SetGameAchievement(3, 4, 5000, N_("Киллер"),
                     N_("убито 5000 кораблей"),
                     N_("Уничтожьте 5000 кораблей противника"));
  SetGameAchievement(4, 5, 10000, N_("Маньяк"),
                     N_("Превзойти вас сможет не каждый"),
                     N_("Уничтожьте 10000 кораблей противника"));
  // A threshold of 1 serves here as a yes-or-no mark: Evaluate stores 1 once its condition holds,
  // and there is no partial progress to show.
  SetGameAchievement(5, 6, 1, N_("Топливный магнат"),
                     N_("Корабли реже требуют подзаправки для перелетов"),
                     N_("Откройте 3 апгрейда для топливных баков"));
  SetGameAchievement(6, 7, 1, N_("Ищейка"),
                     N_("Ваш первый секретный уровень"),
                     N_("Найдите 1 секретный уровень"));
  SetGameAchievement(7, 8, 5, N_("Шерлок Холмс"),
                     N_("Заметные успехи в нахождении секретных уровней"),
                     N_("Найдите 5 секретных уровней"));
  SetGameAchievement(8, 9, 9, N_("Провидец"),
                     N_("Кто ищет тот всегда найдёт"),
                     N_("Найдите 9 секретных уровней"));
  SetGameAchievement(9, 10, 100, N_("Индеец"),
                     N_("Сила природы контролируется вами"),
                     N_("Отравляйте атмосферы планет"));
  SetGameAchievement(10, 11, 1, N_("Прагматик"),
                     N_("Удержать мир можно только оружием"),
                     N_("Откройте апгрейды, улучшающие оружие"));
  SetGameAchievement(11, 12, 100, N_("Захватчик"),
                     N_("захвачено 100 планет"),
                     N_("Захватите 100 планет"));
  SetGameAchievement(12, 13, 500, N_("Завоеватель"),
                     N_("захвачено 500 планет"),
                     N_("Захватите 500 планет"));
  SetGameAchievement(13, 14, 2000, N_("Освободитель"),
                     N_("захвачено 2000 планет"),
                     N_("Захватите 2000 планет"));
  // Entries 14 to 17 form a ladder: Evaluate gives them all the same number of won levels and only
  // the thresholds differ. With 60 levels won each stores 60, which earns the steps at 20 and 50
  // but not those at 100 and 111.
  SetGameAchievement(14, 15, 20, N_("Новичок"),
                     N_("Выиграно 20 сражений"),
                     N_("Выиграйте 20 сражений"));
  SetGameAchievement(15, 16, 50, N_("Любитель"),
                     N_("Выиграно 50 сражений"),
                     N_("Выиграйте 50 сражений"));
  SetGameAchievement(16, 17, 100, N_("Профессионал"),
                     N_("Галактика почти завоёвана"),
                     N_("Выиграйте 100 сражений"));
  SetGameAchievement(17, 18, 111, N_("Первопроходчик"),
                     N_("Вы одержали победу на всех полях сражения"),
                     N_("Выиграйте больше 100 сражений"));
  // Measured by the victory counter of kind 1, which also grows when a level is won again, unlike
  // the ladder before it, which counts each won level once.
  SetGameAchievement(18, 19, 300, N_("Игрун"),
                     N_("Никогда не сдавайтесь"),
                     N_("Одержано 300 побед"));
  SetGameAchievement(19, 20, 10, N_("Исследователь"),
                     N_("Не знаю зачем нужны апгрейды, но пригодятся"),
                     N_("Получите 10 апгрейдов"));
  SetGameAchievement(20, 21, 20, N_("Бывалый"),
                     N_("И один в поле воин. если с апгрейдами"),
                     N_("Получите 20 апгрейдов"));
  SetGameAchievement(21, 22, 30, N_("Апгрейд-Мэн"),
                     N_("Без апгрейдов - никуда"),
                     N_("Получите 30 апгрейдов"));
  SetGameAchievement(22, 23, 42, N_("Неостановимый"),
                     N_("Победа любой ценой. со скидками"),
                     N_("Получите все апгрейды"));
  // The threshold equals the exact number of won levels Evaluate asks for, but Evaluate copies it
  // from this table, so changing it here does not change the condition.
  SetGameAchievement(23, 24, 11, N_("Спринтер"),
                     N_("Вы прошли игру кратчайшим путём"),
                     N_("Сосредоточтесь на победе"));
  SetGameAchievement(24, 25, 25, N_("Осторожный"),
                     N_("Вы победили, попутно разбив разрозненные силы противника"),
                     N_("Двигайтесь к победе"));
  SetGameAchievement(25, 26, 20, N_("Защитник"),
                     N_("Звёздное оружие на страже мира"),
                     N_("Звёздное оружие. не держите его на полке"));
  SetGameAchievement(26, 27, 1000, N_("Начинающий"),
                     N_("Создано 1000 кораблей"),
                     N_("Создайте штуку кораблей"));
  SetGameAchievement(27, 28, 5000, N_("Ремесленник"),
                     N_("Создано 5000 кораблей"),
                     N_("Создайте пять штук кораблей"));
  SetGameAchievement(28, 29, 20000, N_("Мастер"),
                     N_("Создано 20000 кораблей"),
                     N_("Создайте много кораблей"));
  SetGameAchievement(29, 30, 100000, N_("Создатель"),
                     N_("Создано 50000 кораблей"),
                     N_("Создайте тьму кораблей"));
  // Entries 30 to 32 compare one strength figure, the whole-game maximum of kind 51, with rising
  // thresholds.
  SetGameAchievement(30, 31, 1000, N_("Боец"),
                     N_("Вашими усилиями создан чемпион"),
                     N_("создан корабль с силой большой"));
  SetGameAchievement(31, 32, 2000, N_("Убийца"),
                     N_("Вы создали корабль-убийцу"),
                     N_("создан корабль с силой большой"));
  SetGameAchievement(32, 33, 5000, N_("Мясник"),
                     N_("Вы создали практически непобедимый корабль"),
                     N_("создан корабль с силой большой"));
  SetGameAchievement(33, 34, 100, N_("Руководитель"),
                     N_("Победа не только в количестве кораблей"),
                     "");
  SetGameAchievement(34, 35, 1000, N_("Главный"),
                     N_("Меньше кораблей, да лучше"),
                     "");
  SetGameAchievement(35, 36, 5000, N_("Лидер"),
                     N_("Способность объединять корабли помогает одержать победу"),
                     "");
  SetGameAchievement(36, 37, 100, N_("Осторожный"),
                     N_("Усилить корабли - путь к победе"),
                     N_("Объедините корабли"));
  SetGameAchievement(37, 38, 500, N_("Сильный"),
                     N_("Армада в виде одного корабля"),
                     N_("Объедините корабли"));
  SetGameAchievement(38, 39, 1000, N_("Упорный"),
                     N_("Долгая битва - блестящий результат"),
                     "");
  SetGameAchievement(39, 40, 1, N_("Умный"),
                     N_("Небольшие, но серьёзные улучшения"),
                     N_("Откройте умные технологии"));
  SetGameAchievement(40, 41, 1, N_("Быстрый"),
                     N_("Сорость постройки кораблей - ключевой фактор победы"),
                     N_("Откройте апгрейды для фабрик"));
  SetGameAchievement(41, 42, 1, N_("Ремонтник"),
                     N_("Мастер и любитель ремонта"),
                     N_("Ремонтируйте корабли. а то их собьют"));
  SetGameAchievement(42, 43, 10, N_("Гринписовец"),
                     N_("Боец за чистоту космоса"),
                     N_("Очистите 10 планет"));
  SetGameAchievement(43, 44, 20, N_("Мирянин"),
                     N_("Чистое небо, чистое поле.. красота!..."),
                     N_("Очистите 20 планет"));
  SetGameAchievement(44, 45, 100, N_("Ученый"),
                     N_("Успешное использование вирусов в боевой обстановке"),
                     N_("Заразите чумой 100 кораблей противника"));
  SetGameAchievement(45, 46, 10, N_("Убийца богов"),
                     N_("Многих достойных противников Вы шлёпнули"),
                     N_("По мере завоевания убивайте боссов, попадающихся на пути"));
  SetGameAchievement(46, 47, 50, N_("Государь"),
                     N_("Вы основали сильное непобедимое государство"),
                     N_("Постройте 50 столиц"));
  SetGameAchievement(47, 48, 1000, N_("Каптер"),
                     N_("Главное победа"),
                     N_("Большие потери на полебоя"));
  SetGameAchievement(48, 49, 2000, N_("Капер"),
                     N_("Враги сильнее ваших войск"),
                     N_("Большие потери на поле боя"));
  SetGameAchievement(49, 50, 10000, N_("Трутень"),
                     N_("Жизнь ваших солдат н стоит и ломанного пенса"),
                     N_("Огромные потери на поле боя"));
  SetGameAchievement(50, 51, 50000, N_("Пирр"),
                     N_("Бездарное, неграмотное управление войсками - ваш конёк"),
                     N_("Неисчислимые потери (сброс всех достижений)"));
  SetGameAchievement(51, 52, 70, N_("Хитрец"),
                     N_("Ищете лёгкие пути, постоянно используя Звёздное оружие"),
                     N_("Звёздное орудие. Массовое производство"));
}

namespace {

// Upgrade kinds whose unlocks earn achievements.
bool Unlocked(const TAchievements& c, int upgradeKind) { return c.FindUnlock(upgradeKind) >= 0; }

}  // namespace

// The values are zeroed before loading because LoadValues leaves untouched whatever a missing or
// short file does not supply.
TGAchs::TGAchs() {
  ClearAll();
  LoadValues();
}

// Starts from zeros without reading the file. Evaluate still ends in SaveValues, so calling it on
// such an object replaces the values on disk.
TGAchs::TGAchs(TNoFile) { ClearAll(); }

void TGAchs::ClearAll() { values.fill(0); }

void TGAchs::LoadValues() {
  std::FILE* f = std::fopen(kAchievementFilePath, "rb");
  if (!f) {
    // A missing file is a campaign without achievements yet; any other
    // failure to open an existing file is an error.
    if (errno == ENOENT) return;
    throw EInOutError(std::string("Cannot open file \"") + kAchievementFilePath + "\": " + std::strerror(errno));
  }
  // A short file leaves the missing values at 0.
  std::array<unsigned char, 4> b{};
  for (int i = 0; i < kGameAchValueSlots; ++i) {
    // Fewer than four bytes end the loop before anything is stored, so a value cut off in the
    // middle is dropped instead of half used.
    if (std::fread(b.data(), 1, 4, f) != 4) break;
    // Values are stored low byte first and put together by hand, so the file reads the same on any
    // machine: bytes F4 01 00 00 give 500. The unsigned casts keep the shift by 24 from running
    // into a sign bit.
    values[static_cast<size_t>(i)] = static_cast<std::int32_t>(static_cast<std::uint32_t>(b[0]) |
                                                               (static_cast<std::uint32_t>(b[1]) << 8) |
                                                               (static_cast<std::uint32_t>(b[2]) << 16) |
                                                               (static_cast<std::uint32_t>(b[3]) << 24));
  }
  // A short read may be the plain end of the file or a real fault, and ferror tells them apart. It
  // has to be asked before fclose, which ends the stream, and the throw waits until the file is
  // closed so that the handle does not leak.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) throw EInOutError(std::string("Cannot read file \"") + kAchievementFilePath + "\"");
}

void TGAchs::SaveValues() const {
  // Replaced whole and flushed to the disk, so a failed write or a power
  // cut keeps the old values on disk.
  std::array<unsigned char, 4 * kGameAchValueSlots> bytes{};
  for (int i = 0; i < kGameAchValueSlots; ++i) {
    // Shifting the unsigned form is well defined for negative values too, and gives back the byte
    // order LoadValues expects.
    const auto v = static_cast<std::uint32_t>(values[static_cast<size_t>(i)]);
    for (int k = 0; k < 4; ++k) bytes[static_cast<size_t>(4 * i + k)] = static_cast<unsigned char>(v >> (8 * k));
  }
  WriteFileDurably(kAchievementFilePath, bytes.data(), bytes.size());
}

// Achievements 0 to 50 use slots 50 to 100, so 7 is kept in slot 57. Every other number shares
// slot 0, and that includes 51; a further number above it would mix its value with that one.
int TGAchs::SlotOf(int a) { return (a >= 0 && a <= 50) ? a + 50 : 0; }

std::int32_t TGAchs::ValueOf(int a) const { return values[static_cast<size_t>(SlotOf(a))]; }

// Values only go up, so a later pass over a campaign with smaller counters cannot take back what
// was earned.
void TGAchs::RaiseTo(int a, std::int32_t v) {
  std::int32_t& stored = values[static_cast<size_t>(SlotOf(a))];
  if (stored < v) stored = v;
}

// The range test comes before the table is indexed, and a number outside it counts as not earned.
bool TGAchs::IsEarned(int a) const {
  if (a < 0 || a >= kGameAchievementCount) return false;
  return ValueOf(a) >= GameAchievementTable[static_cast<size_t>(a)].threshold;
}

// Each test reads a quantity and hands it to RaiseTo, often for several achievements that differ
// only in threshold. Without a counter table it returns at once and writes nothing.
void TGAchs::Evaluate(const TDLevelsState& levels) {
  if (!levels.counters) return;
  const TAchievements& c = *levels.counters;
  // C(k): the whole-game counter of kind k, when it exists.
  auto has = [&](int k) { return c.Find(-1, k) >= 0; };
  auto C = [&](int k) { return c.ValueOr(-1, k, 0); };
  // A slot may have no descriptor, which counts as not won. The slot itself is not checked, so it
  // must lie inside levelDescs.
  auto won = [&](int slot) {
    const auto& d = levels.levelDescs[static_cast<size_t>(slot)];
    return d && d->won;
  };

  if (has(45))
    for (int a : {1, 2, 3, 4}) RaiseTo(a, C(45));
  if (Unlocked(c, 29) && Unlocked(c, 30) && Unlocked(c, 31)) RaiseTo(5, 1);

  int secrets = 0;
  int wonCount = 0;
  for (const auto& d : levels.levelDescs) {
    if (!d) continue;
    // A won hidden level counts twice over, among the secrets and among all won levels.
    if (d->hidden && d->won) ++secrets;
    if (d->won) ++wonCount;
  }
  // A reached achievement stores the quantity its test measured, so that
  // passing the test earns it.
  if (secrets > 0) RaiseTo(6, 1);
  // The bound is the threshold less one: five secrets pass it and store 5, which meets the
  // threshold of 5 exactly. The two must be changed together.
  if (secrets > 4) RaiseTo(7, secrets);
  if (secrets > 8) RaiseTo(8, secrets);
  if (has(53) && C(53) > 99) RaiseTo(9, C(53));
  if (Unlocked(c, 41) && Unlocked(c, 51) && Unlocked(c, 55)) RaiseTo(10, 1);
  if (has(54)) {
    if (C(54) > 99) RaiseTo(11, C(54));
    if (C(54) > 499) RaiseTo(12, C(54));
    if (C(54) > 1999) RaiseTo(13, C(54));
  }
  if (won(0)) RaiseTo(0, 1);
  if (wonCount > 0)
    for (int a : {14, 15, 16, 17}) RaiseTo(a, wonCount);
  // Holds only while exactly 11 levels are won, slot 9 among them, so it has to be evaluated at
  // that moment; a twelfth win later does not undo it. The condition is no quantity, so the
  // threshold itself is stored to mark it as earned.
  if (wonCount == 11 && won(9)) RaiseTo(23, GameAchievementTable[23].threshold);
  // The four slots must still be unwon when this runs with at least 21 wins. Winning one of them
  // afterwards leaves the achievement in place.
  if (wonCount > 20 && !won(54) && !won(18) && !won(41) && !won(35))
    RaiseTo(24, GameAchievementTable[24].threshold);
  if (has(1) && C(1) > 99) RaiseTo(18, C(1));
  // Counts the unlock counters themselves, since the value of each names an upgrade and would make
  // no sense in a sum.
  const int unlocks = c.CountOfKind(8);
  if (unlocks > 0)
    for (int a : {19, 20, 21, 22}) RaiseTo(a, unlocks);
  const int starWeapons = c.CountOfKind(36);
  if (starWeapons > 0) {
    RaiseTo(25, starWeapons);
    RaiseTo(51, starWeapons);
  }
  // Existence is not enough here: CountVictory can leave a total of -1 when no level has a counter
  // of the source kind.
  if (has(45) && C(45) >= 1)
    for (int a : {26, 27, 28, 29}) RaiseTo(a, C(45));
  if (has(51) && C(51) > 0)
    for (int a : {30, 31, 32}) RaiseTo(a, C(51));
  if (has(50) && C(50) > 0)
    for (int a : {33, 34, 35}) RaiseTo(a, C(50));
  // The best single kind-15 counter, where kind 50 above is a total over all of them. With levels
  // at 60 and 80 this is 80 and the total is 139, so entry 33 is reached at 100 while entry 36,
  // also at 100, is not.
  const int joined = c.MaxOfKind(15);
  if (joined > 0)
    for (int a : {36, 37, 38}) RaiseTo(a, joined);
  if (Unlocked(c, 41) && Unlocked(c, 54) && Unlocked(c, 62)) RaiseTo(39, 1);
  if (Unlocked(c, 67) && Unlocked(c, 68) && Unlocked(c, 13)) RaiseTo(40, 1);
  if (has(55) && C(55) > 0) RaiseTo(41, C(55));
  if (has(56) && C(56) > 0) {
    RaiseTo(42, C(56));
    RaiseTo(43, C(56));
  }
  if (has(57) && C(57) > 0) RaiseTo(45, C(57));
  if (has(58) && C(58) > 0) RaiseTo(46, C(58));
  if (has(60) && C(60) >= 1)
    for (int a : {47, 48, 49, 50}) RaiseTo(a, C(60));
  if (has(59) && C(59) > 0) RaiseTo(44, C(59));
  // RaiseTo changes memory alone, so the pass ends by writing all values, even when none of them
  // rose.
  SaveValues();
}
