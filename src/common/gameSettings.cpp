/*
 * Turns the options file's text into a TGameSettings and back. LoadSettings reads the bytes and
 * hands them to ParseSettings, which checks the heading line, then looks up each key in one static
 * table whose entries parse a value or put back its default. Problems end up as notices beside
 * settings that can still be used, so a caller has no failure to handle when loading. SaveSettings
 * goes the other way, through SettingsText. The table and SettingsText must agree on key names and
 * accepted values, or an option written by one run is lost in the next.
 */
#include "gameSettings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/i18n/Words.h"
#include "platform/runtime/DurableFile.h"
#include "platform/runtime/Errors.h"

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const without it would be visible in this unit only.
const char* const kSettingsPath = "settings.cfg";

namespace {

constexpr const char* kKindWord = "zemtar-settings";
// A settings file is a few hundred bytes; anything much larger is not one.
constexpr std::streamoff kMaxFileBytes = 64 * 1024;

// Carriage returns count as blanks because LoadSettings opens the file in binary mode, so a file
// with CRLF line ends still parses. The early return for an all-blank string keeps npos from
// reaching substr.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return "";
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// A piece of the file quoted in a notice: short, and only plain characters,
// so that a damaged file cannot fill the panel with noise.
std::string Quoted(const std::string& s) {
  std::string out;
  for (const char c : s) {
    if (out.size() >= 24) {
      out += "...";
      break;
    }
    const auto u = static_cast<unsigned char>(c);
    out += (u >= 32 && u < 127) ? c : '?';
  }
  return "\"" + out + "\"";
}

// The words are matched exactly, so "Yes" is refused. On false `out` keeps its value.
bool ParseBool(const std::string& v, bool& out) {
  if (v == "yes" || v == "on" || v == "true" || v == "1") {
    out = true;
    return true;
  }
  if (v == "no" || v == "off" || v == "false" || v == "0") {
    out = false;
    return true;
  }
  return false;
}

bool ParseInt(const std::string& v, int lo, int hi, int& out) {
  // Six digits at most keep n at or below 999999, so the sum below cannot overflow. Leading zeros
  // count too: "0000100" is refused although its value is small.
  if (v.empty() || v.size() > 6) return false;
  int n = 0;
  for (const char c : v) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + (c - '0');
  }
  if (n < lo || n > hi) return false;
  out = n;
  return true;
}

// A whole number with an optional minus sign, within lo..hi.
bool ParseSignedInt(const std::string& v, int lo, int hi, int& out) {
  // The sign is taken off and the rest read as a magnitude up to -lo: with lo -100000, "-250"
  // gives 250 and then -250. A second minus fails in ParseInt, which takes digits only.
  if (!v.empty() && v[0] == '-') {
    int magnitude = 0;
    if (!ParseInt(v.substr(1), 0, -lo, magnitude)) return false;
    if (-magnitude < lo) return false;
    out = -magnitude;
    return true;
  }
  return ParseInt(v, std::max(lo, 0), hi, out);
}

const char* YesNo(bool on) { return on ? "yes" : "no"; }

// A window's size and place: the desktop may lie left of or above the
// primary monitor, so the place may be negative.
constexpr int kWindowPlaceLimit = 100000;
constexpr int kWindowSideMin = 200, kWindowSideMax = 20000;

// One key of the file: how its value is read into the settings, and the
// setting it holds.
struct TSettingKey {
  const char* key;
  // Returns false, leaving the setting untouched, when the value does not fit.
  bool (*read)(const std::string& value, TGameSettings& s);
  // Needed because an earlier line may already have set the same key: "volume = 40" followed by
  // "volume = 900" ends at the default 100, not at 40.
  void (*reset)(TGameSettings& s, const TGameSettings& defaults);
};

