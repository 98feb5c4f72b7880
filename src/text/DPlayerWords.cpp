/*
 * Turns the panel's posted messages, goal formats and kind numbers into sentences for the player.
 * A posted text is matched in its source words against kRoutes, through an index by first byte,
 * and RouteForPlayer then follows the row found: hold the message back, or build its words by
 * rewrite, fixed text or the posted words. Goal lines, level goals and upgrade names come from
 * tables of their own. The tables are constant and hold untranslated texts that go through Tr only
 * when a sentence is built, so they work in whatever language is in force. What changes at run
 * time is the last text looked up with its route, kept under a mutex.
 */
#include "DPlayerWords.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/i18n/Words.h"

namespace {

// Strips the space character only, so tabs and line ends stay. An empty text and one made of
// spaces both give "".
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  // The second search can't fail here, since a non-space was found above. For "  ab " first is 2
  // and the last non-space is at 3, so 3 - 2 + 1 = 2 characters are kept.
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The kind at the end of an upgrade message, " апгрейд NAME KIND добавлен "
// with the name cut to fit: the number is what names the upgrade. 0 when
// there is none.
int TrailingKind(const std::string& text, const char* suffix) {
  // Cuts the suffix by its length without comparing it, so the caller must pass the suffix of the
  // row that matched. Both sizes count bytes, so Cyrillic letters of more than one byte do no
  // harm. " апгрейд Имя 12 добавлен " becomes "апгрейд Имя 12".
  const std::string body = Trim(text.substr(0, text.size() - std::string_view(suffix).size()));
  const auto space = body.find_last_of(' ');
  // A body without a space is taken whole as the number; otherwise the last word is, "12" in the
  // example above, however many words the name has.
  const std::string number = space == std::string::npos ? body : body.substr(space + 1);
  int kind = 0;
  // An empty word and a number too large for int are reported in ec, without an exception.
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), kind);
  // The whole word must be digits (a leading minus is accepted): "12a" stops before the end and
  // gives 0 rather than 12.
  return ec == std::errc() && end == number.data() + number.size() ? kind : 0;
}

// What follows a prefix, trimmed: the reason of an error, a slot number.
std::string After(const std::string& text, const char* prefix) {
  // Like TrailingKind, this cuts by length and trusts the match already made. A text shorter than
  // the prefix would make substr throw, so a rewrite may only be reached through a row whose
  // prefix is at least as long as the one given here.
  return Trim(text.substr(std::string_view(prefix).size()));
}

// The rewrites read the numbers (and the system's own error texts) out of
// the posted words and put them into the player's sentence.
std::string Bought(const std::string& text) {
  // The suffix repeats the one in this rewrite's row of kRoutes; change both together, or the cut
  // falls in the wrong place. A kind read as 0 still makes a sentence, with "апгрейд 0" as the
  // name.
  return Format(Tr("Куплено: {1}"), PlayerUpgradeName(TrailingKind(text, " добавлен ")));
}
std::string NotBought(const std::string& text) {
  // Shares its prefix with the row of Bought; the suffix alone tells the two messages apart, so it
  // must be the one cut here.
  return Format(Tr("Не куплено «{1}»: мало кораблей"), PlayerUpgradeName(TrailingKind(text, " мало кораблей ")));
}
std::string ContinuedSave(const std::string& text) {
  // The prefix leaves out the space that ends the row's prefix; Trim in After removes it.
  // "сохранение номер 3" gives "3".
  return Format(Tr("Продолжена игра из сохранения {1}"), After(text, "сохранение номер"));
}
std::string SettingsNotSaved(const std::string& text) {
  // Keeps what follows the colon as it was posted, so a reason from the system reaches the player
  // untranslated inside a translated sentence. With nothing after the colon the reason is empty.
  return Format(Tr("Настройки не записаны: {1}"), After(text, "ERROR настройки не записаны:"));
}
std::string AutosaveNotSaved(const std::string& text) {
  return Format(Tr("Автосохранение не записано: {1}"), After(text, "ERROR автосохранение не записано:"));
}
std::string ReplayNotPlayed(const std::string& text) {
  return Format(Tr("Запись боя не проигрывается: {1}"), After(text, "ERROR запись боя не проигрывается:"));
}
std::string ReplayNotSaved(const std::string& text) {
  return Format(Tr("Запись боя не сохранена: {1}"), After(text, "ERROR запись боя не сохранена:"));
}
// The number stays text and is never parsed, so whatever was posted after the prefix is shown:
// "получено очков 150" gives "150".
std::string Score(const std::string& text) { return Format(Tr("Очки за битву: {1}"), After(text, "получено очков")); }
std::string Victories(const std::string& text) { return Format(Tr("Побед всего: {1}"), After(text, "победы")); }
std::string Countdown(const std::string& text) {
  // Cuts at the first dot, not at the row's five-dot suffix, so "5....." gives "5" and further
  // dots vanish as well. The row's suffix makes sure that a dot is found.
  return Format(Tr("Звёздное разрушение через {1}"), Trim(text.substr(0, text.find('.'))));
}

