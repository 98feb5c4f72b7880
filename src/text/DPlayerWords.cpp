#include "DPlayerWords.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

bool StartsWith(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

bool EndsWith(const std::string& s, const char* p) {
  const std::string_view tail(p);
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The kind at the end of an upgrade message, " апгрейд NAME KIND добавлен "
// with the name cut to fit: the number is what names the upgrade. 0 when
// there is none.
int TrailingKind(const std::string& text, const char* suffix) {
  const std::string body = Trim(text.substr(0, text.size() - std::string_view(suffix).size()));
  const auto space = body.find_last_of(' ');
  const std::string number = space == std::string::npos ? body : body.substr(space + 1);
  int kind = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), kind);
  return ec == std::errc() && end == number.data() + number.size() ? kind : 0;
}

// What follows a prefix, trimmed: the reason of an error, a slot number.
std::string After(const std::string& text, const char* prefix) {
  return Trim(text.substr(std::string_view(prefix).size()));
}

std::string Bought(const std::string& text) {
  return "Куплено: " + PlayerUpgradeName(TrailingKind(text, " добавлен "));
}
std::string NotBought(const std::string& text) {
  return "Не куплено «" + PlayerUpgradeName(TrailingKind(text, " мало кораблей ")) + "»: мало кораблей";
}
std::string ContinuedSave(const std::string& text) { return "Продолжена игра из сохранения " + After(text, "сохранение номер"); }
std::string SettingsNotSaved(const std::string& text) {
  return "Настройки не записаны: " + After(text, "ERROR настройки не записаны:");
}
std::string AutosaveNotSaved(const std::string& text) {
  return "Автосохранение не записано: " + After(text, "ERROR автосохранение не записано:");
}
std::string ReplayNotPlayed(const std::string& text) {
  return "Запись боя не проигрывается: " + After(text, "ERROR запись боя не проигрывается:");
}
std::string ReplayNotSaved(const std::string& text) {
  return "Запись боя не сохранена: " + After(text, "ERROR запись боя не сохранена:");
}
std::string Score(const std::string& text) { return "Очки за битву: " + After(text, "получено очков"); }
std::string Victories(const std::string& text) { return "Побед всего: " + After(text, "победы"); }
std::string Countdown(const std::string& text) { return "Звёздное разрушение через " + Trim(text.substr(0, text.find('.'))); }

