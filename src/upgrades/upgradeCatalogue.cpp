// The upgrade catalogue: names, descriptions and prices of every upgrade
// kind, filled once at start-up, and the serial counter of upgrade instances.
#include "upgradeCatalogue.h"

#include "platform/runtime/Utf8.h"

// Indexed directly by kind, hence one entry more than the highest kind. Until FillUpgradeCatalogue
// runs, the names are empty and the prices 0, so it has to run before menus read an entry.
std::array<TUpgradeDescriptor, kCatalogueHigh + 1> UpgradeCatalogue;

namespace {
// The limits count characters, not bytes: a Cyrillic letter takes two bytes in UTF-8, so the 19
// characters of "Босс-путешественник" fill 37 bytes and still fit.
constexpr std::size_t kNameChars = 20;
constexpr std::size_t kDescriptionChars = 255;

// A row holds plain pointers to literals, which lets the table be constexpr; FillUpgradeCatalogue
// copies the texts into the std::string fields of the catalogue.
struct TCatalogueRow {
  int kind;
  // Price in ships. The rows use -1, 0 or a positive count, and the upgrade menu states a number
  // just for the positive ones.
  int shipCost;
  const char* name;
  const char* description;
};

// One row per kind, in kind order; the icon of a kind is its own number.
// "\r" splits a description into two lines on screen.
constexpr TCatalogueRow kCatalogueRows[] = {
      {1, -1, "FlyAssault", "Стрельба из всех орудий"},
      {2, -1, "Захват планеты", "Проверка захвата планеты"},
      {3, 4, "Ремонтная база", "Корабли на орбите планеты\rремонтируются"},
      {4, 20, "FlyCreate", "Фабрика по созданию кораблей"},
      {5, -1, "FlyKiller1", "Увеличение силы выстрела"},
      {6, -1, "FlyKiller2", "Увеличение силы выстрела"},
      {7, 4, "Новые дигатели", "Улучшение разгонной системы гиперперехода"},
      {8, -1, "VictoryAllPlanets", "Для победы  нужно\rзахватить все планеты"},
      {9, 30, "Скорость кораблей", "Увеличение скорости кораблей"},
      {10, -1, "Скорость", "Увеличение скорости корабля"},
      {11, 0, "Защита", "Увеличение защиты кораблей"},
      {12, 0, "Защита", "Увеличение защиты корабля"},
      {13, 40, "FlyCreate2", "Фабрика по созданию кораблей"},
      {14, 80, "FlyCreate3", "Фабрика по созданию кораблей"},
      {15, -1, "VisitedPlanets", "Посещенные планеты"},
      {16, -1, "FlyUnion", "Объединение 10 кораблей на планете"},
      {17, -1, "LevelTimer", "Счётчик времени в битве. основа для всех остальных счётчиков"},
      {18, -1, "LevelWave", "Волна врагов прибывает на планету"},
      {19, -1, "FromPlanet", "Усиление корабля, защищающего планету"},
      {20, -1, "BonusFlyes", "cUpTBonusFlyes"},
      {21, 50, "PlanetCapital", "Создание столицы"},
      {22, -1, "VicFlyCreated", "создано кораблей"},
      {23, -1, "VicFlyDestroyed", "сбито кораблей"},
      {24, -1, "VicFlyCreatedW", "создано кораблей противника"},
      {25, -1, "VicFlyDestroyedW", "сбито кораблей противника"},
      {26, -1, "VictoryTimer", "Таймер, отсчитывающий победу или поражение"},
      {27, 100, "StarDestroyer", "Уничтожить всё живое в секторе"},
      {28, 0, "PlanetPoison", "Отравленная планета"},
      {29, 0, "Топливо 1", "Топливо 1"},
      {30, 0, "Топливо 2", "Топливо 2"},
      {31, 0, "Топливо 3", "Топливо 3"},
      {32, 0, "LevelSpeed", "Скорость на планетах увеличивается. нереализован.."},
      {33, 0, "VicVisPlanet", "Условие победы - посетить планеты"},
      {34, 0, "PlanetCapFly", "Ограничение количчества кораблей на планете"},
      {35, 0, "VicPCaptures", "Условие победы - захватить планеты"},
      {36, 0, "LevelRepair", "Ремонт всех союзных кораблей на уровне"},
      {37, 0, "Revolution", "Революция в стане врага"},
      {38, 0, "Secta", "Создание секты (25% врагов погибнут)"},
      {39, 0, "Sparce", "Галактический шторм"},
      {40, 0, "PlanetConsortium", "реорганизация вражеского флота"},
      {41, 1, "FlyModernWeapon", "Современное корабельное оружие"},
      {42, 1, "FlyFastShoot", "Увеличение скорострельности орудий"},
      {43, 0, "PlanetDestroyFabric", "Уничтожение фабрик на планете"},
      {44, 1, "FlyDoubleGuns", "Дополнительные орудия"},
      {45, 1, "PlanetPlague", "Разработка вируса чумы"},
      {46, 1, "FlyPlague", "Корабль с вирусом чумы"},
      {47, 1, "FlyPlagueW", "Корабль заражён вирусом чумы"},
      {48, 1, "LevelLastBomb", "Корабль при разрушении взрывается"},
      {49, 1, "LevelSmartBomb", "Корабль при разрушении взрывается. Взрыв не затрагивает союзные корабли"},
      {50, 1, "FlyLastBomb", "Неуправляемый взрыв корабля"},
      {51, 1, "FlySmartBomb", "Взрыв корабля. Урон только кораблям противника"},
      {52, 0, "PlanetFireField", "Поджиг атмосферы планеты"},
      {53, 0, "PlanetToxicField", "Заражение атмосферы токсичными веществами"},
      {54, 0, "PlanetCleanBomb", "Очистка планеты от заражений"},
      {55, 0, "FlyTransform", "Объединение 50 кораблей"},
      {56, 1, "VicFlyJoined", "Условие победы - количество объединенных кораблей"},
      {57, 1, "PlanetWeapon", "Планетарная пушка"},
      {58, 1, "PlanetWeapon2", "Улучшенная планетарная пушка"},
      {59, 1, "PlanetStarWeapon", "Звёздное орудие"},
      {60, 1, "PlanetDefance", "Включение плаетарного щита"},
      {61, 1, "TPStart", "Стартовая точка телепорта"},
      {62, 0, "TPEnd", "Конечная точка телепорта"},
      {63, 0, "PlanetAddFly", "50 дополнительных кораблей"},
      {64, 0, "PlanetAddFly2", "100 дополнительных кораблей"},
      {65, 0, "PlanetAddFlyElite", "50 дополнительных элитных кораблей"},
      {66, 0, "PlanetAddFlyElite2", "50 дополнительных элитных кораблей"},
      {67, 0, "FastFabric", "Ускорение производства"},
      {68, 0, "FastFabric2", "Ускорение производства 2"},
      {69, 0, "LevelCapellan", "Создание корабля-капеллана"},
      {70, 0, "FlyCapellan", "Капеллан"},
      {71, 0, "FlyBossBase", "Основа для боссов"},
      {72, 0, "FlyAssaultMass", "стрельба массой"},
      {73, 0, "VicPFly", "поражение - потеря игроком всех кораблей"},
      {74, 0, "ЖирныйБосс", "Босс с очень большим количеством жизни"},
      {75, 0, "Босс-путешественник", "Босс перемещающийся от планеты к планете"},
      {76, 0, "Босс-авианосец", "Босс завоёвывающий планеты"},
};

// Last number handed out. It starts at 0, so the first upgrade gets 1, and refilling the catalogue
// does not reset it.
std::int32_t upgradeSerial = 0;
}  // namespace