// Rows that let a message through come first for each family; the
// developer's own messages are listed too, so that the table says where
// each of them goes (and a test holds every one of them back).
constexpr TMessageRoute kRoutes[] = {
    // --- orders and purchases ---
    {"Слишком далеко", "", false, true, N_("Слишком далеко: цель вне радиуса прыжка"), nullptr},
    {"мало топлива", "", true, true, N_("Мало топлива: часть кораблей осталась на планете"), nullptr},
    {" апгрейд ", " добавлен ", false, true, "", Bought},
    {" апгрейд ", " мало кораблей ", false, true, "", NotBought},
    {"Не хватает кораблей: ", "", false, true, "", nullptr},
    {"предел количества кораблей достигнут", "", true, true, N_("Достигнут предел числа кораблей в битве"), nullptr},
    {"на планете много кораблей", "", true, true, N_("Фабрика ждёт: на планете много кораблей"), nullptr},
    {"У вас нет планет", "", true, true, "", nullptr},
    // --- victory, defeat and what a victory brings ---
    {"ПОБЕДА !!!", "", true, true, N_("Победа!"), nullptr},
    {"кораблей игрока нету. поражение", "", true, true, N_("Поражение: у вас не осталось кораблей"), nullptr},
    // Good news, posted in red for the designer's panel.
    {"Вы получили доступ к апгрейду!", "", true, true, "", nullptr, RGB(0, 128, 0)},
    {"получено очков ", "", false, true, "", Score},
    {"победы ", "", false, true, "", Victories},
    // --- what the battle's rules do ---
    {"Обнаружена новая планета", "", true, true, "", nullptr},
    {"все планеты найдены", "", true, true, N_("Все планеты найдены"), nullptr},
    {"Галактический шторм", "", true, true, "", nullptr},
    {"Галактический шторм завершен", "", true, true, N_("Галактический шторм закончился"), nullptr},
    {"Подготовка к революции", "", false, true, N_("Во вражеском стане готовится революция"), nullptr},
    {"Revolution!", "", true, true, N_("Революция!"), nullptr},
    {"создаём секту", "", true, true, N_("Создаётся секта"), nullptr},
    {"Работа секты завершена", "", true, true, "", nullptr},
    {"корабли на карте отремонтированы", "", true, true, N_("Все ваши корабли отремонтированы"), nullptr},
    {"скорострельность кораблей увеличена", "", false, true, N_("Скорострельность кораблей увеличена"), nullptr},
    {"современное оружие доступно кораблям", "", false, true, N_("Современное оружие доступно кораблям"), nullptr},
    {"дополнительное оружие разработано", "", false, true, N_("Дополнительное оружие разработано"), nullptr},
    {"корабельная бомба \"surprise\"", "", false, true, N_("Корабли взрываются при гибели"), nullptr},
    {"алгоритм управляемого распада", "", false, true, N_("Корабли взрываются при гибели, не задевая своих"), nullptr},
    {"Планетарный щит", "", false, true, "", nullptr},
    {"портал открыт", "", true, true, N_("Портал открыт"), nullptr},
    {"портал закрыт", "", true, true, N_("Портал закрыт"), nullptr},
    {"начало телепортации", "", true, true, N_("Телепортация началась"), nullptr},
    {"Столица создана", "", true, true, "", nullptr},
    {"Флот реформирован", "", false, true, N_("Вражеский флот реформирован"), nullptr},
    {"фабрики на планете уничтожены", "", true, true, N_("Фабрики на планете уничтожены"), nullptr},
    {"Boss ", " Создан", false, true, N_("Появился босс"), nullptr},
    {"", ".....", false, true, "", Countdown},
    {" BOOOOM ", "", true, true, N_("Звезда взорвалась"), nullptr},
    // --- the game's files and options ---
    {"Файл настроек", "", false, true, "", nullptr},
    {"Полный экран недоступен", "", true, true, "", nullptr},
    {"ERROR настройки не записаны:", "", false, true, "", SettingsNotSaved},
    {"Отладочные сведения: ", "", false, true, "", nullptr},
    {"Скорость игры x", "", false, true, "", nullptr},
    {"Слот 0 — автосохранение", "", false, true, "", nullptr},
    {"сохранение номер ", "", false, true, "", ContinuedSave},
    {"Ваше сохранение из слота 0 перенесено", "", false, true, "", nullptr},
    {"ERROR автосохранение не записано:", "", false, true, "", AutosaveNotSaved},
    {"Прогресс восстановлен", "", false, true, "", nullptr},
    {"ERROR запись боя не проигрывается:", "", false, true, "", ReplayNotPlayed},
    {"просмотр записи боя ", "", false, true, N_("Просмотр записи боя"), nullptr},
    {"Запись боя проиграна до конца", "", false, true, N_("Запись боя досмотрена до конца"), nullptr},
    {"ERROR запись боя разошлась", "", false, true, N_("Запись боя разошлась с боем"), nullptr},
    {"Вы ведёте бой с тика ", "", false, true, N_("Вы ведёте бой сами"), nullptr},
    {"ERROR запись боя не сохранена:", "", false, true, "", ReplayNotSaved},
    // --- the developer's: debug markers, start-up counts, internal names ---
    {"fieldStatePrepare init", "", true, false, "", nullptr},
    // A first start has no settings file yet: nothing to tell the player.
    {"Файла настроек", "", false, false, "", nullptr},
    {" ", "% планов секты воплощено", false, false, "", nullptr},
    {"апгрейды для планет созданы", "", false, false, "", nullptr},
    {"инициализировано ", " LevelTimer", false, false, "", nullptr},
    {"Очищено", "", true, false, "", nullptr},
    {"paused", "", true, false, "", nullptr},
    {"save", "", true, false, "", nullptr},
    {"load", "", true, false, "", nullptr},
    {"load(Restart)", "", true, false, "", nullptr},
    {"сохранение", "", true, false, "", nullptr},
    {"загрузка", "", true, false, "", nullptr},
    {"numLevel", "", false, false, "", nullptr},
    {"Планета захвачена", "", true, false, "", nullptr},
    {"загрузка уровня", "", true, false, "", nullptr},
    {"создание нового уровня", "", true, false, "", nullptr},
    {"планеты загружены", "", true, false, "", nullptr},
    {"апгрейды загружены", "", true, false, "", nullptr},
    {"корабли загружены", "", true, false, "", nullptr},
    {"inf загружен", "", true, false, "", nullptr},
    {"достижения загружены", "", true, false, "", nullptr},
    {"звёздная карта", "", false, false, "", nullptr},
    {"загрузка сохранения", "", true, false, "", nullptr},
    {"загрузка битвы", "", true, false, "", nullptr},
    {"loadError", "", false, false, "", nullptr},
    {"время ", "", false, false, "", nullptr},
    {"прошло времени ", "", false, false, "", nullptr},
    {"Топливо", "", false, false, "", nullptr},
    {"ERROR", "", false, false, "", nullptr},
    {" запуск создания планет ", "", true, false, "", nullptr},
    {"перемещение кораблей завершено", "", true, false, "", nullptr},
    {"объединяем корабли на орбите", "", false, false, "", nullptr},
    {"BossBase : ", "", false, false, "", nullptr},
    {"bossTravel ", "", false, false, "", nullptr},
    {"создание корабля", "", true, false, "", nullptr},
    {"корабли отремонтированы", "", true, false, "", nullptr},
    {"кораблей игрока не обнаружено", "", true, false, "", nullptr},
    {"запись боя сохранена ", "", false, false, "", nullptr},
    {"запись боя прекращена", "", false, false, "", nullptr},
    {"Нажата кнопка ", "", false, false, "", nullptr},
    {"сработало ", "", true, false, "", nullptr},
    {"радиокнопка ", "", false, false, "", nullptr},
    {"reversView ", "", false, false, "", nullptr},
    {"ctrlD", "", true, false, "", nullptr},
    {"ctrlW", "", true, false, "", nullptr},
    {"editmode", "", false, false, "", nullptr},
    {"bshowPUps", "", false, false, "", nullptr},
    {"LinkFly", "", true, false, "", nullptr},
    {"showHeat ", "", false, false, "", nullptr},
    {"FreezeWin.", "", false, false, "", nullptr},
    {"---", "", true, false, "", nullptr},
    {"-- ", "", false, false, "", nullptr},
    {" Множитель ", "", false, false, "", nullptr},
    {"текст", "", true, false, "", nullptr},
    {"ищем корабль", "", true, false, "", nullptr},
    {" > ", "", false, false, "", nullptr},
    {"корабли демонтированы ", "", true, false, "", nullptr},
    {"Яд развеян", "", true, false, "", nullptr},
    {"базовый босс создан", "", true, false, "", nullptr},
    {"радиус установлен", "", true, false, "", nullptr},
    {" сторона планеты ", "", false, false, "", nullptr},
    {" создание планет ", "", false, false, "", nullptr},
    {"Создание босса", "", false, false, "", nullptr},
    {"Выберите сторону планеты", "", false, false, "", nullptr},
    {"Пересоздание планет", "", false, false, "", nullptr},
    {"установите радиус планеты", "", false, false, "", nullptr},
    {"Установка множителя жизни", "", false, false, "", nullptr},
    {"радиусы ", "", false, false, "", nullptr},
    {"количество босов ", "", false, false, "", nullptr},
    {"AI ", "", false, false, "", nullptr},
    {"статусы ", "", false, false, "", nullptr},
    {"количество кораблей ", "", false, false, "", nullptr},
    {"жизнь ", "", false, false, "", nullptr},
    {"максимум жизни ", "", false, false, "", nullptr},
    {"-1 (FA error)", "", true, false, "", nullptr},
    {"-2 (FA error)", "", true, false, "", nullptr},
    {"уровень сохранен ", "", false, false, "", nullptr},
    {"Перезапуск уровня!", "", true, false, "", nullptr},
    {"счётчик ", "", false, false, "", nullptr},
    {"inf сохранен", "", false, false, "", nullptr},
    {"файл ", "", false, false, "", nullptr},
};

