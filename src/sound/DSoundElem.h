#pragma once
// One sound effect, known by its file name. It is started at most once in
// three seconds, measured in whole seconds on the clock.
#include <cstdint>
#include <string>

#include "platform/runtime/Clock.h"
#include "sound/AudioBackend.h"

class TDSoundElem {
 public:
  explicit TDSoundElem(const std::string& fileName_) : fileName(fileName_) {}

  std::string fileName;
  std::uint8_t prepared = 0;
  // Whole seconds since the last start that still refuse a new one.
  int minGap = 0;
  TDateTime lastStarted = 0;
  TAudioStream stream = 0;

  // Starts the sound unless it was started less than three seconds ago.
  // Without an audio device only the time of the request is kept.
  void Play();
};
