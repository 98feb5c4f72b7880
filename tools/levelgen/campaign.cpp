#include "campaign.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "battle/field.h"
#include "platform/runtime/MathUtil.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "upgrades/upgradeCatalogue.h"
#include "upgrades/upgradesAll.h"

namespace levelgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Counter kinds used by the conditions.
constexpr int kBuilt = 3;
constexpr int kEnemyBuilt = 6;
constexpr int kWonScore = 5;  // a won level always has its score counter
constexpr int kEnemyLost = 7;
constexpr int kGrant = 8;
constexpr int kCountdown = 12;
constexpr int kVisit = 13;
constexpr int kCapture = 14;
constexpr int kJoined = 15;
constexpr int kBossesKilled = 34;

// The star map: a three-armed spiral around the first level. Arms wind
// outwards; a level deeper on its arm is harder.
constexpr double kCentreX = 750, kCentreY = 750;
constexpr double kInnerRadius = 110;
constexpr double kWinding = 47;     // radius gained per radian
constexpr double kArmStep = 132;    // map distance between neighbours on an arm
constexpr std::array<int, 3> kArmLength = {34, 33, 33};
constexpr int kDeepest = 33;

// Secret levels hang off these arm levels and are opened by optional goals
// in their battles.
struct SecretHook {
  int arm, depth;
};
constexpr std::array<SecretHook, 10> kSecretHooks = {{
    {0, 4}, {1, 7}, {2, 10}, {0, 13}, {1, 16}, {2, 19}, {0, 22}, {1, 25}, {2, 28}, {0, 31},
}};

// Upgrade kinds granted along the main path, in the order they arrive: the
// fuel technologies and the first factory early, then the rows of the
// planet's menu filling from the cheap to the decisive.
constexpr std::array<int, 34> kMainGrants = {
    4,  29, 3,  30, 11, 57, 31, 7,  13, 63, 41, 9,  28, 67, 21, 43, 42,
    61, 62, 58, 36, 60, 64, 38, 14, 53, 52, 54, 45, 68, 39, 55, 37, 40,
};
// Main-path positions (in campaign order) of the first grants; the rest
// are spread evenly over the remaining main levels.
constexpr std::array<int, 7> kEarlyGrantAt = {0, 1, 3, 5, 7, 9, 11};
// Secret levels that grant, and what.
struct SecretGrant {
  int secret, kind;
};
constexpr std::array<SecretGrant, 4> kSecretGrants = {{{3, 65}, {5, 66}, {7, 59}, {9, 27}}};

// Levels (numbers as on the star map) eased after the robot's search, and
// by how much difficulty.
struct Eased {
  int level;
  double step;
};
// Level 56 eased after it was not won under every one of the campaign's
// five seeds (tools/robot, --seeds 1-5), and level 111 once more.
constexpr std::array<Eased, 5> kEased = {{{52, 0.1}, {56, 0.1}, {101, 0.1}, {103, 0.1}, {111, 0.2}}};
// Levels the robot did not win under every one of the campaign's five
// seeds (tools/robot, --seeds 1-5), where easing the whole level would
// leave its measured build-up goal behind: the opponent starts with this
// share of its ships (on its home and outposts). Only that changes: the
// map, the goals (set from the field as planned, the build-up goals
// measured on it) and the grants stay.
struct EasedForces {
  int level;
  double share;
};
constexpr std::array<EasedForces, 1> kEasedForces = {{{75, 0.75}}};

double Clamp01(double d) { return std::clamp(d, 0.0, 1.0); }

struct ArmPoint {
  double x, y, radius, angle;
};

std::vector<ArmPoint> ArmPoints(int arm) {
  std::vector<ArmPoint> points;
  const double phase = -kPi / 2 + arm * 2 * kPi / 3;
  double theta = 0;
  for (int k = 0; k < kArmLength[static_cast<size_t>(arm)]; ++k) {
    const double r = kInnerRadius + kWinding * theta;
    const double a = phase + theta;
    points.push_back({kCentreX + r * std::cos(a), kCentreY + r * std::sin(a), r, a});
    theta += kArmStep / std::sqrt(r * r + kWinding * kWinding);
  }
  return points;
}

double MapDistance(const LevelPlan& a, int x, int y) { return std::hypot(a.mapX - x, a.mapY - y); }

