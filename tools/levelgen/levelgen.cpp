// Writes the campaign's star map "main.lvl" and the level files
// lvl001.lvl .. lvl111.lvl into a directory, with the game's own file
// procedures.
// Usage: levelgen OUTPUT_DIR     write the files
//        levelgen --list         print the campaign, one level a line
//        levelgen --unmet-build-up OUTPUT_DIR
//                                the files with build-up goals never met (measuring)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "battle/field.h"
#include "campaign.h"
#include "controller/DLevels.h"
#include "platform/runtime/Random.h"
#include "shell/startup.h"
#include "text/DInformer.h"

namespace fs = std::filesystem;
using namespace levelgen;

namespace {

// Seeds of the level fields: the same campaign comes out on every run.
constexpr std::uint64_t kSeedBase = 20261215;
constexpr int kPlayerSide = 1;
constexpr int kBattleMenuPage = 4;

void List(const Campaign& campaign) {
  std::printf("level  map        arm depth  diff  planets ai life  grant  conditions (level kind value)\n");
  for (const LevelPlan& l : campaign) {
    std::printf("%3d%s  %4d,%4d  %3d %5d  %4.2f  %7d %2d %4.1f  %5d ", l.slot + 1, l.hidden ? "*" : " ", l.mapX,
                l.mapY, l.arm, l.depth, l.difficulty, l.field.planets, l.field.aiLevel, l.field.lifeFactor, l.grant);
    for (const Condition& c : l.conditions) std::printf(" (%d %d %d)", c.level + 1, c.kind, c.value);
    std::printf("\n");
  }
}

// The game writes "../_levels/..." relative to where it runs: the files are
// written from a scratch folder and then moved to the output.
bool Write(const Campaign& campaign, const fs::path& out) {
  char scratchTemplate[] = "/tmp/levelgen.XXXXXX";
  const char* scratch = mkdtemp(scratchTemplate);
  if (!scratch) {
    std::perror("levelgen: scratch folder");
    return false;
  }
  const fs::path root(scratch);
  fs::create_directories(root / "_levels");
  fs::create_directories(root / "run");
  const fs::path back = fs::current_path();
  fs::current_path(root / "run");

  InitGameUnits();
  {
    TDLevels levels;
    for (const LevelPlan& l : campaign) {
      auto d = std::make_unique<TDLevel>(l.slot);
      d->mapX = l.mapX;
      d->mapY = l.mapY;
      d->hidden = l.hidden ? 1 : 0;
      for (size_t j = 0; j < l.conditions.size() && j < kLevelConditions; ++j) {
        d->condLevel[j] = l.conditions[j].level;
        d->condKind[j] = l.conditions[j].kind;
        d->condValue[j] = l.conditions[j].value;
      }
      levels.levelDescs[static_cast<size_t>(l.slot)] = std::move(d);
    }
    for (const LevelPlan& l : campaign) {
      SetRandomSeed(kSeedBase + static_cast<std::uint64_t>(l.slot));
      levels.currentLevel = l.slot;
      levels.field = std::make_unique<TField>(kPlayerSide);
      levels.battleActive = 1;
      BuildField(l, *levels.field);
      informer->playerSide = kPlayerSide;
      informer->menuPage = kBattleMenuPage;
      informer->aiLevel = l.field.aiLevel;
      informer->enemyLifeFactor = l.field.lifeFactor;
      levels.SaveLevelFile();
      levels.field.reset();
      levels.battleActive = 0;
    }
    levels.currentLevel = -1;
    levels.SaveStarMap();
  }
  ShutdownGameUnits();

  fs::current_path(back);
  fs::create_directories(out);
  int written = 0;
  for (const auto& entry : fs::directory_iterator(root / "_levels")) {
    fs::copy_file(entry.path(), out / entry.path().filename(), fs::copy_options::overwrite_existing);
    ++written;
  }
  fs::remove_all(root);
  std::printf("levelgen: %d files written to %s\n", written, out.string().c_str());
  return written == kLevels + 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool unmet = argc == 3 && std::string(argv[1]) == "--unmet-build-up";
  if (argc != 2 && !unmet) {
    std::fprintf(stderr, "Usage: levelgen OUTPUT_DIR | --list | --unmet-build-up OUTPUT_DIR\n");
    return 2;
  }
  const Campaign campaign = BuildCampaign(unmet);
  const auto problems = CheckCampaign(campaign);
  for (const auto& p : problems) std::fprintf(stderr, "levelgen: %s\n", p.c_str());
  const std::string arg = argv[argc - 1];
  if (arg == "--list") {
    List(campaign);
    return problems.empty() ? 0 : 1;
  }
  if (!problems.empty()) return 1;
  return Write(campaign, fs::absolute(arg)) ? 0 : 1;
}
