#pragma once
// The campaign's content: the star map of 111 levels (where each lies, what
// opens it, what it asks of the player and what it grants) and, for every
// level, the battle field it starts from. The tool writes both with the
// game's own file procedures.
#include <array>
#include <string>
#include <vector>

class TField;

namespace levelgen {

constexpr int kLevels = 111;

// One condition of a level descriptor: in level `level` the counter `kind`
// has reached `value`.
struct Condition {
  int level = -1;
  int kind = -1;
  int value = 0;
};

// Starting forces and works of one battle field.
struct FieldPlan {
  int planets = 10;          // planets in use
  int spread = 600;          // side of the square the planets are spread over
  int playerPlanets = 1;     // planets the player starts with
  int playerShips = 25;      // ships on the player's home planet
  int enemyPlanets = 1;      // planets of the computer opponent
  int enemyShips = 12;       // ships on the opponent's home planet
  int enemyOutpostShips = 0; // ships on each other planet of the opponent
  int neutralShips = 0;      // up to this many neutral ships per free planet
  int thirdParties = 0;      // planets of passive other sides
  int thirdPartyShips = 0;
  int enemyFactories = 1;    // 1..3: kinds 4, 13, 14 on the opponent's home
  int outpostFactories = 0;  // outposts of the opponent with a factory
  int playerFactories = 1;   // 1..3: kinds 4, 13 and 14 on the player's home
  // The home's factories start from kind 13, not 4, so that its arc offers
  // the plain factory (the same works) to buy at once.
  bool firstFactoryForSale = false;
  int playerRepair = 0;      // repair base on the player's home
  int playerReinforce = 0;   // 0, 63 or 64 on the player's home
  int enemyRepair = 0;
  int enemyCapital = 0;
  int enemyShield = 0;
  int guns = 0;              // kind 57 guns on outposts
  int heavyGuns = 0;         // kind 58 guns on outposts
  int starGun = 0;           // kind 59 on the opponent's home
  int fireFields = 0;        // kind 52 on free planets
  int toxicFields = 0;       // kind 53 on free planets
  int poisoned = 0;          // kind 28 on free planets: they keep falling to the opponent
  std::vector<int> bosses;   // boss kinds (71, 74..77), on the opponent's planets
  int guardian = 0;          // a boss kind sitting on a passive side's planet
  int aiLevel = 1;
  float lifeFactor = 1.0f;
};

struct LevelPlan {
  int slot = 0;
  int mapX = 0, mapY = 0;
  bool hidden = false;
  int arm = -1;    // -1: the centre or a secret level
  int depth = 0;   // position along its arm
  double difficulty = 0;
  std::vector<Condition> conditions;  // at most five
  int grant = -1;                     // upgrade kind the level grants, -1 none
  // The kinds granted by the levels that must be won before this one opens:
  // what every player can buy in its battle.
  std::vector<int> grantsBefore;
  // The build-up goal: 0 none, 1 asked for, -1 due but not measured yet.
  int buildUp = 0;
  FieldPlan field;
};

using Campaign = std::array<LevelPlan, kLevels>;

// The whole campaign, the same on every call. `unmetBuildUp` writes every
// build-up goal as one that cannot be met, for measuring what the player
// builds by the clock (campaign.cpp, kBuildUpMeasured).
Campaign BuildCampaign(bool unmetBuildUp = false);

// Builds the level's battle into a freshly created field: planets, sides,
// ships and start upgrades. The random generator should be seeded first.
void BuildField(const LevelPlan& level, TField& field);

// The upgrade kinds placed on the player's home at the start, in the order
// they are made.
std::vector<int> HomeWorks(const FieldPlan& field);
// Something to buy at once: the cheapest kind the arc of a planet the player
// starts with offers (granted before the level opens, not there yet) and
// that planet's ships pay for; -1 when there is none.
int StartPurchase(const LevelPlan& level);

// Checks the plan for mistakes a designer could make (too close on the map,
// conditions that name later levels or more than five conditions, goals the
// field cannot meet, nothing to buy at the start from the second level on). Returns the problems found, empty when there are none.
std::vector<std::string> CheckCampaign(const Campaign& campaign);

}  // namespace levelgen
