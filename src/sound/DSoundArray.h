#pragma once
// The sound effects of the game, one element per distinct file name (names
// compare case-sensitively), created on first use.
#include <string>

#include "sound/DArrayBase.h"
#include "sound/DSoundElem.h"

class TDSoundArray : public TDArrayBase<TDSoundElem> {
 public:
  // Slot of the first element with exactly this file name, -1 when none.
  int IndexOf(const std::string& fileName) const;
  // Slot of the element for the file name, made when it does not exist.
  int Ensure(const std::string& fileName);
  // Starts the sound of the file (see TDSoundElem::Play).
  void Play(const std::string& fileName);
};

// The game's sound list, created at start-up.
extern TDSoundArray* soundList;
// Creates the sound list when it does not exist.
void EnsureSoundList();
