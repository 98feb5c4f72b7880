#pragma once
// The audio library of the real game, on SDL2_mixer. The audio subsystem is
// started on its own, apart from the video, so that a machine without a
// sound device (or with an unreadable sound file) still plays, silently and
// without an error box.
#include <map>

#include "sound/AudioBackend.h"

struct Mix_Chunk;

class TSdlAudio : public TAudioBackend {
 public:
  TSdlAudio() = default;
  ~TSdlAudio() override;
  TSdlAudio(const TSdlAudio&) = delete;
  TSdlAudio& operator=(const TSdlAudio&) = delete;

  bool Init() override;
  void StreamFree(TAudioStream stream) override;
  TAudioStream StreamCreateFile(const std::string& path) override;
  void Start() override;
  void ChannelPlay(TAudioStream stream) override;
  void SetVolume(int percent) override;

 private:
  struct TStream {
    Mix_Chunk* chunk = nullptr;
    int channel = -1;  // the mixer channel it was started on, -1 not yet
  };
  // Frees the streams that have finished playing.
  void FreeFinished();
  void Free(std::map<TAudioStream, TStream>::iterator it);

  bool open_ = false;
  int volume_ = 128;  // the mixer's full volume
  TAudioStream nextHandle_ = 1;
  std::map<TAudioStream, TStream> streams_;
};
