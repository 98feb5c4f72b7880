/*
 * Turns the program's arguments into a TLaunchOptions and supplies the help text. ParseCommandLine
 * walks the arguments once and tries the plain flags first, then OptionValue for each option that
 * takes a value. Nothing is printed or carried out here: the caller learns of a wrong argument
 * from a non-empty `error`.
 */
#include "CommandLine.h"

namespace {
// The option `name` with its value, as "--name V" or "--name=V": false when
// `arg` is another option; `value` empty when the value is missing.
bool OptionValue(const std::string& name, const std::string& arg, int argc, const char* const* argv, int& i,
                 std::string& value) {
  if (arg == name) {
    // Moving the caller's `i` keeps the loop from reading the value as an option. The next
    // argument is taken whatever it looks like: "--view --lang" makes "--lang" the view's value,
    // which is then refused.
    value = i + 1 < argc ? argv[++i] : "";
    return true;
  }
  // The "=" belongs to the match, so "--database=x" is not taken for "--data".
  if (arg.rfind(name + "=", 0) != 0) return false;
  value = arg.substr(name.size() + 1);
  return true;
}
}  // namespace

// Parsing stops at the first error, with the options before it already set. A repeated option
// overwrites the earlier one.
TLaunchOptions ParseCommandLine(int argc, const char* const* argv) {
  TLaunchOptions o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    std::string value;
    if (arg == "--help" || arg == "-h") {
      o.help = true;
    } else if (arg == "--version") {
      o.version = true;
    } else if (arg == "--fullscreen") {
      o.fullscreen = true;
    } else if (OptionValue("--view", arg, argc, argv, i, value)) {
      TGameView view = TGameView::Developer;
      if (!ParseGameView(value, view)) {
        o.error = "--view needs player or developer" + (value.empty() ? "" : ", not '" + value.substr(0, 40) + "'");
        return o;
      }
      // Set only after a successful parse, so an empty optional means the option was not given.
      o.view = view;
    } else if (OptionValue("--lang", arg, argc, argv, i, value)) {
      TLanguage language = TLanguage::Russian;
      if (!ParseLanguage(value, language)) {
        o.error = "--lang needs ru or en" + (value.empty() ? "" : ", not '" + value.substr(0, 40) + "'");
        return o;
      }
      o.language = language;
    } else if (OptionValue("--data", arg, argc, argv, i, value)) {
      // An empty `dataDir` means no folder was asked for, so "--data=" has to be refused here.
      if (value.empty()) {
        o.error = "--data needs a folder";
        return o;
      }
      o.dataDir = value;
    } else {
      // Flags take no value, so "--fullscreen=1" ends here too.
      o.error = "unknown option: " + arg;
      return o;
    }
  }
  return o;
}

// Nothing ties this text to the parser: a new option needs both changed.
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