// Rows that let a message through come first for each family; the
// developer's own messages are listed too, so that the table says where
// each of them goes (and a test holds every one of them back).
constexpr TMessageRoute kRoutes[] = {
    // --- orders and purchases ---
    {"Слишком далеко", "", false, true, "Слишком далеко: цель вне радиуса прыжка", nullptr},
    {"мало топлива", "", true, true, "Мало топлива: часть кораблей осталась на планете", nullptr},
    {" апгрейд ", " добавлен ", false, true, "", Bought},
    {" апгрейд ", " мало кораблей ", false, true, "", NotBought},
    {"Не хватает кораблей: ", "", false, true, "", nullptr},
    {"предел количества кораблей достигнут", "", true, true, "Достигнут предел числа кораблей в битве", nullptr},
    {"на планете много кораблей", "", true, true, "Фабрика ждёт: на планете много кораблей", nullptr},
    {"У вас нет планет", "", true, true, "", nullptr},
    // --- victory, defeat and what a victory brings ---
    {"ПОБЕДА !!!", "", true, true, "Победа!", nullptr},
    {"кораблей игрока нету. поражение", "", true, true, "Поражение: у вас не осталось кораблей", nullptr},
    // Good news, posted in red for the designer's panel.
    {"Вы получили доступ к апгрейду!", "", true, true, "", nullptr, RGB(0, 128, 0)},
    {"получено очков ", "", false, true, "", Score},
    {"победы ", "", false, true, "", Victories},
    // --- what the battle's rules do ---
    {"Обнаружена новая планета", "", true, true, "", nullptr},
    {"все планеты найдены", "", true, true, "Все планеты найдены", nullptr},
    {"Галактический шторм", "", true, true, "", nullptr},
    {"Галактический шторм завершен", "", true, true, "Галактический шторм закончился", nullptr},
    {"Подготовка к революции", "", false, true, "Во вражеском стане готовится революция", nullptr},
    {"Revolution!", "", true, true, "Революция!", nullptr},
    {"создаём секту", "", true, true, "Создаётся секта", nullptr},
    {"Работа секты завершена", "", true, true, "", nullptr},
    {"корабли на карте отремонтированы", "", true, true, "Все ваши корабли отремонтированы", nullptr},
    {"скорострельность кораблей увеличена", "", false, true, "Скорострельность кораблей увеличена", nullptr},
    {"современное оружие доступно кораблям", "", false, true, "Современное оружие доступно кораблям", nullptr},
    {"дополнительное оружие разработано", "", false, true, "Дополнительное оружие разработано", nullptr},
    {"корабельная бомба \"surprise\"", "", false, true, "Корабли взрываются при гибели", nullptr},
    {"алгоритм управляемого распада", "", false, true, "Корабли взрываются при гибели, не задевая своих", nullptr},
    {"Планетарный щит", "", false, true, "", nullptr},
    {"портал открыт", "", true, true, "Портал открыт", nullptr},
    {"портал закрыт", "", true, true, "Портал закрыт", nullptr},
    {"начало телепортации", "", true, true, "Телепортация началась", nullptr},
    {"Столица создана", "", true, true, "", nullptr},
    {"Флот реформирован", "", false, true, "Вражеский флот реформирован", nullptr},
    {"фабрики на планете уничтожены", "", true, true, "Фабрики на планете уничтожены", nullptr},
    {"Boss ", " Создан", false, true, "Появился босс", nullptr},
    {"", ".....", false, true, "", Countdown},
    {" BOOOOM ", "", true, true, "Звезда взорвалась", nullptr},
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
    {"просмотр записи боя ", "", false, true, "Просмотр записи боя", nullptr},
    {"Запись боя проиграна до конца", "", false, true, "Запись боя досмотрена до конца", nullptr},
    {"ERROR запись боя разошлась", "", false, true, "Запись боя разошлась с боем", nullptr},
    {"Вы ведёте бой с тика ", "", false, true, "Вы ведёте бой сами", nullptr},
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

bool Matches(const TMessageRoute& r, const std::string& text) {
  if (r.exact) return text == r.prefix;
  if (!StartsWith(text, r.prefix) || !EndsWith(text, r.suffix)) return false;
  return text.size() >= std::string_view(r.prefix).size() + std::string_view(r.suffix).size();
}

// Goal lines, by the format their rule posts: the words while it counts
// (the count so far and the target), once the target is reached (the
// target), and, for the battle's clock, the time left.
struct TGoalWords {
  const char* format;
  const char* player;
  const char* met;
  // The clock's goal: the time left to win in, and once it is gone; the
  // time left before the battle is lost when the line is inverted.
  const char* left = nullptr;
  const char* over = nullptr;
  const char* leftInverted = nullptr;
};
constexpr TGoalWords kGoalWords[] = {
    {"ВРЕМЯ : %s / %s ", "Время битвы: %s из %s", nullptr, "Время на победу: осталось %s", "Время на победу вышло",
     "До поражения осталось: %s"},
    // The rule counts the most planets held at once.
    {"захвачено планет : %s / %s ", "Больше всего планет одновременно: %s из %s",
     "Владеть планетами одновременно: %s — выполнено"},
    {"посещено планет : %s / %s ", "Разведать планет: %s из %s", "Разведать планет: %s — выполнено"},
    {"создано кораблей : %s / %s ", "Построить кораблей: %s из %s", "Построить кораблей: %s — выполнено"},
    {"потеряно кораблей : %s / %s ", "Потеряно ваших кораблей: %s из %s", nullptr},
    {"кораблей противника : %s / %s ", "Противник построил кораблей: %s из %s",
     "Противник построил кораблей: %s — выполнено"},
    {"уничтожено вражеских кораблей : %s / %s ", "Уничтожить кораблей противника: %s из %s",
     "Уничтожить кораблей противника: %s — выполнено"},
    {"объединено кораблей : %s / %s ", "Объединить кораблей: %s из %s", "Объединить кораблей: %s — выполнено"},
};

const TGoalWords* FindGoalWords(const std::string& format) {
  for (const TGoalWords& g : kGoalWords)
    if (format == g.format) return &g;
  return nullptr;
}

// The first "%s" of a format filled.
std::string FillOne(const char* format, const std::string& value) {
  std::string out = format;
  const auto at = out.find("%s");
  if (at != std::string::npos) out.replace(at, 2, value);
  return out;
}

// A level's goals by condition kind: "%d" a count, "%s" a time.
struct TLevelGoalWords {
  int kind;
  const char* format;
};
constexpr TLevelGoalWords kLevelGoalWords[] = {
    {2, "Набрать очков за битву: %d"},
    {3, "Построить кораблей: %d"},
    {4, "Потерять кораблей: %d"},
    {6, "Противник построит кораблей: %d"},
    {7, "Уничтожить кораблей противника: %d"},
    {11, "Победить за %s"},
    {12, "Победить до конца отсчёта: %s"},
    {13, "Разведать планет: %d"},
    {14, "Владеть планетами одновременно: %d"},
    {15, "Объединить кораблей: %d"},
};

// Names by kind 1..76.
constexpr std::array<const char*, 77> kUpgradeNames = {
    "",
    "Стрельба всеми орудиями",     // 1
    "Захват планеты",              // 2
    "Ремонтная база",              // 3
    "Фабрика кораблей",            // 4
    "Сильный выстрел",             // 5
    "Сильный выстрел II",          // 6
    "Новые двигатели",             // 7
    "Победа: все планеты",         // 8
    "Скорость кораблей",           // 9
    "Скорость корабля",            // 10
    "Защита кораблей",             // 11
    "Защита корабля",              // 12
    "Фабрика кораблей II",         // 13
    "Фабрика кораблей III",        // 14
    "Разведанные планеты",         // 15
    "Объединение кораблей",        // 16
    "Часы битвы",                  // 17
    "Волна врагов",                // 18
    "Защитник планеты",            // 19
    "Прибавка кораблей",           // 20
    "Столица",                     // 21
    "Цель: построить корабли",     // 22
    "Цель: потери",                // 23
    "Цель: корабли противника",    // 24
    "Цель: сбить врагов",          // 25
    "Цель: время",                 // 26
    "Разрушитель звёзд",           // 27
    "Отравленная планета",         // 28
    "Топливо 1",                   // 29
    "Топливо 2",                   // 30
    "Топливо 3",                   // 31
    "Скорость на планетах",        // 32
    "Цель: разведка",              // 33
    "Предел кораблей на планете",  // 34
    "Цель: планеты",               // 35
    "Ремонт всего флота",          // 36
    "Революция",                   // 37
    "Секта",                       // 38
    "Галактический шторм",         // 39
    "Реформа вражеского флота",    // 40
    "Современное оружие",          // 41
    "Скорострельность",            // 42
    "Уничтожение фабрик",          // 43
    "Двойные орудия",              // 44
    "Чума",                        // 45
    "Корабль с чумой",             // 46
    "Заражённый корабль",          // 47
    "Взрыв при гибели",            // 48
    "Умный взрыв при гибели",      // 49
    "Взрыв корабля",               // 50
    "Умный взрыв корабля",         // 51
    "Огненная атмосфера",          // 52
    "Токсичная атмосфера",         // 53
    "Очистка планеты",             // 54
    "Объединение 50 кораблей",     // 55
    "Цель: объединение",           // 56
    "Планетарная пушка",           // 57
    "Планетарная пушка II",        // 58
    "Звёздное орудие",             // 59
    "Планетарный щит",             // 60
    "Вход телепорта",              // 61
    "Выход телепорта",             // 62
    "50 кораблей",                 // 63
    "100 кораблей",                // 64
    "50 элитных кораблей",         // 65
    "50 элитных кораблей II",      // 66
    "Ускорение производства",      // 67
    "Ускорение производства II",   // 68
    "Капеллан",                    // 69
    "Корабль-капеллан",            // 70
    "Босс",                        // 71
    "Стрельба массой",             // 72
    "Цель: сохранить корабли",     // 73
    "Жирный босс",                 // 74
    "Босс-путешественник",         // 75
    "Босс-авианосец",              // 76
};

}  // namespace