// Overwrites one catalogue entry whole, with both texts cut to their limits by Utf8Left, which
// counts characters rather than bytes. Calling it after FillUpgradeCatalogue changes a kind's
// text, price or icon until the catalogue is filled again.
void SetUpgradeDescriptor(int kind, int shipCost, int iconIndex, const std::string& name,
                          const std::string& description) {
  // Kind 0 is accepted as well as 100; a kind outside that range leaves the catalogue unchanged
  // and reports nothing.
  if (kind < 0 || kind > kCatalogueHigh) return;
  TUpgradeDescriptor& d = UpgradeCatalogue[static_cast<std::size_t>(kind)];
  d.name = Utf8Left(name, kNameChars);
  d.description = Utf8Left(description, kDescriptionChars);
  d.shipCost = shipCost;
  d.iconIndex = iconIndex;
}

// Placeholders go in first and the table rows over them, so the order matters: reversed, the rows
// would be wiped. The table covers kinds 1 to 76, which leaves 77 to 100 as "unknown" with price
// -1 and icon 0.
void FillUpgradeCatalogue() {
  // Kind 0 has no row and gets empty texts, price 0 and icon 0, unlike the "unknown" entries.
  UpgradeCatalogue[0] = TUpgradeDescriptor{};
  for (int kind = 1; kind <= kCatalogueHigh; ++kind)
    UpgradeCatalogue[static_cast<std::size_t>(kind)] = TUpgradeDescriptor{"unknown", "unknown", -1, 0};
  // row.kind is passed twice, as the kind and as the icon index, so kind 57 gets icon 57.
  for (const TCatalogueRow& row : kCatalogueRows)
    SetUpgradeDescriptor(row.kind, row.shipCost, row.kind, row.name, row.description);
}

// Called by the upgrade constructor and again by LoadFrom, so a loaded upgrade uses up two numbers
// and the sequence has gaps. SaveTo does not write the serial, so it identifies an instance just
// within the running program.
std::int32_t NextUpgradeSerial() { return ++upgradeSerial; }