// A row as a text is matched with it: its prefix and suffix with their
// lengths, measured once when the index is built.
struct TRouteRow {
  // Points into kRoutes, which lives as long as the process, so it may be handed out to callers
  // and kept in the last answer.
  const TMessageRoute* route;
  // Both views refer to the table's string literals; nothing is copied, and nothing here needs
  // freeing.
  std::string_view prefix;
  std::string_view suffix;
};

// An exact row compares the whole text with the prefix and doesn't look at the suffix. For other
// rows an empty suffix fits any ending.
bool Matches(const TRouteRow& row, const std::string& text) {
  if (row.route->exact) return text == row.prefix;
  const std::string_view t(text);
  // The length test keeps prefix and suffix from sharing characters. "Boss Создан" starts with
  // "Boss " and ends with " Создан", but both would use the one space; the test refuses it, while
  // "Boss X Создан" passes.
  return t.size() >= row.prefix.size() + row.suffix.size() && t.starts_with(row.prefix) && t.ends_with(row.suffix);
}

// Goal lines, by the format their rule posts: the words while it counts
// ({1} the count so far, {2} the target), once the target is reached ({1}
// the target), and, for the battle's clock, the time left ({1}).
struct TGoalWords {
  // The lookup key, compared character for character, so the spaces around the colon and the one
  // at the end count.
  const char* format;
  const char* player;
  // Null where reaching the target has no words of its own; PlayerGoalLine then leaves the
  // counting words in place.
  const char* met;
  // The clock's goal: the time left to win in, and once it is gone; the
  // time left before the battle is lost when the line is inverted.
  const char* left = nullptr;
  // Has to be set wherever left is: PlayerGoalLine tests left alone and then passes this to Tr
  // once the goal is reached.
  const char* over = nullptr;
  const char* leftInverted = nullptr;
};
// The clock's row alone fills the last three fields; in the others they keep their null defaults,
// and that is how PlayerGoalLine tells the clock from a count.
constexpr TGoalWords kGoalWords[] = {
    {"ВРЕМЯ : %s / %s ", N_("Время битвы: {1} из {2}"), nullptr, N_("Время на победу: осталось {1}"),
     N_("Время на победу вышло"), N_("До поражения осталось: {1}")},
    // The rule counts the most planets held at once.
    {"захвачено планет : %s / %s ", N_("Больше всего планет одновременно: {1} из {2}"),
     N_("Владеть планетами одновременно: {1} — выполнено")},
    {"посещено планет : %s / %s ", N_("Разведать планет: {1} из {2}"), N_("Разведать планет: {1} — выполнено")},
    {"создано кораблей : %s / %s ", N_("Построить кораблей: {1} из {2}"), N_("Построить кораблей: {1} — выполнено")},
    {"потеряно кораблей : %s / %s ", N_("Потеряно ваших кораблей: {1} из {2}"), nullptr},
    {"кораблей противника : %s / %s ", N_("Противник построил кораблей: {1} из {2}"),
     N_("Противник построил кораблей: {1} — выполнено")},
    {"уничтожено вражеских кораблей : %s / %s ", N_("Уничтожить кораблей противника: {1} из {2}"),
     N_("Уничтожить кораблей противника: {1} — выполнено")},
    {"объединено кораблей : %s / %s ", N_("Объединить кораблей: {1} из {2}"), N_("Объединить кораблей: {1} — выполнено")},
};

