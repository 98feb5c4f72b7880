// The star map "main.lvl", read at start-up: star-map frames as the game
// shows them, with a level pointed at, in the level editor and in the heat
// view, then the first level's battle, whose victory conditions the star
// map sets.
#include "fuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzgame::TSession game([&] { fuzzgame::PutFile("../_levels/main.lvl", data, size); }, {"../_levels/main.lvl"});
  TForm1& form = game.Form();
  game.Ticks(1);
  // Every level in turn under the pointer: its counters and conditions.
  form.viewX = 750;
  form.viewY = 750;
  for (int x = 0; x < form.pb1.width; x += 20)
    for (int y = 0; y < form.pb1.height; y += 20) form.pb1MouseMove(0, x, y);
  game.Ticks(1);
  form.editMode = 1;
  game.Ticks(1);
  form.editMode = 0;
  form.showHeat = 1;
  game.Ticks(1);
  form.showHeat = 0;
  game.ClickLevel(0);
  game.Ticks(1);
  return 0;
}