// The starting forces grow with the difficulty; the arm adds its flavour.
FieldPlan PlanField(int slot, double d, int arm, bool secret) {
  FieldPlan f;
  const int wobble = (slot * 7) % 5 - 2;
  f.planets = std::clamp(static_cast<int>(std::lround(8 + 30 * d)) + wobble + (secret ? 6 : 0), 7, 45);
  f.spread = std::clamp(static_cast<int>(std::lround(175 * std::sqrt(f.planets))), 480, 1400);
  f.playerPlanets = d < 0.3 ? 1 : 2;
  f.playerShips = static_cast<int>(std::lround(35 + 40 * d));
  f.enemyPlanets = std::clamp(1 + static_cast<int>(std::lround(d * 8)), 1, f.planets / 3);
  f.enemyShips = static_cast<int>(std::lround(6 + 90 * d));
  f.enemyOutpostShips = static_cast<int>(std::lround(3 + 25 * d));
  f.neutralShips = d < 0.2 ? 0 : static_cast<int>(std::lround(2 + 10 * d));
  if (d >= 0.3) {
    f.thirdParties = 1 + static_cast<int>(std::lround(3 * d)) + (arm == 1 ? 1 : 0);
    f.thirdPartyShips = static_cast<int>(std::lround(10 + 30 * d));
  }
  f.enemyFactories = 1 + (d >= 0.35 ? 1 : 0) + (d >= 0.7 ? 1 : 0);
  f.outpostFactories = d >= 0.5 ? static_cast<int>(std::lround(d * 3)) : 0;
  f.playerFactories = d >= 0.6 ? 3 : (d >= 0.06 ? 2 : 1);
  f.playerRepair = d >= 0.25 ? 1 : 0;
  f.playerReinforce = d >= 0.85 ? 64 : (d >= 0.6 ? 63 : 0);
  f.enemyRepair = d >= 0.45 ? 1 : 0;
  f.enemyCapital = d >= 0.65 ? 1 : 0;
  f.enemyShield = (d >= 0.5 && slot % 2 == 1) ? 1 : 0;
  f.guns = d >= 0.35 ? 1 + static_cast<int>(std::lround((d - 0.35) * 4)) : 0;
  f.heavyGuns = d >= 0.6 ? 1 + (d >= 0.85 ? 1 : 0) : 0;
  f.starGun = d >= 0.8 ? 1 : 0;
  f.fireFields = (d >= 0.3 && d < 0.6 && slot % 3 == 0) ? 1 : 0;
  f.toxicFields = (d >= 0.5 && slot % 3 == 1) ? 1 : 0;
  f.poisoned = (d >= 0.6 && slot % 4 == 2) ? 1 : 0;
  if (d >= 0.9)
    f.bosses = {76, 75};
  else if (d >= 0.75)
    f.bosses = {76};
  else if (d >= 0.6)
    f.bosses = {75};
  else if (d >= 0.45)
    f.bosses = {71};
  if (d >= 0.55 && slot % 5 == 0 && f.thirdParties > 0) f.guardian = 74;
  // The opponent's behaviour: spreading at first, then gathering and
  // building, then mobilising for attacks, and the scripted build-ups and
  // assaults at the end.
  if (d < 0.15)
    f.aiLevel = 1;
  else if (d < 0.28)
    f.aiLevel = 2;
  else if (d < 0.35)
    f.aiLevel = 3;
  else if (d < 0.5)
    f.aiLevel = slot % 2 ? 5 : 3;
  else if (d < 0.7)
    f.aiLevel = slot % 2 ? 6 : 5;
  else
    f.aiLevel = slot % 2 ? 7 : 6;
  const double life = 1.0 + std::max(0.0, d - 0.2) * 2.7 + (secret ? 0.5 : 0.0);
  f.lifeFactor = static_cast<float>(std::round(life * 10) / 10);
  return f;
}

// The ships of the other sides at the start, neutral garrisons counted at
// half their most.
int OtherShips(const FieldPlan& f) {
  const int free = f.planets - f.playerPlanets - f.enemyPlanets - f.thirdParties;
  return f.enemyShips + (f.enemyPlanets - 1) * f.enemyOutpostShips + f.thirdParties * f.thirdPartyShips +
         std::max(0, free - 2) * f.neutralShips / 2;
}

int CaptureGoal(const FieldPlan& f, double share) {
  const int others = f.planets - f.playerPlanets;
  const int goal = f.playerPlanets + static_cast<int>(std::ceil(share * others));
  return std::clamp(goal, f.playerPlanets + 1, f.planets - 1);
}

// The level's own victory conditions, by the arm's theme: the first arm
// conquers, the second fights, the third explores against the clock.
void AddOwnGoals(LevelPlan& level) {
  const double d = level.difficulty;
  const FieldPlan& f = level.field;
  const int self = level.slot;
  auto add = [&](int kind, int value) { level.conditions.push_back({self, kind, value}); };
  // Ships of the other sides count as built and as destroyed alike, the
  // garrisons at the start included; a goal must stay within reach when the
  // opponent's factories fall early.
  const int kills = std::min(static_cast<int>(std::lround(10 + 240 * d)), OtherShips(f) * 3 / 4);
  const int step = level.depth % 3;
  if (level.arm == -1 && !level.hidden) {  // the first level
    add(kCapture, 3);
    return;
  }
  if (level.hidden) {
    add(kCapture, CaptureGoal(f, 0.55 + 0.25 * d));
    add(kEnemyLost, kills + 40);
    return;
  }
  switch (level.arm) {
    case 0:
      add(kCapture, CaptureGoal(f, 0.4 + 0.3 * d));
      if (step == 2) add(kEnemyLost, kills / 2);
      break;
    case 1:
      if (step == 1 && d >= 0.2) {
        // Hold out while the opponent builds, and bleed its fleet; and take
        // ground, or waiting alone would win.
        add(kEnemyBuilt, OtherShips(f) + 15 * f.enemyFactories);
        add(kEnemyLost, kills);
        add(kCapture, CaptureGoal(f, 0.25 + 0.2 * d));
      } else {
        add(kEnemyLost, kills);
        add(kCapture, CaptureGoal(f, 0.25 + 0.2 * d));
      }
      break;
    default:
      if (step == 0) {
        add(kVisit, static_cast<int>(std::lround(f.planets * (0.6 + 0.4 * d))));
        add(kCapture, CaptureGoal(f, 0.3));
      } else if (step == 1) {
        add(kCountdown, 240 + 10 * f.planets);
        add(kCapture, CaptureGoal(f, 0.35 + 0.2 * d));
      } else {
        add(kBuilt, static_cast<int>(std::lround(40 + 200 * d)));
        add(kCapture, CaptureGoal(f, 0.3 + 0.2 * d));
      }
      break;
  }
}