// Returns null for a format that differs in even one space. The callers treat that differently:
// PlayerGoalFormat numbers the places of the posted format, PlayerGoalLine gives no words.
const TGoalWords* FindGoalWords(const std::string& format) {
  for (const TGoalWords& g : kGoalWords)
    if (format == g.format) return &g;
  return nullptr;
}

// A level's goals by condition kind: {1} a count or a time.
struct TLevelGoalWords {
  int kind;
  const char* format;
};
// The kinds have gaps, so the table is searched rather than indexed. Kinds 11 and 12 take a time
// made by PlayerLevelGoal, the others the bare number.
constexpr TLevelGoalWords kLevelGoalWords[] = {
    {2, N_("Набрать очков за битву: {1}")},
    {3, N_("Построить кораблей: {1}")},
    {4, N_("Потерять кораблей: {1}")},
    {6, N_("Противник построит кораблей: {1}")},
    {7, N_("Уничтожить кораблей противника: {1}")},
    {11, N_("Победить за {1}")},
    {12, N_("Победить до конца отсчёта: {1}")},
    {13, N_("Разведать планет: {1}")},
    {14, N_("Владеть планетами одновременно: {1}")},
    {15, N_("Объединить кораблей: {1}")},
};

// Names by kind 1..76.
constexpr std::array<const char*, 77> kUpgradeNames = {
    "",
    N_("Стрельба всеми орудиями"),     // 1
    N_("Захват планеты"),              // 2
    N_("Ремонтная база"),              // 3
    N_("Фабрика кораблей"),            // 4
    N_("Сильный выстрел"),             // 5
    N_("Сильный выстрел II"),          // 6
    N_("Новые двигатели"),             // 7
    N_("Победа: все планеты"),         // 8
    N_("Скорость кораблей"),           // 9
    N_("Скорость корабля"),            // 10
    N_("Защита кораблей"),             // 11
    N_("Защита корабля"),              // 12
    N_("Фабрика кораблей II"),         // 13
    N_("Фабрика кораблей III"),        // 14
    N_("Разведанные планеты"),         // 15
    N_("Объединение кораблей"),        // 16
    N_("Часы битвы"),                  // 17
    N_("Волна врагов"),                // 18
    N_("Защитник планеты"),            // 19
    N_("Прибавка кораблей"),           // 20
    N_("Столица"),                     // 21
    N_("Цель: построить корабли"),     // 22
    N_("Цель: потери"),                // 23
    N_("Цель: корабли противника"),    // 24
    N_("Цель: сбить врагов"),          // 25
    N_("Цель: время"),                 // 26
    N_("Разрушитель звёзд"),           // 27
    N_("Отравленная планета"),         // 28
    N_("Топливо 1"),                   // 29
    N_("Топливо 2"),                   // 30
    N_("Топливо 3"),                   // 31
    N_("Скорость на планетах"),        // 32
    N_("Цель: разведка"),              // 33
    N_("Предел кораблей на планете"),  // 34
    N_("Цель: планеты"),               // 35
    N_("Ремонт всего флота"),          // 36
    N_("Революция"),                   // 37
    N_("Секта"),                       // 38
    N_("Галактический шторм"),         // 39
    N_("Реформа вражеского флота"),    // 40
    N_("Современное оружие"),          // 41
    N_("Скорострельность"),            // 42
    N_("Уничтожение фабрик"),          // 43
    N_("Двойные орудия"),              // 44
    N_("Чума"),                        // 45
    N_("Корабль с чумой"),             // 46
    N_("Заражённый корабль"),          // 47
    N_("Взрыв при гибели"),            // 48
    N_("Умный взрыв при гибели"),      // 49
    N_("Взрыв корабля"),               // 50
    N_("Умный взрыв корабля"),         // 51
    N_("Огненная атмосфера"),          // 52
    N_("Токсичная атмосфера"),         // 53
    N_("Очистка планеты"),             // 54
    N_("Объединение 50 кораблей"),     // 55
    N_("Цель: объединение"),           // 56
    N_("Планетарная пушка"),           // 57
    N_("Планетарная пушка II"),        // 58
    N_("Звёздное орудие"),             // 59
    N_("Планетарный щит"),             // 60
    N_("Вход телепорта"),              // 61
    N_("Выход телепорта"),             // 62
    N_("50 кораблей"),                 // 63
    N_("100 кораблей"),                // 64
    N_("50 элитных кораблей"),         // 65
    N_("50 элитных кораблей II"),      // 66
    N_("Ускорение производства"),      // 67
    N_("Ускорение производства II"),   // 68
    N_("Капеллан"),                    // 69
    N_("Корабль-капеллан"),            // 70
    N_("Босс"),                        // 71
    N_("Стрельба массой"),             // 72
    N_("Цель: сохранить корабли"),     // 73
    N_("Жирный босс"),                 // 74
    N_("Босс-путешественник"),         // 75
    N_("Босс-авианосец"),              // 76
};

}  // namespace

