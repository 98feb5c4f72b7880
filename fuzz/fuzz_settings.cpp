// The settings file "settings.cfg", a text file a person may edit: read at
// start-up as the game's window reads it, applied (sound, game speed, the
// options page), then a few frames of the star map and the first battle.
#include "fuzzGame.h"

#include "common/gameSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzgame::TSession game;
  fuzzgame::PutFile(kSettingsPath, data, size);
  TForm1& form = game.Form();
  form.keepsPlayerFiles = true;
  form.LoadOptions();
  game.Ticks(1);
  game.ClickLevel(0);
  game.Ticks(2);
  // Written back as the options page writes it after a change.
  form.StoreOptions();
  form.keepsPlayerFiles = false;
  return 0;
}