// From this difficulty on, once the levels before it have granted a ready
// fleet (kinds 63..66: free, each once a battle), a level asks for a fleet
// built against the clock, more than sends and the opponent's factories
// taken give in the time, and less than buying what the earlier levels
// granted (fleets and factories) gives.
constexpr double kBuildUpFrom = 0.3;
constexpr int kBuildUpBase = 120;      // countdown: seconds, and per planet
constexpr int kBuildUpPerPlanet = 5;
constexpr int kUnmetBuildUp = 9999;    // the goal while measuring: never met

// The two ends, measured with the player robot: the most ships built when
// the countdown runs out with nothing to buy and with the grants (15 s
// searches on the campaign written by `levelgen --unmet-build-up DIR`, then
// `zemtar-robot --campaign DIR --budget 15 --built-by-clock`, once with
// `--unlock ""`). The goal lies halfway between; a level where buying gives
// less than kBuildUpGap more keeps its goals.
struct BuildUpMeasured {
  int level;  // as numbered on the star map
  int without, with;
};
constexpr int kBuildUpGap = 40;
// Build-up goals set nearer the end measured with nothing to buy, for
// levels the robot did not win under every one of the campaign's five
// seeds: the share of the way from that end to the one with the grants
// (halfway elsewhere).
struct BuildUpShare {
  int level;
  double share;
};
constexpr std::array<BuildUpShare, 1> kBuildUpEased = {{{50, 0.35}}};
constexpr std::array<BuildUpMeasured, 61> kBuildUpMeasured = {{
    {36, 238, 431}, {37, 308, 530}, {40, 205, 311}, {43, 333, 621}, {44, 100, 352}, {45, 178, 242},
    {47, 317, 562}, {48, 159, 411}, {50, 218, 474}, {51, 272, 440}, {53, 239, 632}, {54, 80, 395},
    {57, 182, 246}, {58, 286, 523}, {60, 168, 821}, {61, 84, 376}, {62, 170, 536}, {64, 371, 552},
    {65, 236, 421}, {66, 170, 545}, {68, 657, 1044}, {69, 340, 506}, {70, 624, 862},
    {71, 329, 625}, {72, 546, 1120}, {73, 288, 888}, {74, 398, 1190}, {75, 600, 1213},
    {76, 277, 809}, {77, 324, 934}, {78, 773, 1123}, {79, 655, 1160}, {80, 362, 1580},
    {82, 393, 894}, {83, 849, 1033}, {84, 392, 1051}, {85, 689, 1002}, {86, 1061, 1919},
    {87, 798, 1723}, {88, 758, 1502}, {89, 831, 1444}, {90, 754, 1432}, {91, 633, 1139},
    {92, 245, 479}, {93, 813, 1702}, {94, 601, 1889}, {95, 1008, 1077}, {96, 949, 2136},
    {97, 295, 2308}, {98, 857, 1760}, {99, 682, 1311}, {100, 814, 1716}, {101, 718, 1587},
    {103, 819, 1807}, {104, 739, 1689}, {105, 1189, 2527}, {106, 750, 1361}, {107, 1018, 1886},
    {108, 303, 1382}, {109, 1024, 2093}, {110, 939, 1902}
}};

// Levels that keep their goals: the robot won level 69's fights in 6:25,
// and found no win within its countdown, not even with the goal a quarter
// of the way up.
constexpr std::array<int, 1> kBuildUpLeftOut = {69};

bool IsFleet(int kind) { return kind >= 63 && kind <= 66; }

// The upgrade kinds granted by the levels that must be won before this
// one, however far back.
std::vector<int> GrantsBefore(const Campaign& c, const LevelPlan& level) {
  std::vector<int> grants;
  std::vector<bool> seen(c.size(), false);
  std::vector<int> open;
  auto visit = [&](const LevelPlan& l) {
    for (const Condition& cond : l.conditions)
      if (cond.level != l.slot && cond.level >= 0 && !seen[static_cast<size_t>(cond.level)]) {
        seen[static_cast<size_t>(cond.level)] = true;
        open.push_back(cond.level);
      }
  };
  visit(level);
  while (!open.empty()) {
    const LevelPlan& l = c[static_cast<size_t>(open.back())];
    open.pop_back();
    if (l.grant > 0) grants.push_back(l.grant);
    visit(l);
  }
  return grants;
}

