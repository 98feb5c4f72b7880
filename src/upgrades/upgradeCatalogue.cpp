// The upgrade catalogue: names, descriptions and prices of every upgrade
// kind, filled once at start-up, and the serial counter of upgrade instances.
#include "upgradeCatalogue.h"

#include "platform/i18n/Translate.h"
#include "platform/runtime/Utf8.h"

// A kind indexes this table directly, so it holds 101 entries for kinds 0 to 100. Until
// FillUpgradeCatalogue has run, the entries have empty texts and zero numbers. Indexing does not
// check the range, so callers test the kind first, as the upgrade menu does with 1 to
// kCatalogueHigh.
std::array<TUpgradeDescriptor, kCatalogueHigh + 1> UpgradeCatalogue;

namespace {
// Both limits count characters, not bytes: a Russian name of 20 letters takes 40 bytes in UTF-8.
// The upgrade menu hands the stored text to Tr, so a text cut here would no longer be the one
// marked with N_ in the rows below.
constexpr std::size_t kNameChars = 20;
constexpr std::size_t kDescriptionChars = 255;

// The row names its kind explicitly, so its place in the table does not decide where it is stored;
// if two rows had the same kind, the later one would win. The texts are literals and are copied
// into strings when the catalogue is filled.
struct TCatalogueRow {
  int kind;
  int shipCost;
  const char* name;
  const char* description;
};

// One row per kind, in kind order; the icon of a kind is its own number.
// "\r" splits a description into two lines on screen. The names and
// descriptions are kept in Russian and translated where they are shown.
constexpr TCatalogueRow kCatalogueRows[] = {
      {1, -1, "FlyAssault", N_("Стрельба из всех орудий")},
      {2, -1, N_("Захват планеты"), N_("Проверка захвата планеты")},
      {3, 4, N_("Ремонтная база"), N_("Корабли на орбите планеты\rремонтируются")},
      {4, 20, "FlyCreate", N_("Фабрика по созданию кораблей")},
      {5, -1, "FlyKiller1", N_("Увеличение силы выстрела")},
      {6, -1, "FlyKiller2", N_("Увеличение силы выстрела")},
      {7, 4, N_("Новые дигатели"), N_("Улучшение разгонной системы гиперперехода")},
      {8, -1, "VictoryAllPlanets", N_("Для победы  нужно\rзахватить все планеты")},
      {9, 30, N_("Скорость кораблей"), N_("Увеличение скорости кораблей")},
      {10, -1, N_("Скорость"), N_("Увеличение скорости корабля")},
      {11, 0, N_("Защита"), N_("Увеличение защиты кораблей")},
      {12, 0, N_("Защита"), N_("Увеличение защиты корабля")},
      {13, 40, "FlyCreate2", N_("Фабрика по созданию кораблей")},
      {14, 80, "FlyCreate3", N_("Фабрика по созданию кораблей")},
      {15, -1, "VisitedPlanets", N_("Посещенные планеты")},
      {16, -1, "FlyUnion", N_("Объединение 10 кораблей на планете")},
      {17, -1, "LevelTimer", N_("Счётчик времени в битве. основа для всех остальных счётчиков")},
      {18, -1, "LevelWave", N_("Волна врагов прибывает на планету")},
      {19, -1, "FromPlanet", N_("Усиление корабля, защищающего планету")},
      {20, -1, "BonusFlyes", "cUpTBonusFlyes"},
      {21, 50, "PlanetCapital", N_("Создание столицы")},
      {22, -1, "VicFlyCreated", N_("создано кораблей")},
      {23, -1, "VicFlyDestroyed", N_("сбито кораблей")},
      {24, -1, "VicFlyCreatedW", N_("создано кораблей противника")},
      {25, -1, "VicFlyDestroyedW", N_("сбито кораблей противника")},
      {26, -1, "VictoryTimer", N_("Таймер, отсчитывающий победу или поражение")},
      {27, 100, "StarDestroyer", N_("Уничтожить всё живое в секторе")},
      {28, 0, "PlanetPoison", N_("Отравленная планета")},
      {29, 0, N_("Топливо 1"), N_("Топливо 1")},
      {30, 0, N_("Топливо 2"), N_("Топливо 2")},
      {31, 0, N_("Топливо 3"), N_("Топливо 3")},
      {32, 0, "LevelSpeed", N_("Скорость на планетах увеличивается. нереализован..")},
      {33, 0, "VicVisPlanet", N_("Условие победы - посетить планеты")},
      {34, 0, "PlanetCapFly", N_("Ограничение количчества кораблей на планете")},
      {35, 0, "VicPCaptures", N_("Условие победы - захватить планеты")},
      {36, 0, "LevelRepair", N_("Ремонт всех союзных кораблей на уровне")},
      {37, 0, "Revolution", N_("Революция в стане врага")},
      {38, 0, "Secta", N_("Создание секты (25% врагов погибнут)")},
      {39, 0, "Sparce", N_("Галактический шторм")},
      {40, 0, "PlanetConsortium", N_("реорганизация вражеского флота")},
      {41, 1, "FlyModernWeapon", N_("Современное корабельное оружие")},
      {42, 1, "FlyFastShoot", N_("Увеличение скорострельности орудий")},
      {43, 0, "PlanetDestroyFabric", N_("Уничтожение фабрик на планете")},
      {44, 1, "FlyDoubleGuns", N_("Дополнительные орудия")},
      {45, 1, "PlanetPlague", N_("Разработка вируса чумы")},
      {46, 1, "FlyPlague", N_("Корабль с вирусом чумы")},
      {47, 1, "FlyPlagueW", N_("Корабль заражён вирусом чумы")},
      {48, 1, "LevelLastBomb", N_("Корабль при разрушении взрывается")},
      {49, 1, "LevelSmartBomb", N_("Корабль при разрушении взрывается. Взрыв не затрагивает союзные корабли")},
      {50, 1, "FlyLastBomb", N_("Неуправляемый взрыв корабля")},
      {51, 1, "FlySmartBomb", N_("Взрыв корабля. Урон только кораблям противника")},
      {52, 0, "PlanetFireField", N_("Поджиг атмосферы планеты")},
      {53, 0, "PlanetToxicField", N_("Заражение атмосферы токсичными веществами")},
      {54, 0, "PlanetCleanBomb", N_("Очистка планеты от заражений")},
      {55, 0, "FlyTransform", N_("Объединение 50 кораблей")},
      {56, 1, "VicFlyJoined", N_("Условие победы - количество объединенных кораблей")},
      {57, 1, "PlanetWeapon", N_("Планетарная пушка")},
      {58, 1, "PlanetWeapon2", N_("Улучшенная планетарная пушка")},
      {59, 1, "PlanetStarWeapon", N_("Звёздное орудие")},
      {60, 1, "PlanetDefance", N_("Включение плаетарного щита")},
      {61, 1, "TPStart", N_("Стартовая точка телепорта")},
      {62, 0, "TPEnd", N_("Конечная точка телепорта")},
      {63, 0, "PlanetAddFly", N_("50 дополнительных кораблей")},
      {64, 0, "PlanetAddFly2", N_("100 дополнительных кораблей")},
      {65, 0, "PlanetAddFlyElite", N_("50 дополнительных элитных кораблей")},
      {66, 0, "PlanetAddFlyElite2", N_("50 дополнительных элитных кораблей")},
      {67, 0, "FastFabric", N_("Ускорение производства")},
      {68, 0, "FastFabric2", N_("Ускорение производства 2")},
      {69, 0, "LevelCapellan", N_("Создание корабля-капеллана")},
      {70, 0, "FlyCapellan", N_("Капеллан")},
      {71, 0, "FlyBossBase", N_("Основа для боссов")},
      {72, 0, "FlyAssaultMass", N_("стрельба массой")},
      {73, 0, "VicPFly", N_("поражение - потеря игроком всех кораблей")},
      {74, 0, N_("ЖирныйБосс"), N_("Босс с очень большим количеством жизни")},
      {75, 0, N_("Босс-путешественник"), N_("Босс перемещающийся от планеты к планете")},
      {76, 0, N_("Босс-авианосец"), N_("Босс завоёвывающий планеты")},
};

// The last serial handed out, 0 before the first. The TUpgradeBase constructor and LoadFrom both
// draw from it, so an upgrade created and then loaded uses two numbers, for example 1 and then 2,
// and keeps the second. Gaps in the numbering are therefore normal.
std::int32_t upgradeSerial = 0;
}  // namespace

