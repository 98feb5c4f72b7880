// The menu pictures: the input is each of the three icon sheets, read by the
// menus at start-up and drawn on the star map (the grant and counter-kind
// icons of a pointed level), in the achievement viewer and on the upgrade
// arc of a selected planet in battle.
#include "fuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One file under the three names: each menu still reads its own.
  fuzzgame::TSession game(
      [&] { fuzzgame::PutLinkedFiles({"../_pics/menu.bmp", "../_pics/menuAch.bmp", "../_pics/AchV.bmp"}, data, size); },
      {"../_pics/menu.bmp", "../_pics/menuAch.bmp", "../_pics/AchV.bmp"});
  TForm1& form = game.Form();
  game.Ticks(1);
  for (int x = 0; x < form.pb1.width; x += 60)
    for (int y = 0; y < form.pb1.height; y += 60) form.pb1MouseMove(0, x, y);
  form.editMode = 1;
  game.Ticks(1);
  form.editMode = 0;
  int key = 'D';
  form.FormKeyDown(key, ssCtrl);
  game.Ticks(1);
  key = 'D';
  form.FormKeyDown(key, ssCtrl);
  form.paused = 0;
  form.achViewerOpen = 0;
  game.ClickLevel(0);
  game.PlayerMoves();
  game.Ticks(1);
  return 0;
}
