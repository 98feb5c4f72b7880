// A level the player has lost twice offers its proof on the star map
// ("показать решение"), first in the hovered level's replay list, and the
// right button plays it back like any replay. The counts outlive the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "common/LossCounts.h"
#include "common/ReplayFile.h"
#include "common/sharedState.h"
#include "controller/DLevels.h"
#include "controller/DReplays.h"
#include "hosts/null/NullHost.h"
#include "shell/card.h"
#include "shell/cardClick.h"
#include "shell/startup.h"
#include "shell/window1.h"
#include "shell/window1Keys.h"
#include "text/DInformer.h"

namespace {

constexpr const char* kOffer = "показать решение";

class ProofOfferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zemtar_proofofferXXXXXX";
    dir_ = mkdtemp(pattern);
    InitGameUnits();
    Open();
  }
  void TearDown() override {
    form.reset();
    ShutdownGameUnits();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // The window as started: the counts read from the temporary folder.
  void Open() {
    form = std::make_unique<TForm1>(&host);
    form->FormCreate();
    TDLevels& levels = *form->levels;
    levels.replays->dir = (dir_ / "replays").string();
    levels.proofDir = (dir_ / "proofs").string();
    levels.lossesPath = (dir_ / "losses.txt").string();
    levels.LoadLosses();
  }
  // A short battle of level 1, recorded and written as its proof.
  TReplay WriteProof() {
    TDLevels& levels = *form->levels;
    levels.replays->saveOnFinish = false;
    levels.StartRecordedBattle(0, form->playerSide);
    for (int i = 0; i < 30; ++i) levels.StepWorld();
    levels.replays->Finish(levels, TReplayOutcome::Left);
    const TReplay proof = levels.replays->replay;
    levels.LeaveBattle();
    levels.replays->saveOnFinish = true;
    std::filesystem::create_directories(dir_ / "proofs");
    std::string error;
    EXPECT_TRUE(WriteFileDurably((dir_ / "proofs" / "lvl001.replay").string(), FormatReplay(proof), error)) << error;
    return proof;
  }
  // Level 1 started from the star map and lost.
  void LoseFirstLevel() {
    form->hoverLevel = 0;
    form->pb1MouseDown(mbLeft, 0, 10, 10);
    form->pb1MouseUp(mbLeft, 0, 10, 10);
    ASSERT_TRUE(form->InBattle());
    for (int i = 0; i < 5; ++i) form->Timer1Timer();
    informer->battleLost = 1;
    for (int i = 0; i < 3 && form->InBattle(); ++i) form->Timer1Timer();
    ASSERT_FALSE(form->InBattle()) << "the lost battle returns to the star map";
  }
  bool Offered() {
    form->hoverLevel = 0;
    form->RefreshLevelReplays(true);
    return !form->levelReplays.empty() && form->levelReplays[0].label == kOffer;
  }
  // The hovered level's list as the star map keeps it: read again only
  // when it has to be.
  bool OfferedAsShown() {
    form->hoverLevel = 0;
    form->RefreshLevelReplays();
    return !form->levelReplays.empty() && form->levelReplays[0].label == kOffer;
  }
  std::vector<std::string> CardButtons() {
    std::vector<std::string> out;
    for (const TCardButton& b : form->ResultCard().buttons) out.push_back(b.caption);
    return out;
  }
  void ClickCard(const std::string& caption) { ClickCardButton(*form, caption); }
  void Press(int key) {
    form->FormKeyDown(key, 0);
  }
  std::filesystem::path dir_;
  TNullHost host;
  std::unique_ptr<TForm1> form;
};

}  // namespace

TEST_F(ProofOfferTest, TwoLossesOfferTheProofWhichPlaysBack) {
  const TReplay proof = WriteProof();
  EXPECT_FALSE(Offered()) << "nothing lost yet";
  LoseFirstLevel();
  EXPECT_EQ(form->levels->losses.Lost(0), 1);
  EXPECT_FALSE(Offered()) << "one loss is not enough";
  EXPECT_EQ(form->levelReplays.size(), 1u) << "the lost battle's own replay";

  // The counts are in the file: a restarted game remembers the first loss.
  form.reset();
  ShutdownGameUnits();
  InitGameUnits();
  Open();
  EXPECT_EQ(form->levels->losses.Lost(0), 1);
  LoseFirstLevel();
  ASSERT_TRUE(Offered());
  EXPECT_EQ(form->levelReplays.size(), 3u) << "the proof and the two lost battles";
  EXPECT_TRUE(form->levels->OfferedProof(1).empty()) << "level 2 was never lost";

  // The list is drawn above the level's grant icon (a 40-pixel cell centred
  // 20 scaled units up and right of the level, its count over it), not on it.
  const TDLevel& first = *form->levels->levelDescs[0];
  form->viewX = first.mapX;
  form->viewY = first.mapY;
  const int iconTop = form->ScreenY(first.mapY) - static_cast<int>(std::lround(20 * form->scale)) - 20;
  bool inList = false;
  for (const TPlacedText& t : form->StarMapHoverTexts()) {
    inList = inList || t.text.rfind("Записи боёв", 0) == 0;
    if (!inList || t.iconKind >= 0 || t.text.find(">>") != std::string::npos) continue;
    EXPECT_LE(t.y + 13, iconTop - 5) << t.text;
  }
  EXPECT_TRUE(inList);

  // The right button plays the selected entry: the proof.
  form->selectedReplay = 0;
  form->pb1MouseDown(mbRight, 0, 10, 10);
  form->pb1MouseUp(mbRight, 0, 10, 10);
  ASSERT_TRUE(form->levels->replays->Playing());
  EXPECT_EQ(form->levels->replays->replay.seed, proof.seed);
  EXPECT_EQ(form->levels->replays->replay.endTick, proof.endTick);
  // A replay that is lost while watched counts nothing.
  informer->battleLost = 1;
  for (int i = 0; i < 3 && form->InBattle(); ++i) form->Timer1Timer();
  EXPECT_EQ(form->levels->losses.Lost(0), 2);
}

