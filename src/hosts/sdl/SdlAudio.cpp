#include "SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <iterator>

namespace {
constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
constexpr int kChunkSize = 1024;
constexpr int kMixChannels = 16;
}  // namespace

TSdlAudio::~TSdlAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [handle, s] : streams_) Mix_FreeChunk(s.chunk);
  streams_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool TSdlAudio::Init() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSize) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kMixChannels);
  Mix_Volume(-1, volume_);
  open_ = true;
  return true;
}

void TSdlAudio::Free(std::map<TAudioStream, TStream>::iterator it) {
  // Freeing a chunk halts any channel still playing it.
  Mix_FreeChunk(it->second.chunk);
  streams_.erase(it);
}

void TSdlAudio::FreeFinished() {
  for (auto it = streams_.begin(); it != streams_.end();) {
    const TStream& s = it->second;
    const bool playing = s.channel >= 0 && Mix_Playing(s.channel) && Mix_GetChunk(s.channel) == s.chunk;
    auto next = std::next(it);
    if (!playing) Free(it);
    it = next;
  }
}

void TSdlAudio::StreamFree(TAudioStream stream) {
  const auto it = streams_.find(stream);
  if (it != streams_.end()) Free(it);
}

TAudioStream TSdlAudio::StreamCreateFile(const std::string& path) {
  if (!open_) return 0;
  FreeFinished();
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) return 0;
  const TAudioStream handle = nextHandle_;
  nextHandle_ = nextHandle_ == UINT32_MAX ? 1 : nextHandle_ + 1;
  streams_[handle] = TStream{chunk, -1};
  return handle;
}

void TSdlAudio::Start() {
  // The device runs from the moment it is opened; this only wakes channels
  // that something else may have paused.
  if (open_) Mix_Resume(-1);
}

void TSdlAudio::ChannelPlay(TAudioStream stream) {
  const auto it = streams_.find(stream);
  if (it == streams_.end()) return;
  const int channel = Mix_PlayChannel(-1, it->second.chunk, 0);
  if (channel < 0) {
    // Every channel is busy: the sound is dropped.
    Free(it);
    return;
  }
  it->second.channel = channel;
}

void TSdlAudio::SetVolume(int percent) {
  const int clamped = percent < 0 ? 0 : percent > 100 ? 100 : percent;
  volume_ = clamped * MIX_MAX_VOLUME / 100;
  // Every channel, those playing and those a later sound will take.
  if (open_) Mix_Volume(-1, volume_);
}