// The array belongs to this module and must not be freed; count is set to the number of rows.
const TMessageRoute* MessageRoutes(int& count) {
  count = static_cast<int>(std::size(kRoutes));
  return kRoutes;
}

namespace {
// The answer for the last text: a file that fails to load says the same
// thing for each of its records, thousands of times.
struct TLastRoute {
  // Guards the three fields below, which have to change together: a route read beside another text
  // would send a message the wrong way.
  std::mutex mutex;
  // Tells an answer kept for the empty text from the starting state, whose text is empty too.
  bool known = false;
  std::string text;
  // Null is also a valid answer, "no row matches", and is kept like the others, so unmatched texts
  // don't search again either.
  const TMessageRoute* route = nullptr;
};

// The rows a text can match, by the text's first byte: a row whose prefix
// starts with that byte, or has none. Each list keeps the table's order,
// so that the first row matched is the table's first match. The last list
// is for the empty text. Built once, on first use (the table is constant),
// and never destroyed, like the answer for the last text.
using TRouteList = std::vector<TRouteRow>;
const TRouteList& RoutesFor(const std::string& text) {
  // The initialiser of a function's static runs once even when threads meet here, so the index is
  // complete before anyone reads it.
  static const std::array<TRouteList, 257>* const byFirstByte = [] {
    auto* lists = new std::array<TRouteList, 257>;
    for (const TMessageRoute& r : kRoutes) {
      const TRouteRow row{&r, r.prefix, r.suffix};
      if (*r.prefix == '\0') {
        // A row without a prefix can match a text with any first byte, so it joins all 257 lists
        // at its place in the table. Without this "5....." would never reach the countdown's row,
        // as the list for '5' holds nothing else.
        for (TRouteList& list : *lists) list.push_back(row);
      } else {
        (*lists)[static_cast<unsigned char>(*r.prefix)].push_back(row);
      }
    }
    return lists;
  }();
  // Slots 0 to 255 are byte values and 256 is the empty text. The cast matters where char is
  // signed: the bytes of Cyrillic letters would otherwise become negative indexes.
  return (*byFirstByte)[text.empty() ? 256 : static_cast<unsigned char>(text[0])];
}
}  // namespace

