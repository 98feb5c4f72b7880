// A save file, loaded from its slot through the main menu's load page, then
// played for a few ticks with the player's clicks and an order.
#include "fuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzgame::TSession game;
  fuzzgame::PutFile("saves/save3.svs", data, size);
  game.LoadSlot(3);
  game.Ticks(1);
  game.PlayerMoves();
  game.Ticks(1);
  return 0;
}