const TMessageRoute* MessageRoutes(int& count) {
  count = static_cast<int>(std::size(kRoutes));
  return kRoutes;
}

namespace {
// The answer for the last text: a file that fails to load says the same
// thing for each of its records, thousands of times.
struct TLastRoute {
  std::mutex mutex;
  bool known = false;
  std::string text;
  const TMessageRoute* route = nullptr;
};
}  // namespace

const TMessageRoute* FindMessageRoute(const std::string& text) {
  // Never destroyed: messages are posted until the process ends (a game
  // closed by a static object's destructor still clears its panel).
  static TLastRoute* const last = new TLastRoute;
  const std::lock_guard<std::mutex> hold(last->mutex);
  if (last->known && text == last->text) return last->route;
  const TMessageRoute* found = nullptr;
  for (const TMessageRoute& r : kRoutes)
    if (Matches(r, text)) {
      found = &r;
      break;
    }
  last->text = text;
  last->route = found;
  last->known = true;
  return found;
}

bool RouteForPlayer(const std::string& text, std::string& shown, TColor& colour) {
  const TMessageRoute* r = FindMessageRoute(text);
  if (!r || !r->toPlayer) return false;
  if (r->colour >= 0) colour = static_cast<TColor>(r->colour);
  if (r->rewrite)
    shown = r->rewrite(text);
  else if (*r->playerText)
    shown = r->playerText;
  else
    shown = Trim(text);
  return true;
}

