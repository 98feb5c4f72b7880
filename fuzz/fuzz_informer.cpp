// The informer record of a save: the shared values (player side, counters,
// computer level, enemy life factor) that close every save and level file.
// The input is that record inside a save of a running battle, loaded from
// its slot and played for a few ticks.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/DConstants.h"
#include "fuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> battle = [] {
    std::vector<std::uint8_t> bytes = fuzzgame::SourceFile("fuzz/corpus/fuzz_save/battle.svs");
    if (bytes.size() < 2 * kRecSize || bytes.size() % kRecSize != 0) std::abort();
    return bytes;
  }();
  std::vector<std::uint8_t> save = battle;
  // The last record of the save is its informer record.
  std::uint8_t* record = save.data() + save.size() - kRecSize;
  std::fill(record, record + kRecSize, 0);
  std::copy(data, data + std::min<std::size_t>(size, kRecSize), record);
  fuzzgame::TSession game;
  fuzzgame::PutFile("saves/save3.svs", save);
  game.LoadSlot(3);
  game.Ticks(1);
  game.PlayerMoves();
  game.Ticks(1);
  return 0;
}
