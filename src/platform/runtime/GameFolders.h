#pragma once
// Where the game's files live. The game reads and writes by the paths it has
// always used, relative to its working directory: "../_levels/…",
// "../_pics/…", "../_DSounds/…", and "saves/", "logs/" and whatever else it
// keeps in the working directory itself.
//
// Development: the working directory is play/ in the source tree, one level
// below _levels/, _pics/ and _DSounds/, and nothing here is needed.
//
// Installed: the data folder (<prefix>/share/zemtar, or the one given with
// --data) holds the shipped campaign in levels/ and the pictures and sounds
// in _pics/ and _DSounds/, the layout of the source tree. It is never
// written. The game makes a per-user folder laid out like the development
// tree, _levels/ (a copy of the campaign, then the player's edits and
// achievements) and play/ (the working directory), and reads pictures and
// sounds from the data folder through ShippedFile.
#include <filesystem>
#include <string>

// The per-user folder: $XDG_DATA_HOME/zemtar, or ~/.local/share/zemtar when
// XDG_DATA_HOME is unset, empty or relative. Empty when HOME is needed and
// is unset or relative as well.
std::filesystem::path UserFolder(const char* xdgDataHome, const char* home);

// The data folder of an installed program: the folder `relativeData` (from
// the program's own folder to the data, "../share/zemtar" for bin/zemtar)
// when it holds the shipped campaign; empty otherwise, which is the
// development layout.
std::filesystem::path InstalledDataFolder(const std::filesystem::path& program, const std::filesystem::path& relativeData);

// True when `folder` holds the shipped campaign's star map.
bool IsDataFolder(const std::filesystem::path& folder);

// Lays out the per-user folder: _levels/ gets a copy of each level file of
// data/levels it lacks (a file already there, edited or not, is kept), and
// play/ is made. Returns play/, the working directory to run in; on failure
// returns an empty path with the reason in `error`. A file is copied under a
// temporary name first, so an interrupted copy never passes for a level.
std::filesystem::path PrepareUserFolder(const std::filesystem::path& data, const std::filesystem::path& user, std::string& error);

// Makes ShippedFile read pictures and sounds from `data`; an empty path
// restores the development layout.
void SetShippedDataFolder(const std::filesystem::path& data);

// The file to open for one of the game's read-only files: "../_pics/x" and
// "../_DSounds/x" are taken from the data folder once one is set, and the
// campaign's proofs "../_levels/proofs/x" from its levels/replays/; every
// other path, and every path in the development layout, is returned as it
// stands.
std::string ShippedFile(const std::string& gamePath);