std::string PlayerGoalFormat(const std::string& format) {
  const TGoalWords* g = FindGoalWords(format);
  return g ? g->player : Trim(format);
}

std::string PlayerGoalLine(const std::string& format, const TPlayerGoalState& goal) {
  const TGoalWords* g = FindGoalWords(format);
  if (!g) return "";
  if (goal.inverted && g->leftInverted) return FillOne(g->leftInverted, goal.left);
  if (!goal.inverted && g->left) return goal.reached ? g->over : FillOne(g->left, goal.left);
  if (!goal.inverted && goal.reached && g->met) return FillOne(g->met, goal.target);
  return "";
}

std::string PlayerLevelGoal(int kind, int value) {
  for (const TLevelGoalWords& g : kLevelGoalWords) {
    if (g.kind != kind) continue;
    char text[160];
    if (kind == 11 || kind == 12) {
      const int v = value < 0 ? 0 : value;
      char time[32];
      std::snprintf(time, sizeof time, "%d:%02d", v / 60, v % 60);
      std::snprintf(text, sizeof text, g.format, time);
    } else {
      std::snprintf(text, sizeof text, g.format, value);
    }
    return text;
  }
  return "";
}

std::string NumberListText(const std::vector<int>& numbers) {
  std::string out;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) out += i + 1 == numbers.size() ? " и " : ", ";
    out += std::to_string(numbers[i]);
  }
  return out;
}

std::string PlayerUpgradeName(int kind) {
  if (kind >= 1 && kind < static_cast<int>(kUpgradeNames.size())) return kUpgradeNames[static_cast<std::size_t>(kind)];
  return "апгрейд " + std::to_string(kind);
}