// Replaces the whole entry of one kind. The cost comes before the icon and both are plain
// integers, so swapped arguments would compile without complaint.
void SetUpgradeDescriptor(int kind, int shipCost, int iconIndex, const std::string& name,
                          const std::string& description) {
  // Kinds 0 to 100 pass; -1 or 101 leaves the table unchanged, and the caller is not told.
  if (kind < 0 || kind > kCatalogueHigh) return;
  TUpgradeDescriptor& d = UpgradeCatalogue[static_cast<std::size_t>(kind)];
  d.name = Utf8Left(name, kNameChars);
  d.description = Utf8Left(description, kDescriptionChars);
  d.shipCost = shipCost;
  d.iconIndex = iconIndex;
}

// Rebuilds the table from scratch, so calling it again discards entries changed through
// SetUpgradeDescriptor. The placeholders must go in before the rows, or they would overwrite them.
void FillUpgradeCatalogue() {
  UpgradeCatalogue[0] = TUpgradeDescriptor{};
  // The placeholder has cost -1 and icon 0. The rows cover kinds 1 to 76, so 77 to 100 keep it.
  // Since DrawIconAt refuses only negative icons, such a kind is drawn with cell 0 of the sheet.
  for (int kind = 1; kind <= kCatalogueHigh; ++kind)
    UpgradeCatalogue[static_cast<std::size_t>(kind)] = TUpgradeDescriptor{"unknown", "unknown", -1, 0};
  // The kind is passed twice, as the index and as the icon: the row for kind 27 fills entry 27
  // with cost 100 and icon 27.
  for (const TCatalogueRow& row : kCatalogueRows)
    SetUpgradeDescriptor(row.kind, row.shipCost, row.kind, row.name, row.description);
}

// Increments before returning, so the first serial is 1 and 0 is not handed out at the start of a
// count.
std::int32_t NextUpgradeSerial() { return ++upgradeSerial; }

// The next serial after this is 1 again. Upgrades that already exist keep their numbers, so
// serials stay unique only if none of them live on past the restart.
void RestartUpgradeSerials() { upgradeSerial = 0; }
