#pragma once
// The game's version, written into the files that depend on its rules
// (replays), so that a file made by another version can be told apart.
constexpr const char* kGameVersion = "1.0";
