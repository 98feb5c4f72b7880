/*
 * Picks a sound from how far a count is from its goal and hands it to the installed listener, or
 * else to the global sound list.
 */
#include "upgradesVicSounds.h"

#include "sound/DSoundArray.h"

namespace {
std::function<void(const std::string&)>& Listener() {
  static std::function<void(const std::string&)> listener;
  return listener;
}
}  // namespace

const char* LastTargetsSound(long long value, long long goal) {
  // With a goal of 10, a count of 9, 8 or 7 has a sound; 10 itself has none.
  if (value + 1 == goal) return "../_DSounds/1_frag.wav";
  if (value + 2 == goal) return "../_DSounds/2_frags.wav";
  if (value + 3 == goal) return "../_DSounds/3_frags.wav";
  return nullptr;
}

void PlayLastTargetsSound(long long value, long long goal) {
  if (const char* sound = LastTargetsSound(value, goal)) PlayConditionSound(sound);
}

void PlayConditionSound(const char* fileName) {
  if (Listener()) {
    Listener()(fileName);
    return;
  }
  // Without a sound list the request is dropped.
  if (soundList) soundList->Play(fileName);
}

void SetConditionSoundListener(std::function<void(const std::string&)> listener) {
  Listener() = std::move(listener);
}