// A new option needs an entry here and a line in SettingsText under the same key. The lambdas
// capture nothing, which lets them convert to the plain function pointers of TSettingKey.
const TSettingKey kKeys[] = {
    {"volume", [](const std::string& v, TGameSettings& s) { return ParseInt(v, 0, 100, s.volume); },
     [](TGameSettings& s, const TGameSettings& d) { s.volume = d.volume; }},
    {"mute", [](const std::string& v, TGameSettings& s) { return ParseBool(v, s.mute); },
     [](TGameSettings& s, const TGameSettings& d) { s.mute = d.mute; }},
    {"fullscreen", [](const std::string& v, TGameSettings& s) { return ParseBool(v, s.fullscreen); },
     [](TGameSettings& s, const TGameSettings& d) { s.fullscreen = d.fullscreen; }},
    {"game_speed",
     [](const std::string& v, TGameSettings& s) {
       int speed = 0;
       // The range check alone would let 3 through; the speeds are 1, 2 and 4.
       if (!ParseInt(v, 1, 4, speed) || speed == 3) return false;
       s.gameSpeed = speed;
       return true;
     },
     [](TGameSettings& s, const TGameSettings& d) { s.gameSpeed = d.gameSpeed; }},
    {"diagnostics", [](const std::string& v, TGameSettings& s) { return ParseBool(v, s.diagnostics); },
     [](TGameSettings& s, const TGameSettings& d) { s.diagnostics = d.diagnostics; }},
    {"designer_keys", [](const std::string& v, TGameSettings& s) { return ParseBool(v, s.designerKeys); },
     [](TGameSettings& s, const TGameSettings& d) { s.designerKeys = d.designerKeys; }},
    {"developer_hints", [](const std::string& v, TGameSettings& s) { return ParseBool(v, s.developerHints); },
     [](TGameSettings& s, const TGameSettings& d) { s.developerHints = d.developerHints; }},
    {"view",
     [](const std::string& v, TGameSettings& s) {
       // Parsed into a local first, so that a bad word does not turn the empty optional into a
       // choice.
       TGameView view = TGameView::Developer;
       if (!ParseGameView(v, view)) return false;
       s.view = view;
       return true;
     },
     [](TGameSettings& s, const TGameSettings& d) { s.view = d.view; }},
    {"language",
     [](const std::string& v, TGameSettings& s) {
       TLanguage language = TLanguage::Russian;
       if (!ParseLanguage(v, language)) return false;
       s.language = language;
       return true;
     },
     [](TGameSettings& s, const TGameSettings& d) { s.language = d.language; }},
    {"window_x", [](const std::string& v, TGameSettings& s) {
       return ParseSignedInt(v, -kWindowPlaceLimit, kWindowPlaceLimit, s.window.x);
     },
     [](TGameSettings& s, const TGameSettings& d) { s.window.x = d.window.x; }},
    {"window_y", [](const std::string& v, TGameSettings& s) {
       return ParseSignedInt(v, -kWindowPlaceLimit, kWindowPlaceLimit, s.window.y);
     },
     [](TGameSettings& s, const TGameSettings& d) { s.window.y = d.window.y; }},
    {"window_width", [](const std::string& v, TGameSettings& s) {
       // A written 0 lies below the minimum and is refused; the reset then gives the default 0,
       // which TWindowPlace::Kept takes as no window kept.
       return ParseInt(v, kWindowSideMin, kWindowSideMax, s.window.width);
     },
     [](TGameSettings& s, const TGameSettings& d) { s.window.width = d.window.width; }},
    {"window_height", [](const std::string& v, TGameSettings& s) {
       return ParseInt(v, kWindowSideMin, kWindowSideMax, s.window.height);
     },
     [](TGameSettings& s, const TGameSettings& d) { s.window.height = d.window.height; }},
};

// The result points into the static table, so it stays valid; nullptr means an unknown key.
const TSettingKey* FindKey(const std::string& key) {
  for (const TSettingKey& k : kKeys)
    if (key == k.key) return &k;
  return nullptr;
}

}  // namespace

const char* GameViewWord(TGameView view) { return view == TGameView::Player ? "player" : "developer"; }

bool ParseGameView(const std::string& word, TGameView& view) {
  if (word == "player") {
    view = TGameView::Player;
    return true;
  }
  if (word == "developer") {
    view = TGameView::Developer;
    return true;
  }
  return false;
}

TSettingsRead ParseSettings(const std::string& text) {
  TSettingsRead result;
  const TGameSettings defaults;
  std::istringstream in(text);
  std::string line;
  bool versionSeen = false;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    const auto hash = line.find('#');
    // The comment is cut before trimming and splitting, so no value can contain "#".
    if (hash != std::string::npos) line.erase(hash);
    line = Trim(line);
    // Blank and comment lines may stand before the heading; they are still counted, so notices
    // give the line number an editor shows.
    if (line.empty()) continue;
    if (!versionSeen) {
      // The first line that says anything names the file and its version.
      std::istringstream head(line);
      std::string word;
      int version = 0;
      if (!(head >> word >> version) || word != kKindWord) {
        result.settings = defaults;
        result.notices.push_back(Say("Файл настроек повреждён (нет строки версии): взяты настройки по умолчанию"));
        return result;
      }
      // Another version is no reason to stop: the keys known here are still read.
      if (version != kSettingsVersion)
        result.notices.push_back(Say("Файл настроек версии {1}: прочитано то, что понятно этой версии игры", version));
      versionSeen = true;
      continue;
    }
    // The first "=" splits the line, so any later one belongs to the value.
    const auto eq = line.find('=');
    if (eq == std::string::npos) {
      result.notices.push_back(Say("Файл настроек, строка {1}: не понята {2}", lineNumber, Quoted(line)));
      continue;
    }
    const std::string key = Trim(line.substr(0, eq));
    const std::string value = Trim(line.substr(eq + 1));
    // Unknown keys are ignored; a bad value gives that one setting its
    // default.
    const TSettingKey* known = FindKey(key);
    // The read on the right stores the value as it checks it, so a good line is finished here.
    if (!known || known->read(value, result.settings)) continue;
    known->reset(result.settings, defaults);
    result.notices.push_back(
        Say("Файл настроек: значение {1} не подходит для {2}, взято значение по умолчанию", Quoted(value), Quoted(key)));
  }
  // Reached by an empty file or one holding only comments.
  if (!versionSeen) result.notices.push_back(Say("Файл настроек пуст: взяты настройки по умолчанию"));
  return result;
}

