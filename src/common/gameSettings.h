#pragma once
// The player's options, kept in a small text file in the working directory
// that a person can read and edit:
//
//   zemtar-settings 1
//   volume = 100
//   mute = no
//   ...
//
// The first line names the file kind and its version. Every other line is
// "key = value"; "#" starts a comment. Reading never fails: a missing or
// damaged file, an unknown version or a bad value gives the defaults for
// what could not be read, and a notice for each problem. Unknown keys are
// ignored, so a newer game's file still serves.
#include <optional>
#include <string>
#include <vector>

#include "platform/i18n/Language.h"
#include "platform/i18n/Words.h"

// Where the game keeps its options, relative to the working directory.
extern const char* const kSettingsPath;
constexpr int kSettingsVersion = 1;

// The two presentations of the game: the designer's screen, kept exactly as
// the level designers know it, and the screen made for players.
enum class TGameView { Developer, Player };

// The window's place and size on the desktop, kept from the last run.
struct TWindowPlace {
  int x = 0, y = 0;
  int width = 0, height = 0;  // 0: none kept
  bool Kept() const { return width > 0 && height > 0; }
  bool operator==(const TWindowPlace&) const = default;
};

struct TGameSettings {
  // Sound volume in percent, 0..100, and the mute switch over it.
  int volume = 100;
  bool mute = false;
  // The window covers the desktop.
  bool fullscreen = false;
  // World ticks per frame: 1, 2 or 4. Read and written; the game speed
  // itself is not built yet, so the game runs at 1 whatever it says.
  int gameSpeed = 1;
  // The timing lines, the frame numbers and the console's debug lines.
  bool diagnostics = true;
  // The designer's keys of the keyboard table.
  bool designerKeys = true;
  // The first levels' hints in the developer view too (the player view
  // always shows them).
  bool developerHints = false;
  // The view the player chose; none until they choose (the developer view
  // is shown meanwhile).
  std::optional<TGameView> view;
  // Where the window was when the game last closed in the player view.
  TWindowPlace window;
  // The language the player chose; none until they choose (the
  // environment's language is spoken meanwhile).
  std::optional<TLanguage> language;

  // The view in force: the developer view until one is chosen.
  TGameView View() const { return view.value_or(TGameView::Developer); }

  bool operator==(const TGameSettings&) const = default;
};

// The settings a text gives, and a notice for each part that could not be
// read.
struct TSettingsRead {
  TGameSettings settings;
  std::vector<TWords> notices;
};

// "player" or "developer", as the file and the command line write them.
const char* GameViewWord(TGameView view);
// The view a word names; false for any other word.
bool ParseGameView(const std::string& word, TGameView& view);

// Reads the text of a settings file.
TSettingsRead ParseSettings(const std::string& text);
// The text of a settings file holding these settings.
std::string SettingsText(const TGameSettings& settings);

// Reads the file; a missing or unreadable one gives the defaults and a
// notice.
TSettingsRead LoadSettings(const std::string& path);
// Writes the file through a temporary file that replaces it only when
// whole; throws EInOutError when it cannot, leaving the old file as it was.
void SaveSettings(const std::string& path, const TGameSettings& settings);
