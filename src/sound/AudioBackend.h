#pragma once
// The audio library as the game uses it: open the device once, then for each
// start of a sound free its previous stream, open the file as a new stream,
// start the output and play the stream once. The real library lives with the
// platform and is installed by the host; without one the game is silent.
#include <cstdint>
#include <string>

// A stream handle of the audio library; 0 is none.
using TAudioStream = std::uint32_t;

class TAudioBackend {
 public:
  // Runs when the host drops the library at shutdown. Default: nothing.
  virtual ~TAudioBackend() = default;

  // Runs once at start-up, before any sound is requested: opens the output
  // device (44100 Hz). True when sound can be played. Default: false, there
  // is no device.
  virtual bool Init() { return false; }
  // Runs before each start of a sound, with the stream of its previous start
  // (0 when there was none, or a stream that has already ended). Default:
  // nothing.
  virtual void StreamFree(TAudioStream /*stream*/) {}
  // Runs at each start: opens the whole file as a stream that is released
  // once it has played. Returns its handle, or 0 when the file is missing or
  // unreadable. Default: 0.
  virtual TAudioStream StreamCreateFile(const std::string& /*path*/) { return 0; }
  // Runs at each start, after the stream is made: makes sure the output
  // runs. Default: nothing.
  virtual void Start() {}
  // Runs at each start: plays the stream once from its beginning; a handle
  // of 0 plays nothing. Default: nothing.
  virtual void ChannelPlay(TAudioStream /*stream*/) {}
  // Runs when the player's volume or mute changes, and once at start-up
  // with the saved options: 0 (silent) to 100 (full) for the sounds playing
  // and every sound started later. Default: nothing.
  virtual void SetVolume(int /*percent*/) {}
};

// Installs the audio library; nullptr restores the silent default. The
// caller keeps ownership and uninstalls it before destroying it.
void SetAudioBackend(TAudioBackend* backend);
TAudioBackend& AudioBackend();

// 0 before start-up, 1 when the audio device was opened, -1 when opening
// failed.
extern int audioState;

// Start-up step: opens the audio device of the installed library and sets
// audioState.
void OpenAudioDevice();