const TMessageRoute* FindMessageRoute(const std::string& text) {
  // Never destroyed: messages are posted until the process ends (a game
  // closed by a static object's destructor still clears its panel).
  static TLastRoute* const last = new TLastRoute;
  // Held through the search as well as the check, so the kept text and route can't be changed by
  // another thread halfway. Nothing called below may come back into this function, as the mutex
  // isn't recursive.
  const std::lock_guard<std::mutex> hold(last->mutex);
  if (last->known && text == last->text) return last->route;
  const TMessageRoute* found = nullptr;
  // Order decides when several rows fit: "ERROR настройки не записаны: ..." also fits the plain
  // "ERROR" row, which holds messages back. Stopping at the first match lets the specific row win,
  // so a new specific row belongs above the general one.
  for (const TRouteRow& row : RoutesFor(text))
    if (Matches(row, text)) {
      found = row.route;
      break;
    }
  // Copying the text is the one step here that can throw. As it comes first, a failure leaves the
  // earlier text and route as a matching pair.
  last->text = text;
  last->route = found;
  last->known = true;
  return found;
}

// On false, for an unmatched text or a row meant for the developer, shown and colour are left
// untouched.
bool RouteForPlayer(const TWords& posted, std::string& shown, TColor& colour) {
  // The source words are matched, not the shown ones, because the table is written in the game's
  // own words and a translated text would fit no row.
  const TMessageRoute* r = FindMessageRoute(posted.source);
  if (!r || !r->toPlayer) return false;
  // Any value from 0 up is a colour to use, black included; a negative one leaves the posted
  // colour alone.
  if (r->colour >= 0) colour = static_cast<TColor>(r->colour);
  // A rewrite wins over a fixed text, and the posted words come last. The rewrite gets the source
  // too, since it cuts prefixes by length. The fixed text is read without a null test, so a row
  // without one must hold "", not null.
  if (r->rewrite)
    shown = r->rewrite(posted.source);
  else if (*r->playerText)
    shown = Tr(r->playerText);
  else
    shown = Trim(posted.shown);
  return true;
}