void AddBuildUp(const Campaign& c, LevelPlan& level, bool measuring) {
  if (level.difficulty < kBuildUpFrom || level.slot == 0) return;
  const std::vector<int> grants = GrantsBefore(c, level);
  if (std::none_of(grants.begin(), grants.end(), IsFleet)) return;
  auto& conds = level.conditions;
  // Five conditions at most: the arm's own flavour goals give way, the
  // latest first; what opens the level, the planets to take and the grant
  // stay. A level with no room left keeps its goals as they are.
  auto flavour = [&](const Condition& cond) {
    return cond.level == level.slot && (cond.kind == kEnemyLost || cond.kind == kEnemyBuilt || cond.kind == kVisit);
  };
  const auto kept = std::count_if(conds.begin(), conds.end(), [&](const Condition& cond) {
    return !flavour(cond) && !(cond.level == level.slot && (cond.kind == kBuilt || cond.kind == kCountdown));
  });
  if (kept + 2 > 5) return;
  int built = kUnmetBuildUp;
  if (!measuring) {
    const auto m = std::find_if(kBuildUpMeasured.begin(), kBuildUpMeasured.end(),
                                [&](const BuildUpMeasured& b) { return b.level == level.slot + 1; });
    if (m == kBuildUpMeasured.end()) {
      level.buildUp = -1;
      return;
    }
    if (m->with - m->without < kBuildUpGap) return;
    if (std::find(kBuildUpLeftOut.begin(), kBuildUpLeftOut.end(), m->level) != kBuildUpLeftOut.end()) return;
    built = (m->without + m->with + 1) / 2;
    for (const BuildUpShare& e : kBuildUpEased)
      if (e.level == m->level) built = m->without + static_cast<int>(std::lround(e.share * (m->with - m->without)));
  }
  const int seconds = kBuildUpBase + kBuildUpPerPlanet * level.field.planets;
  auto own = [&](int kind) {
    return std::find_if(conds.begin(), conds.end(),
                        [&](const Condition& cond) { return cond.level == level.slot && cond.kind == kind; });
  };
  level.buildUp = 1;
  if (auto it = own(kBuilt); it != conds.end())
    it->value = std::max(it->value, built);
  else
    conds.push_back({level.slot, kBuilt, built});
  // The clock goes before the level's other goals: the battle checks its
  // goals in order and stops at the first one not met, so a countdown after
  // an unmet goal would never end the battle.
  if (auto it = own(kCountdown); it != conds.end()) {
    it->value = std::min(it->value, seconds);
  } else {
    const auto first = std::find_if(conds.begin(), conds.end(),
                                    [&](const Condition& cond) { return cond.level == level.slot; });
    conds.insert(first, {level.slot, kCountdown, seconds});
  }
  for (size_t i = conds.size(); conds.size() > 5 && i-- > 0;)
    if (flavour(conds[i])) conds.erase(conds.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

Campaign BuildCampaign(bool unmetBuildUp) {
  Campaign c;
  for (int i = 0; i < kLevels; ++i) c[static_cast<size_t>(i)].slot = i;

  // Campaign order: the centre, then level by level of depth on the three
  // arms, each secret right after the level that opens it.
  std::array<std::vector<int>, 3> armSlots;
  std::vector<int> secretSlots(kSecretHooks.size(), -1);
  std::vector<int> mainOrder = {0};
  int next = 1;
  for (int depth = 0; depth <= kDeepest; ++depth)
    for (int arm = 0; arm < 3; ++arm) {
      if (depth >= kArmLength[static_cast<size_t>(arm)]) continue;
      const int slot = next++;
      armSlots[static_cast<size_t>(arm)].push_back(slot);
      mainOrder.push_back(slot);
      LevelPlan& l = c[static_cast<size_t>(slot)];
      l.arm = arm;
      l.depth = depth;
      for (size_t s = 0; s < kSecretHooks.size(); ++s)
        if (kSecretHooks[s].arm == arm && kSecretHooks[s].depth == depth) secretSlots[s] = next++;
    }

  // Map positions.
  LevelPlan& centre = c[0];
  centre.mapX = static_cast<int>(kCentreX);
  centre.mapY = static_cast<int>(kCentreY);
  std::array<std::vector<ArmPoint>, 3> points;
  for (int arm = 0; arm < 3; ++arm) {
    points[static_cast<size_t>(arm)] = ArmPoints(arm);
    for (size_t k = 0; k < armSlots[static_cast<size_t>(arm)].size(); ++k) {
      LevelPlan& l = c[static_cast<size_t>(armSlots[static_cast<size_t>(arm)][k])];
      l.mapX = static_cast<int>(std::lround(points[static_cast<size_t>(arm)][k].x));
      l.mapY = static_cast<int>(std::lround(points[static_cast<size_t>(arm)][k].y));
    }
  }
  // A secret lies between its arm and the next one, out of the way of the
  // arms' own levels.
  const double gap = kWinding * 2 * kPi / 3;
  for (size_t s = 0; s < kSecretHooks.size(); ++s) {
    const SecretHook h = kSecretHooks[s];
    const ArmPoint& p = points[static_cast<size_t>(h.arm)][static_cast<size_t>(h.depth)];
    LevelPlan& l = c[static_cast<size_t>(secretSlots[s])];
    // The first spot well clear of every other level wins; failing that,
    // the clearest one.
    double bestClearance = -1;
    for (double shift : {gap / 2, -gap / 2, gap / 2 + 25, -gap / 2 - 25})
      for (double turn : {0.0, 0.12, -0.12, 0.24, -0.24, 0.36, -0.36}) {
        if (bestClearance >= 80) break;
        const double r = p.radius + shift;
        const int x = static_cast<int>(std::lround(kCentreX + r * std::cos(p.angle + turn)));
        const int y = static_cast<int>(std::lround(kCentreY + r * std::sin(p.angle + turn)));
        if (x < 50 || y < 50 || x > 1450 || y > 1450) continue;
        double clearance = 1e9;
        for (const LevelPlan& other : c)
          if (&other != &l && (other.mapX != 0 || other.mapY != 0))
            clearance = std::min(clearance, MapDistance(other, x, y));
        if (clearance > bestClearance) {
          bestClearance = clearance;
          l.mapX = x;
          l.mapY = y;
        }
      }
  }

  // Difficulty, links and fields.
  for (int arm = 0; arm < 3; ++arm) {
    const auto& slots = armSlots[static_cast<size_t>(arm)];
    for (size_t k = 0; k < slots.size(); ++k) {
      LevelPlan& l = c[static_cast<size_t>(slots[k])];
      l.difficulty = Clamp01(static_cast<double>(k) / kDeepest + 0.01 * arm);
      if (k == 0) {
        l.conditions.push_back({0, kWonScore, 1});
      } else {
        l.conditions.push_back({slots[k - 1], kWonScore, 1});
      }
      // Every sixth level also asks for the neighbouring arm's progress, so
      // the arms advance together.
      if (k >= 6 && k % 6 == 0) {
        const int otherArm = (arm + 2) % 3;
        l.conditions.push_back({armSlots[static_cast<size_t>(otherArm)][k - 1], kWonScore, 1});
      }
    }
  }
  // The last level of the first arm is the finale: all three arms won.
  LevelPlan& finale = c[static_cast<size_t>(armSlots[0].back())];
  finale.conditions = {{armSlots[0][armSlots[0].size() - 2], kWonScore, 1},
                       {armSlots[1].back(), kWonScore, 1},
                       {armSlots[2].back(), kWonScore, 1}};
  finale.difficulty = 1.0;

  for (size_t s = 0; s < kSecretHooks.size(); ++s) {
    const SecretHook h = kSecretHooks[s];
    LevelPlan& l = c[static_cast<size_t>(secretSlots[s])];
    const LevelPlan& hook = c[static_cast<size_t>(armSlots[static_cast<size_t>(h.arm)][static_cast<size_t>(h.depth)])];
    l.hidden = true;
    l.difficulty = Clamp01(hook.difficulty + 0.12);
    l.depth = h.depth;
  }

  // Levels the player robot could not win within its budget are eased by
  // a step of difficulty; their place on the arm, what opens them and what
  // they grant stay.
  for (const Eased& e : kEased) {
    LevelPlan& l = c[static_cast<size_t>(e.level - 1)];
    l.difficulty = Clamp01(l.difficulty - e.step);
  }

  for (LevelPlan& l : c) {
    const bool secret = l.hidden;
    l.field = PlanField(l.slot, l.difficulty, l.arm, secret);
  }
  // The finale: everything the opponent has, and the destroyer guarding an
  // outpost.
  finale.field.bosses = {77, 76, 75};
  finale.field.aiLevel = 7;
  // The first level teaches the basics: a small field and a slow opponent.
  centre.field.planets = 7;
  centre.field.spread = 480;
  centre.field.enemyShips = 8;

  // Optional goals in the hook levels open the secrets (conditions of the
  // hidden level naming the hook).
  for (size_t s = 0; s < kSecretHooks.size(); ++s) {
    const SecretHook h = kSecretHooks[s];
    LevelPlan& secret = c[static_cast<size_t>(secretSlots[s])];
    const LevelPlan& hook = c[static_cast<size_t>(armSlots[static_cast<size_t>(h.arm)][static_cast<size_t>(h.depth)])];
    const int hookKills = std::min(static_cast<int>(std::lround(10 + 240 * hook.difficulty)), OtherShips(hook.field) * 3 / 4);
    auto need = [&](int kind, int value) { secret.conditions.push_back({hook.slot, kind, value}); };
    switch (s) {
      case 0: need(kEnemyLost, 2 * hookKills + 20); break;
      case 1: need(kVisit, hook.field.planets); break;
      case 2: need(kBuilt, 120); break;
      case 3: need(kEnemyLost, 2 * hookKills); break;
      case 4: need(kJoined, 20); break;
      case 5: need(kBossesKilled, 1); need(kEnemyLost, 2 * hookKills); break;
      case 6: need(kVisit, hook.field.planets); break;
      case 7: need(kEnemyLost, 2 * hookKills); break;
      case 8: need(kBossesKilled, 1); need(kBuilt, 250); break;
      default: need(kEnemyLost, 2 * hookKills + 50); break;
    }
  }

  for (LevelPlan& l : c) AddOwnGoals(l);
  // After the first five levels, holding the planets asked for takes at
  // least three sends (each send lands on one planet).
  for (LevelPlan& l : c)
    for (Condition& cond : l.conditions)
      if (l.slot >= 5 && cond.level == l.slot && cond.kind == kCapture)
        cond.value = std::max(cond.value, std::min(l.field.playerPlanets + 3, l.field.planets - 1));

  // Grants.
  std::vector<int> grantAt(kEarlyGrantAt.begin(), kEarlyGrantAt.end());
  const int restCount = static_cast<int>(kMainGrants.size() - kEarlyGrantAt.size());
  const int first = kEarlyGrantAt.back() + 3;
  const int last = static_cast<int>(mainOrder.size()) - 2;
  for (int i = 0; i < restCount; ++i)
    grantAt.push_back(first + static_cast<int>(std::lround(static_cast<double>(i) * (last - first) / (restCount - 1))));
  for (size_t i = 0; i < kMainGrants.size(); ++i)
    c[static_cast<size_t>(mainOrder[static_cast<size_t>(grantAt[i])])].grant = kMainGrants[i];
  for (const SecretGrant& g : kSecretGrants) c[static_cast<size_t>(secretSlots[static_cast<size_t>(g.secret)])].grant = g.kind;
  for (LevelPlan& l : c)
    if (l.grant > 0) l.conditions.push_back({l.slot, kGrant, l.grant});
  for (LevelPlan& l : c) AddBuildUp(c, l, unmetBuildUp);
  for (const EasedForces& e : kEasedForces) {
    FieldPlan& f = c[static_cast<size_t>(e.level - 1)].field;
    f.enemyShips = static_cast<int>(std::lround(f.enemyShips * e.share));
    f.enemyOutpostShips = static_cast<int>(std::lround(f.enemyOutpostShips * e.share));
  }
  // Something to buy at once from the second level on: where the home
  // already holds everything granted so far that its arc could offer, its
  // factories start from the second kind (the same works), and the arc
  // offers the plain one.
  for (LevelPlan& l : c) {
    l.grantsBefore = GrantsBefore(c, l);
    std::sort(l.grantsBefore.begin(), l.grantsBefore.end());
    l.grantsBefore.erase(std::unique(l.grantsBefore.begin(), l.grantsBefore.end()), l.grantsBefore.end());
    if (l.slot > 0 && StartPurchase(l) < 0 && l.field.playerFactories < 3) l.field.firstFactoryForSale = true;
  }
  return c;
}

std::vector<int> HomeWorks(const FieldPlan& f) {
  constexpr std::array<int, 3> kFactories = {4, 13, 14};
  const int first = f.firstFactoryForSale ? 1 : 0;
  std::vector<int> works;
  for (int i = first; i < first + f.playerFactories && i < 3; ++i) works.push_back(kFactories[static_cast<size_t>(i)]);
  if (f.playerRepair) works.push_back(3);
  if (f.playerReinforce) works.push_back(f.playerReinforce);
  return works;
}

int StartPurchase(const LevelPlan& level) {
  if (UpgradeCatalogue[4].shipCost <= 0) FillUpgradeCatalogue();
  // The arc's layout: rows 1 to 3 of the game's unlockable kinds, ten a row;
  // a position offers its first row's kind that is unlocked and not yet on
  // the planet.
  static const std::array<int, 41> layout = [] {
    TDInformer rows(10, 110, 50, 11);
    rows.InitUpgradeSlots();
    return rows.unlockable;
  }();
  const FieldPlan& f = level.field;
  auto granted = [&](int kind) {
    return std::find(level.grantsBefore.begin(), level.grantsBefore.end(), kind) != level.grantsBefore.end();
  };
  struct Start {
    std::vector<int> works;
    int ships;
  };
  std::vector<Start> starts = {{HomeWorks(f), f.playerShips}};
  for (int i = 1; i < f.playerPlanets; ++i) starts.push_back({{}, f.playerShips / 3});
  int best = -1;
  for (const Start& start : starts)
    for (size_t col = 0; col < 10; ++col)
      for (size_t row = 0; row < 3; ++row) {
        const int kind = layout[1 + row * 10 + col];
        if (kind < 1 || !granted(kind) || std::find(start.works.begin(), start.works.end(), kind) != start.works.end())
          continue;
        // The teleport's end is offered only once a start point stands.
        const int cost = UpgradeCatalogue[static_cast<size_t>(kind)].shipCost;
        if (kind != 62 && cost >= 0 && cost <= start.ships &&
            (best < 0 || cost < UpgradeCatalogue[static_cast<size_t>(best)].shipCost))
          best = kind;
        break;
      }
  return best;
}

namespace {

struct Placed {
  float x, y, speed;
};

float Distance(const Placed& a, const Placed& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Planets spread over a square around the world's centre, at least 115
// apart, each within mutual jump range of an earlier one so that every
// planet can be reached.
std::vector<Placed> PlacePlanets(int count, int spread) {
  std::vector<Placed> placed;
  const float left = static_cast<float>(750 - spread / 2);
  for (int i = 0; i < count; ++i) {
    float speed = static_cast<float>(rnd(200) / 100.0 + 2.0);
    if (rnd(5) == 1) speed += static_cast<float>(1 + rnd(3));
    bool done = false;
    for (int attempt = 0; attempt < 20000 && !done; ++attempt) {
      Placed p{left + static_cast<float>(rnd(spread)), left + static_cast<float>(rnd(spread)), speed};
      bool farEnough = true, linked = placed.empty();
      for (const Placed& q : placed) {
        const float d = Distance(p, q);
        if (d < 115) {
          farEnough = false;
          break;
        }
        if (d < 95 * std::min(p.speed, q.speed)) linked = true;
      }
      if (farEnough && linked) {
        placed.push_back(p);
        done = true;
      }
    }
    if (!done) {
      // A crowded square: put it next to a random planet with the range to
      // reach it.
      for (int attempt = 0; !done; ++attempt) {
        const Placed& q = placed[static_cast<size_t>(rnd(static_cast<int>(placed.size())))];
        const double a = rnd() * 2 * kPi;
        Placed p{q.x + static_cast<float>(130 * std::cos(a)), q.y + static_cast<float>(130 * std::sin(a)), 3.0f};
        bool farEnough = p.x > 40 && p.y > 40 && p.x < 1460 && p.y < 1460;
        for (const Placed& o : placed)
          if (Distance(p, o) < 115) farEnough = false;
        if (farEnough || attempt > 5000) {
          p.speed = std::max(p.speed, q.speed);
          placed.push_back(p);
          done = true;
        }
      }
    }
  }
  return placed;
}

// Planet slots ordered by distance from a point, nearest first.
std::vector<int> ByDistance(const std::vector<Placed>& placed, float x, float y) {
  std::vector<int> order(placed.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const Placed& pa = placed[static_cast<size_t>(a)];
    const Placed& pb = placed[static_cast<size_t>(b)];
    return std::hypot(pa.x - x, pa.y - y) < std::hypot(pb.x - x, pb.y - y);
  });
  return order;
}

constexpr int kNeutral = 0;
constexpr int kPlayer = 1;
constexpr int kOpponent = 2;

}  // namespace

void BuildField(const LevelPlan& level, TField& field) {
  const FieldPlan& f = level.field;
  TPlanets& planets = *field.planets;
  TFlyers& ships = *field.flyers;
  TUpgradesAll& upgrades = *field.upgrades;
  ships.ClearAll();
  upgrades.Clear();

  const std::vector<Placed> placed = PlacePlanets(f.planets, f.spread);
  const int n = static_cast<int>(placed.size());
  for (int i = 0; i < kPlanetCount; ++i) {
    TPlanet& p = planets[i];
    if (i < n) {
      const Placed& q = placed[static_cast<size_t>(i)];
      p.posX = std::round(q.x);
      p.posY = std::round(q.y);
      p.speed = std::round(q.speed * 100) / 100;
      p.side = kNeutral;
      p.exists = 1;
      p.capturable = 1;
    } else {
      // Unused slots lie outside the world, where no click can find them.
      p.posX = -500;
      p.posY = -500;
      p.side = kNeutral;
      p.exists = 0;
      p.capturable = 0;
    }
    p.visited = 0;
  }
  planets.RecountExisting();

  // The player's home is the planet nearest the lower left of the field,
  // the opponent's the planet farthest from it.
  const float corner = static_cast<float>(750 - f.spread / 2);
  const std::vector<int> fromCorner = ByDistance(placed, corner, static_cast<float>(1500) - corner);
  const int home = fromCorner.front();
  const Placed& homeAt = placed[static_cast<size_t>(home)];
  const std::vector<int> fromHome = ByDistance(placed, homeAt.x, homeAt.y);
  const int enemyHome = fromHome.back();
  const Placed& enemyAt = placed[static_cast<size_t>(enemyHome)];
  const std::vector<int> fromEnemy = ByDistance(placed, enemyAt.x, enemyAt.y);

  std::vector<int> playerPlanets, enemyPlanets, thirdPlanets, freePlanets;
  for (int p : fromHome)
    if (static_cast<int>(playerPlanets.size()) < f.playerPlanets && p != enemyHome) playerPlanets.push_back(p);
  for (int p : fromEnemy) {
    if (static_cast<int>(enemyPlanets.size()) >= f.enemyPlanets) break;
    if (std::find(playerPlanets.begin(), playerPlanets.end(), p) == playerPlanets.end()) enemyPlanets.push_back(p);
  }
  auto taken = [&](int p) {
    return std::find(playerPlanets.begin(), playerPlanets.end(), p) != playerPlanets.end() ||
           std::find(enemyPlanets.begin(), enemyPlanets.end(), p) != enemyPlanets.end();
  };
  // Passive other sides hold a cluster half way between the two homes.
  if (f.thirdParties > 0) {
    const std::vector<int> fromMiddle =
        ByDistance(placed, (homeAt.x + enemyAt.x) / 2, (homeAt.y + enemyAt.y) / 2);
    for (int p : fromMiddle) {
      if (static_cast<int>(thirdPlanets.size()) >= f.thirdParties) break;
      if (!taken(p)) thirdPlanets.push_back(p);
    }
  }
  for (int p : fromHome)
    if (!taken(p) && std::find(thirdPlanets.begin(), thirdPlanets.end(), p) == thirdPlanets.end())
      freePlanets.push_back(p);

  const int thirdSide = 3 + level.slot % 9;  // sides 3..11, a colour per level
  for (int p : playerPlanets) planets[p].side = kPlayer;
  for (int p : enemyPlanets) planets[p].side = kOpponent;
  for (int p : thirdPlanets) planets[p].side = thirdSide;
  // Homes lend their ships steady values.
  planets[home].shipPower = 14;
  planets[home].shipShield = 120;
  planets[enemyHome].shipPower = static_cast<float>(std::lround(6 + 12 * level.difficulty));

  auto launch = [&](int planet, int count) {
    for (int i = 0; i < count; ++i)
      if (ships.LaunchAt(planet, planets) < 0) return;
  };
  launch(home, f.playerShips);
  for (size_t i = 1; i < playerPlanets.size(); ++i) launch(playerPlanets[i], f.playerShips / 3);
  launch(enemyHome, f.enemyShips);
  for (size_t i = 1; i < enemyPlanets.size(); ++i) launch(enemyPlanets[i], f.enemyOutpostShips);
  for (int p : thirdPlanets) launch(p, f.thirdPartyShips);
  // Neutral garrisons, thinner near the player's home.
  if (f.neutralShips > 0)
    for (size_t i = 0; i < freePlanets.size(); ++i) {
      const int most = i < 2 ? f.neutralShips / 3 : f.neutralShips;
      launch(freePlanets[i], most > 0 ? rnd(most + 1) : 0);
    }

  // Works.
  for (const int kind : HomeWorks(f)) upgrades.CreateUpgrade(kind, -1, home);
  constexpr std::array<int, 3> kFactories = {4, 13, 14};
  for (int i = 0; i < f.enemyFactories && i < 3; ++i) upgrades.CreateUpgrade(kFactories[static_cast<size_t>(i)], -1, enemyHome);
  for (int i = 0; i < f.outpostFactories && i + 1 < static_cast<int>(enemyPlanets.size()); ++i)
    upgrades.CreateUpgrade(4, -1, enemyPlanets[static_cast<size_t>(i + 1)]);
  if (f.enemyRepair) upgrades.CreateUpgrade(3, -1, enemyHome);
  if (f.enemyCapital) upgrades.CreateUpgrade(21, -1, enemyHome);
  if (f.enemyShield) upgrades.CreateUpgrade(60, -1, enemyHome);
  if (f.starGun) upgrades.CreateUpgrade(59, -1, enemyHome);
  // Guns on the opponent's planets nearest the player, heavy ones behind.
  std::vector<int> outposts(enemyPlanets.begin() + 1, enemyPlanets.end());
  std::reverse(outposts.begin(), outposts.end());
  for (int i = 0; i < f.guns && i < static_cast<int>(outposts.size()); ++i)
    upgrades.CreateUpgrade(57, -1, outposts[static_cast<size_t>(i)]);
  for (int i = 0; i < f.heavyGuns; ++i) {
    const int at = i + 1 < static_cast<int>(enemyPlanets.size()) ? enemyPlanets[static_cast<size_t>(i + 1)] : enemyHome;
    upgrades.CreateUpgrade(58, -1, at);
  }
  // Hazards burn on free planets in the middle of the field, never on the
  // two nearest the player's home.
  size_t hazard = freePlanets.size() / 2;
  auto nextHazard = [&]() {
    if (freePlanets.size() < 4) return -1;
    const int p = freePlanets[hazard];
    hazard = hazard + 1 < freePlanets.size() ? hazard + 1 : 2;
    return p;
  };
  for (int i = 0; i < f.fireFields; ++i)
    if (const int p = nextHazard(); p >= 0) upgrades.CreateUpgrade(52, -1, p);
  for (int i = 0; i < f.toxicFields; ++i)
    if (const int p = nextHazard(); p >= 0) upgrades.CreateUpgrade(53, -1, p);
  for (int i = 0; i < f.poisoned; ++i)
    if (const int p = nextHazard(); p >= 0) upgrades.CreateUpgrade(28, -1, p);
  // Bosses: on the opponent's outposts first, then at its home.
  for (size_t i = 0; i < f.bosses.size(); ++i) {
    const int at = i + 1 < enemyPlanets.size() ? enemyPlanets[enemyPlanets.size() - 1 - i] : enemyHome;
    upgrades.CreateUpgrade(f.bosses[i], -1, at);
  }
  if (f.guardian && !thirdPlanets.empty()) upgrades.CreateUpgrade(f.guardian, -1, thirdPlanets.front());
}

std::vector<std::string> CheckCampaign(const Campaign& campaign) {
  std::vector<std::string> problems;
  auto report = [&](int slot, const std::string& what) {
    problems.push_back("level " + std::to_string(slot + 1) + ": " + what);
  };
  for (const LevelPlan& l : campaign) {
    if (l.mapX < 40 || l.mapY < 40 || l.mapX > 1460 || l.mapY > 1460) report(l.slot, "off the map");
    for (const LevelPlan& o : campaign)
      if (o.slot > l.slot && MapDistance(o, l.mapX, l.mapY) < 70)
        report(l.slot, "too close to level " + std::to_string(o.slot + 1));
    if (l.conditions.size() > 5) report(l.slot, "more than five conditions");
    int grants = 0;
    bool prerequisite = false;
    for (const Condition& c : l.conditions) {
      if (c.level < 0 || c.level > l.slot) report(l.slot, "a condition names a later level");
      if (c.level != l.slot) prerequisite = true;
      if (c.kind == kGrant) ++grants;
      if (c.level == l.slot && c.kind == kCapture && c.value > l.field.planets)
        report(l.slot, "more planets to capture than the field has");
      if (c.level == l.slot && c.kind == kVisit && c.value > l.field.planets)
        report(l.slot, "more planets to visit than the field has");
      if (c.level != l.slot && c.kind == kVisit && c.value > campaign[static_cast<size_t>(c.level)].field.planets)
        report(l.slot, "more planets to visit than level " + std::to_string(c.level + 1) + " has");
      if (c.kind != kGrant && c.value <= 0) report(l.slot, "a goal of nothing");
    }
    if (grants > 1) report(l.slot, "more than one upgrade granted");
    if (l.buildUp < 0) report(l.slot, "a build-up goal is due but not measured (kBuildUpMeasured)");
    if (l.slot > 0 && !prerequisite) report(l.slot, "nothing opens it");
    if (l.slot > 0 && StartPurchase(l) < 0)
      report(l.slot, "nothing to buy at the start (no kind granted before it offered on a planet the player starts with and can pay for)");
  }
  for (const BuildUpMeasured& m : kBuildUpMeasured) {
    const bool left = std::find(kBuildUpLeftOut.begin(), kBuildUpLeftOut.end(), m.level) != kBuildUpLeftOut.end() ||
                      m.with - m.without < kBuildUpGap;
    if (m.level < 1 || m.level > kLevels || (!left && campaign[static_cast<size_t>(m.level - 1)].buildUp != 1))
      report(m.level - 1, "a build-up measured for a level that asks for none");
  }
  return problems;
}

}  // namespace levelgen
