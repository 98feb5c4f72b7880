// The field dump "saves/test.svs", whose upgrades the debug button reads
// back into the running battle of the first level; then a few ticks.
#include "fuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzgame::TSession game;
  game.ClickLevel(0);
  game.Ticks(1);
  fuzzgame::PutFile("saves/test.svs", data, size);
  game.Form().SpeedButton2Click();
  game.Ticks(2);
  return 0;
}