std::string SettingsText(const TGameSettings& s) {
  std::string text;
  // The heading must come first, since ParseSettings judges the first line with content. The
  // trailing comments on later lines are dropped again on reading. The text is built from the
  // settings alone, so a person's own comments and unknown keys do not survive a save.
  text += std::string(kKindWord) + " " + std::to_string(kSettingsVersion) + "\n";
  text += "# Zemtar's options. The game rewrites this file when an option changes in its\n";
  text += "# options page; edit it while the game is closed. Values: yes or no, numbers.\n";
  text += "volume = " + std::to_string(s.volume) + "        # sound volume, 0..100\n";
  text += std::string("mute = ") + YesNo(s.mute) + "\n";
  text += std::string("fullscreen = ") + YesNo(s.fullscreen) + "     # also F11 or Alt+Enter\n";
  text += "game_speed = " + std::to_string(s.gameSpeed) + "      # 1, 2 or 4, also + and -\n";
  text += std::string("diagnostics = ") + YesNo(s.diagnostics) + "   # timing lines and debug console, also F3\n";
  text += std::string("designer_keys = ") + YesNo(s.designerKeys) + " # the level designer's keys\n";
  // Written only when asked for: the usual file stays as it was.
  if (s.developerHints) text += "developer_hints = yes # the first levels' hints in the developer view\n";
  // Written once chosen: a file without it makes the next start offer the
  // choice.
  if (s.view) text += std::string("view = ") + GameViewWord(*s.view) + "       # player or developer\n";
  // Written once chosen: without it the game speaks the environment's
  // language.
  if (s.language) text += std::string("language = ") + LanguageCode(*s.language) + "     # ru or en\n";
  // All four lines or none: a width or height of 0 would be refused on the next reading and raise
  // a notice.
  if (s.window.Kept()) {
    text += "window_x = " + std::to_string(s.window.x) + "\n";
    text += "window_y = " + std::to_string(s.window.y) + "\n";
    text += "window_width = " + std::to_string(s.window.width) + "\n";
    text += "window_height = " + std::to_string(s.window.height) + "\n";
  }
  return text;
}

TSettingsRead LoadSettings(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    TSettingsRead result;
    result.notices.push_back(errno == ENOENT
                                 ? Say("Файла настроек {1} нет: взяты настройки по умолчанию", path)
                                 : Say("Файл настроек {1} не читается ({2}): взяты настройки по умолчанию", path,
                                       std::string(std::strerror(errno))));
    return result;
  }
  std::string text;
  char buffer[4096];
  // The last block is usually short, which makes read fail while gcount is still positive. A file
  // of 5000 bytes comes as 4096, then 904, then 0, which ends the loop.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    // Checked after each block, so an oversized file is given up soon after 64 KiB instead of
    // being read whole.
    if (static_cast<std::streamoff>(text.size()) > kMaxFileBytes) {
      TSettingsRead result;
      result.notices.push_back(Say("Файл настроек {1} слишком велик: взяты настройки по умолчанию", path));
      return result;
    }
  }
  // The loop ends alike at the end of the file and on a read error; bad() tells them apart, so
  // that a text cut short by an error is not parsed as if complete.
  if (in.bad()) {
    TSettingsRead result;
    result.notices.push_back(Say("Файл настроек {1} не читается: взяты настройки по умолчанию", path));
    return result;
  }
  return ParseSettings(text);
}

void SaveSettings(const std::string& path, const TGameSettings& settings) {
  // The text is complete before any writing starts, and an exception from the write passes on to
  // the caller.
  WriteFileDurably(path, SettingsText(settings));
}