std::string PlayerGoalFormat(const std::string& format) {
  if (const TGoalWords* g = FindGoalWords(format)) return Tr(g->player);
  // A format the table does not know: the posted one, its places numbered.
  std::string out = Tr(Trim(format));
  // Each pass replaces the first "%s" still there, so the places are numbered from left to right:
  // "X : %s / %s" becomes "X : {1} / {2}". A format with one place gets {1} only, and a third
  // would stay as "%s".
  for (const char* place : {"{1}", "{2}"})
    if (const auto at = out.find("%s"); at != std::string::npos) out.replace(at, 2, place);
  return out;
}

// Gives words only where the state changes them; on "" the caller keeps the line made from
// PlayerGoalFormat. The order of the tests matters: the clock's cases come before the general
// "met" case.
std::string PlayerGoalLine(const std::string& format, const TPlayerGoalState& goal) {
  const TGoalWords* g = FindGoalWords(format);
  if (!g) return "";
  // An inverted clock shows the time left whether or not it is reached, as there are no separate
  // words for its end.
  if (goal.inverted && g->leftInverted) return Format(Tr(g->leftInverted), goal.left);
  if (!goal.inverted && g->left) return goal.reached ? Tr(g->over) : Format(Tr(g->left), goal.left);
  // An inverted count never gets "выполнено", even at its target. For a plain planets goal with
  // target "5" the line reads "Владеть планетами одновременно: 5 — выполнено".
  if (!goal.inverted && goal.reached && g->met) return Format(Tr(g->met), goal.target);
  return "";
}

