// A level file, started from the star map as the player starts the first
// level, then played for a few ticks with the player's clicks and an order.
#include "fuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzgame::TSession game;
  fuzzgame::PutFile("../_levels/lvl001.lvl", data, size);
  game.ClickLevel(0);
  game.Ticks(1);
  game.PlayerMoves();
  game.Ticks(1);
  return 0;
}
