#pragma once
// Virtual-key codes of the keys the window handles: letters by their
// capital, the main keyboard's digits by '0'..'9'.
constexpr int vkReturn = 13;
constexpr int vkShift = 16;
constexpr int vkSpace = 32;
constexpr int vkLeft = 37;
constexpr int vkUp = 38;
constexpr int vkRight = 39;
constexpr int vkDown = 40;
constexpr int vkDelete = 46;
constexpr int vkF2 = 113;
constexpr int VkLetter(char c) { return c; }
constexpr int VkDigit(int d) { return '0' + d; }

// Prompts of the edit mode that wait for a digit (the informer's promptKind).
constexpr int kPromptRadius = 28;
constexpr int kPromptPlanetCount = 29;
constexpr int kPromptSide = 30;
constexpr int kPromptBoss = 33;
constexpr int kPromptLifeFactor = 34;

// Keys of the player and of the options.
constexpr int vkEscape = 27;
constexpr int vkHome = 36;
constexpr int vkF1 = 112;
constexpr int vkF3 = 114;
constexpr int vkF11 = 122;
// The keys with "+" and "-" on them, the keypad's included.
constexpr int vkPlus = 187;
constexpr int vkMinus = 189;
