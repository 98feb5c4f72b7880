// The achievement values "achs.lvl", read at start-up, shown on every page
// of the achievement viewer.
#include "fuzzGame.h"
#include "ui/DMenuAchV.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzgame::TSession game([&] { fuzzgame::PutFile("../_levels/achs.lvl", data, size); });
  TForm1& form = game.Form();
  // Ctrl+D opens the viewer.
  int key = 'D';
  form.FormKeyDown(key, ssCtrl);
  for (int page = 1; page <= 10; ++page) {
    if (achievementViewer) achievementViewer->ShowPage(page);
    game.Ticks(1);
  }
  return 0;
}