std::string PlayerLevelGoal(int kind, int value) {
  for (const TLevelGoalWords& g : kLevelGoalWords) {
    if (g.kind != kind) continue;
    if (kind == 11 || kind == 12) {
      // A negative time would put minus signs in both parts, so it is shown as 0:00.
      const int v = value < 0 ? 0 : value;
      char time[32];
      // The value is in seconds and minutes aren't folded into hours: 125 gives "2:05" and 3725
      // gives "62:05". The largest int needs 11 characters and the closing null, well within the
      // buffer.
      std::snprintf(time, sizeof time, "%d:%02d", v / 60, v % 60);
      return Format(Tr(g.format), time);
    }
    // Counts are passed on as they are, negative ones included; only times are clamped.
    return Format(Tr(g.format), value);
  }
  return "";
}

// Keeps the order and any duplicates of the input. The separators are translatable patterns, so a
// language can choose its own comma and "and".
std::string NumberListText(const std::vector<int>& numbers) {
  if (numbers.empty()) return "";
  std::string out = std::to_string(numbers.front());
  // Stops before the last number, which gets "и" below. For 3, 7, 12 the text grows from "3" to
  // "3, 7" and then "3, 7 и 12"; with two numbers the loop doesn't run at all.
  for (std::size_t i = 1; i + 1 < numbers.size(); ++i) out = Format(Tr("{1}, {2}"), out, numbers[i]);
  // The size test keeps a single number from being joined to itself, as front and back are then
  // the same element.
  if (numbers.size() > 1) out = Format(Tr("{1} и {2}"), out, numbers.back());
  return out;
}

std::string PlayerUpgradeName(int kind) {
  // Entry 0 is an empty filler that lets a kind serve directly as its index, so it is refused
  // here. The lower bound is tested before the cast, which would turn a negative kind into a huge
  // index.
  if (kind >= 1 && kind < static_cast<int>(kUpgradeNames.size())) return Tr(kUpgradeNames[static_cast<std::size_t>(kind)]);
  // Also takes the 0 that TrailingKind returns when it finds no number, so a purchase message
  // always has some name in it.
  return Format(Tr("апгрейд {1}"), kind);
}