TEST_F(ProofOfferTest, NoProofFileNoOfferAndAFailedWriteIsShown) {
  // Lost twice, but the campaign ships no proof for the level.
  form->levels->lossesPath = (dir_ / "no-such-folder" / "losses.txt").string();
  LoseFirstLevel();
  LoseFirstLevel();
  EXPECT_EQ(form->levels->losses.Lost(0), 2) << "counted even when the file cannot be written";
  EXPECT_FALSE(Offered());
  bool shown = false;
  for (const TDInfTextR& m : informer->messages)
    shown = shown || m.text.find("ERROR число поражений не сохранено") != std::string::npos;
  EXPECT_TRUE(shown);
}

// The star map's list is kept while the pointer stays on a level; a battle
// of that level ended since must be in it, and the second loss must offer
// the proof, both without the game being started again.
TEST_F(ProofOfferTest, TheListFollowsEachBattleWithoutARestart) {
  WriteProof();
  EXPECT_FALSE(OfferedAsShown());
  LoseFirstLevel();
  EXPECT_FALSE(OfferedAsShown());
  EXPECT_EQ(form->levelReplays.size(), 1u) << "the battle just lost";
  LoseFirstLevel();
  EXPECT_TRUE(OfferedAsShown());
  EXPECT_EQ(form->levelReplays.size(), 3u) << "the proof and the two lost battles";
}

// In the player view the card of the second loss offers the proof; it is
// shown at x1 though the game is played at x4, + and - change only the
// replay's speed, the pause holds it, and the game speed is back after it.
TEST_F(ProofOfferTest, TheCardOffersTheProofWhichPlaysAtItsOwnSpeed) {
  const TReplay proof = WriteProof();
  form->settings.view = TGameView::Player;
  form->ApplyView();
  form->SetGameSpeed(4);
  auto lose = [&] {
    form->hoverLevel = 0;
    form->pb1MouseDown(mbLeft, 0, 10, 10);
    form->pb1MouseUp(mbLeft, 0, 10, 10);
    ASSERT_TRUE(form->InBattle());
    for (int i = 0; i < 5; ++i) form->Timer1Timer();
    informer->battleLost = 1;
    for (int i = 0; i < 3 && !form->resultOpen; ++i) form->Timer1Timer();
    ASSERT_EQ(form->resultOpen, 1);
  };
  lose();
  EXPECT_EQ(CardButtons(), (std::vector<std::string>{"Ещё раз", "Смотреть запись", "Звёздная карта"}));
  ClickCard("Звёздная карта");
  lose();
  EXPECT_EQ(CardButtons(),
            (std::vector<std::string>{"Ещё раз", "Смотреть запись", "Показать решение", "Звёздная карта"}));
  ClickCard("Показать решение");
  ASSERT_TRUE(form->levels->replays->Playing());
  EXPECT_EQ(form->levels->replays->replay.seed, proof.seed);

  form->Timer1Timer();
  EXPECT_EQ(form->worldTicksPerFrame, 1);
  long long tick = form->levels->worldTick;
  form->Timer1Timer();
  EXPECT_EQ(form->levels->worldTick, tick + 1);
  Press(vkPlus);
  EXPECT_EQ(form->worldTicksPerFrame, 2);
  EXPECT_EQ(form->settings.gameSpeed, 4) << "the option is left as it was";
  tick = form->levels->worldTick;
  form->Timer1Timer();
  EXPECT_EQ(form->levels->worldTick, tick + 2);
  // Paused, the replay stands; going on, it plays at the speed chosen.
  Press(vkEscape);
  tick = form->levels->worldTick;
  for (int i = 0; i < 3; ++i) form->Timer1Timer();
  EXPECT_EQ(form->levels->worldTick, tick);
  Press(vkEscape);
  form->Timer1Timer();
  EXPECT_EQ(form->levels->worldTick, tick + 2);
  Press(vkMinus);
  EXPECT_EQ(form->worldTicksPerFrame, 1);

  for (int i = 0; i < 400 && form->levels->replays->Playing(); ++i) form->Timer1Timer();
  form->levels->LeaveBattle();
  form->Timer1Timer();
  EXPECT_EQ(form->worldTicksPerFrame, 4) << "the game speed again on the star map";
}
