#pragma once
// The last-targets sounds of the count-based victory conditions: a sound
// when the count is one, two or three short of its goal.
#include <functional>
#include <string>

// The sound for a count `value` towards `goal`: "1_frag" when one is left,
// "2_frags" for two, "3_frags" for three; nullptr otherwise.
const char* LastTargetsSound(long long value, long long goal);
// Plays the sound for `value` towards `goal`, if there is one.
void PlayLastTargetsSound(long long value, long long goal);
// Plays a condition's sound through the game's sound list.
void PlayConditionSound(const char* fileName);
// Lets a listener hear every condition sound instead of the sound list (an
// empty function restores the sound list). Used by tests.
void SetConditionSoundListener(std::function<void(const std::string&)> listener);
