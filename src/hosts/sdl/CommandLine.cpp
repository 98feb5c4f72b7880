#include "CommandLine.h"

TLaunchOptions ParseCommandLine(int argc, const char* const* argv) {
  TLaunchOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (arg == "--view" || arg.rfind("--view=", 0) == 0) {
      const bool joined = arg != "--view";
      if (!joined && i + 1 >= argc) {
        o.error = "--view needs player or developer";
        return o;
      }
      const std::string word = joined ? arg.substr(7) : argv[++i];
      TGameView view = TGameView::Developer;
      if (!ParseGameView(word, view)) {
        o.error = "--view needs player or developer, not '" + word.substr(0, 40) + "'";
        return o;
      }
      o.view = view;
    } else if (arg == "--lang" || arg.rfind("--lang=", 0) == 0) {
      const bool joined = arg != "--lang";
      if (!joined && i + 1 >= argc) {
        o.error = "--lang needs ru or en";
        return o;
      }
      const std::string word = joined ? arg.substr(7) : argv[++i];
      TLanguage language = TLanguage::Russian;
      if (!ParseLanguage(word, language)) {
        o.error = "--lang needs ru or en, not '" + word.substr(0, 40) + "'";
        return o;
      }
      o.language = language;
    } else if (arg == "--data" || arg.rfind("--data=", 0) == 0) {
      const bool joined = arg != "--data";
      if (!joined && i + 1 >= argc) {
        o.error = "--data needs a folder";
        return o;
      }
      o.dataDir = joined ? arg.substr(7) : argv[++i];
      if (o.dataDir.empty()) {
        o.error = "--data needs a folder";
        return o;
      }
    } else {
      o.error = "unknown option: " + arg;
      return o;
    }
  }
  return o;
}

std::string UsageText() {
  return "Usage: zemtar [--fullscreen] [--view player|developer] [--lang ru|en] [--data DIR]\n"
         "       zemtar --help | --version\n"
         "\n"
         "A real-time space strategy game.\n"
         "\n"
         "  --fullscreen  play in a full-screen window\n"
         "  --view V      this run's view: player (the screen made for playing) or\n"
         "                developer (the level designer's screen); without it the\n"
         "                view chosen in the options\n"
         "  --lang L      this run's language: ru (Russian) or en (English); without\n"
         "                it the language chosen in the options, else the one\n"
         "                LANGUAGE, LC_ALL, LC_MESSAGES or LANG names, else Russian\n"
         "  --data DIR    read the campaign, pictures and sounds from DIR (a folder\n"
         "                holding levels/, _pics/ and _DSounds/) instead of the\n"
         "                installed ones\n"
         "  --help        print this text and exit\n"
         "  --version     print the version and exit\n"
         "\n"
         "An installed game keeps everything it writes (saves, logs, settings,\n"
         "replays, level edits, achievements) in $XDG_DATA_HOME/zemtar\n"
         "(~/.local/share/zemtar by default).\n";
}
