// The language seam: the numbered-place formats, the choice of language
// (command line, settings, environment), the English catalogue read through
// gettext, and the places each translation of po/ keeps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/i18n/Format.h"
#include "platform/i18n/Language.h"
#include "platform/i18n/Words.h"

namespace {

// Puts Russian back in force whatever a test did.
class LanguageSeam : public ::testing::Test {
 protected:
  // AMissingCatalogueLeavesTheGameInRussian points the seam at a folder that does not exist, so
  // each test of this fixture sets the folder itself before it asks for a language.
  void SetUp() override { SetCatalogueFolder(ZEMTAR_LOCALE_DIR); }
  // Language and folder outlive a test, and tests outside this fixture, such as the one on Say,
  // expect Russian in force without setting it.
  void TearDown() override {
    UseLanguage(TLanguage::Russian);
    SetCatalogueFolder(ZEMTAR_LOCALE_DIR);
  }
};

TEST(TextFormat, FillsNumberedPlacesInAnyOrder) {
  struct Case {
    const char* format;
    std::vector<std::string> args;
    const char* want;
  };
  // Places count from 1, so "{2} ships at {1}" with Mars and 40 gives "40 ships at Mars". A
  // doubled opening brace becomes a single one and opens no place: "{{1}}" turns into "{1}}", the
  // closing pair staying as it is.
  const Case cases[] = {
      {"Не хватает кораблей: {1}", {"7"}, "Не хватает кораблей: 7"},
      {"{2} ships at {1}", {"Mars", "40"}, "40 ships at Mars"},
      {"{1} and {1} again", {"x"}, "x and x again"},
      {"no places", {"unused"}, "no places"},
      // A place without its argument, or that is no place, stays as written.
      {"{3} of {1}", {"a"}, "{3} of a"},
      {"{0} {x} {} {12}", {"a"}, "{0} {x} {} {12}"},
      {"{{1}} is a brace", {"a"}, "{1}} is a brace"},
      {"ends with {", {}, "ends with {"},
      {"{1}", {""}, ""},
      {"Громкость {1}%", {"100"}, "Громкость 100%"},
  };
  for (const Case& c : cases) {
    // The views point into the strings of the case, which outlive the call.
    std::vector<std::string_view> views(c.args.begin(), c.args.end());
    std::string got;
    // FormatText is called with a braced list, whose length is fixed in the source, so each number
    // of arguments needs its own call. The default branch passes exactly two; a case with three
    // would need a branch of its own.
    switch (views.size()) {
      case 0: got = FormatText(c.format, {}); break;
      case 1: got = FormatText(c.format, {views[0]}); break;
      default: got = FormatText(c.format, {views[0], views[1]}); break;
    }
    EXPECT_EQ(got, c.want) << c.format;
  }
  EXPECT_EQ(Format("{1}: {2} из {3}", std::string("Время"), 5, -12LL), "Время: 5 из -12");
  EXPECT_EQ(Format("{1}/{2}", "a", std::string_view("b")), "a/b");
}

TEST(TextFormat, WordsKeepTheGameOwnWordsBesideTheShownOnes) {
  const TWords verbatim("ctrlD");
  EXPECT_EQ(verbatim.source, "ctrlD");
  EXPECT_EQ(verbatim.shown, "ctrlD");
  // Russian in force: both sides are the source, byte for byte.
  const TWords said = Say("Не хватает кораблей: {1}", 7);
  EXPECT_EQ(said.source, "Не хватает кораблей: 7");
  EXPECT_EQ(said.shown, said.source);
  // A TWords can itself fill a place: its source side goes into the outer source, so the game's
  // own words stay whole through nesting.
  const TWords nested = Say("Полный экран недоступен: {1}", Say("нет оконного менеджера"));
  EXPECT_EQ(nested.source, "Полный экран недоступен: нет оконного менеджера");
}

TEST(LanguageChoice, CommandLineThenSettingThenEnvironmentThenRussian) {
  using L = TLanguage;
  const std::optional<L> none;
  struct Case {
    // An empty optional means that the choice was not made, and the next source in line decides.
    std::optional<L> commandLine, setting;
    // The four strings stand for LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order; an empty
    // one counts as unset.
    TLanguageEnvironment env;
    L want;
    const char* what;
  };
  // LANGUAGE is a list tried from left to right: "de:fr:en_AU" passes over de and fr and takes
  // English from en_AU, although LANG says Russian. The locale variables are no such list: the
  // first one set decides alone, so LC_ALL=C ends in Russian and LANG=en_US.UTF-8 is not asked.
  const Case cases[] = {
      {none, none, {}, L::Russian, "nothing set: Russian"},
      {none, none, {"", "", "", "en_GB.UTF-8"}, L::English, "LANG"},
      {none, none, {"", "", "ru_RU.UTF-8", "en_US.UTF-8"}, L::Russian, "LC_MESSAGES over LANG"},
      {none, none, {"", "en_US.UTF-8", "ru_RU.UTF-8", ""}, L::English, "LC_ALL over LC_MESSAGES"},
      {none, none, {"en", "", "", "ru_RU.UTF-8"}, L::English, "LANGUAGE over the locale"},
      {none, none, {"de:fr:en_AU", "", "", "ru_RU"}, L::English, "the first of LANGUAGE the game speaks"},
      {none, none, {"de", "", "", "en_US.UTF-8"}, L::English, "LANGUAGE names none: the locale"},
      {none, none, {"", "", "", "de_DE.UTF-8"}, L::Russian, "a language the game lacks: Russian"},
      {none, none, {"", "C", "", "en_US.UTF-8"}, L::Russian, "LC_ALL=C: the game's own words"},
      {none, none, {"", "", "", "C.UTF-8"}, L::Russian, "C.UTF-8"},
      {none, none, {"", "", "", "en@quot"}, L::English, "a modifier"},
      {none, L::Russian, {"en", "", "", "en_US.UTF-8"}, L::Russian, "the setting over the environment"},
      {none, L::English, {"", "", "", "ru_RU.UTF-8"}, L::English, "the setting over the environment"},
      {L::Russian, L::English, {"en", "", "", ""}, L::Russian, "--lang over the setting"},
      {L::English, none, {}, L::English, "--lang alone"},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseLanguage(c.commandLine, c.setting, c.env), c.want) << c.what;
}

TEST(LanguageChoice, CodesAndNames) {
  for (const TLanguage l : Languages()) {
    TLanguage back = TLanguage::Russian;
    ASSERT_TRUE(ParseLanguage(LanguageCode(l), back)) << LanguageCode(l);
    EXPECT_EQ(back, l);
  }
  TLanguage l = TLanguage::English;
  // A code must match exactly: another case, a full name, a region or a trailing space is refused.
  for (const char* bad : {"", "EN", "english", "en_US", "ru "}) EXPECT_FALSE(ParseLanguage(bad, l)) << bad;
  EXPECT_STREQ(LanguageName(TLanguage::Russian), "Русский");
  EXPECT_STREQ(LanguageName(TLanguage::English), "English");
  EXPECT_EQ(NextLanguage(TLanguage::Russian), TLanguage::English);
  EXPECT_EQ(NextLanguage(TLanguage::English), TLanguage::Russian);
}

TEST_F(LanguageSeam, EnglishComesFromTheCatalogueAndRussianIsTheSourceItself) {
  const char* source = "Меню";
  // EXPECT_EQ on two char pointers compares addresses, so this asks for the same pointer back, not
  // merely equal text. The English checks use EXPECT_STREQ, which compares characters.
  EXPECT_EQ(Tr(source), source) << "Russian in force: the very text given";
  ASSERT_TRUE(UseLanguage(TLanguage::English)) << "no catalogue in " << ZEMTAR_LOCALE_DIR;
  EXPECT_EQ(LanguageInUse(), TLanguage::English);
  EXPECT_STREQ(Tr(source), "Menu");
  EXPECT_STREQ(Tr("a text no catalogue holds"), "a text no catalogue holds");
  // In gettext the empty msgid belongs to the catalogue's header, so a plain lookup of "" would
  // return that header instead of an empty text.
  EXPECT_STREQ(Tr(""), "");
  // The number is passed twice: TrN picks the plural form by it, Format puts it into {1}. Both
  // Russian forms are the same text, so ship and ships come from the catalogue alone.
  EXPECT_EQ(Format(TrN("Требуется кораблей {1}", "Требуется кораблей {1}", 1), 1), "Costs 1 ship");
  EXPECT_EQ(Format(TrN("Требуется кораблей {1}", "Требуется кораблей {1}", 20), 20), "Costs 20 ships");
  EXPECT_EQ(Format(TrN("Требуется кораблей {1}", "Требуется кораблей {1}", 0), 0), "Costs 0 ships");
  // The first 1 picks the plural form and the second fills the place.
  const TWords said = SayN("Не хватает кораблей: {1}", "Не хватает кораблей: {1}", 1, 1);
  EXPECT_EQ(said.source, "Не хватает кораблей: 1") << "the rules see the game's own words";
  EXPECT_EQ(said.shown, "1 more ship needed");
  EXPECT_EQ(LanguageChoiceCaption(), "Язык / Language: English");
  // Back and forth: each switch takes effect at once.
  ASSERT_TRUE(UseLanguage(TLanguage::Russian));
  EXPECT_EQ(Tr(source), source);
  EXPECT_EQ(LanguageChoiceCaption(), "Язык / Language: Русский");
  ASSERT_TRUE(UseLanguage(TLanguage::English));
  EXPECT_STREQ(Tr(source), "Menu");
}

TEST_F(LanguageSeam, AMissingCatalogueLeavesTheGameInRussian) {
  SetCatalogueFolder("/nonexistent/locale");
  EXPECT_FALSE(UseLanguage(TLanguage::English));
  EXPECT_EQ(LanguageInUse(), TLanguage::Russian);
  const char* source = "Меню";
  EXPECT_EQ(Tr(source), source);
}

TEST(LanguageChoice, CatalogueInstalledBesideTheProgramOrInTheBuildTree) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("zemtar_locale_" + std::to_string(::getpid()));
  fs::create_directories(root / "bin");
  // The fallback is the folder "locale" beside the program, and it is returned even though it does
  // not exist here.
  EXPECT_EQ(CatalogueFolder((root / "bin" / "zemtar").string(), "../share/locale"), (root / "bin" / "locale").string())
      << "no installed catalogue: the build tree's folder";
  fs::create_directories(root / "share" / "locale" / "en" / "LC_MESSAGES");
  // The temporary stream closes at the end of this statement, so the file is on disk before the
  // next check. One "x" is no valid catalogue; the choice of folder rests on the file's presence.
  // The expected path has the ".." already resolved.
  std::ofstream(root / "share" / "locale" / "en" / "LC_MESSAGES" / "zemtar.mo") << "x";
  EXPECT_EQ(CatalogueFolder((root / "bin" / "zemtar").string(), "../share/locale"), (root / "share" / "locale").string());
  fs::remove_all(root);
}

// One entry of a PO file: its text, its plural and its translations.
struct TPoEntry {
  std::string id, plural;
  // One string for a plain entry, one for each plural form otherwise.
  std::vector<std::string> strs;
  bool fuzzy = false;
};

std::string Unquote(const std::string& line) {
  const auto a = line.find('"'), b = line.rfind('"');
  if (a == std::string::npos || b <= a) return "";
  std::string out;
  for (std::size_t i = a + 1; i < b; ++i) {
    if (line[i] == '\\' && i + 1 < b) {
      // Any other escaped character stands for itself, which covers \" and \\.
      const char e = line[++i];
      out += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
    } else {
      out += line[i];
    }
  }
  return out;
}

std::vector<TPoEntry> ReadPo(const std::string& path) {
  std::ifstream in(path);
  std::vector<TPoEntry> entries;
  TPoEntry e;
  // Points at the field of e that continuation lines extend; flush clears it because it replaces
  // e.
  std::string* last = nullptr;
  std::string line;
  auto flush = [&] {
    // The header has an empty id but a translation, so it is kept; a block of comments alone, or a
    // second blank line, adds nothing.
    if (!e.id.empty() || !e.strs.empty()) entries.push_back(e);
    e = TPoEntry{};
    last = nullptr;
  };
  while (std::getline(in, line)) {
    if (line.empty()) {
      flush();
    } else if (line.rfind("#,", 0) == 0) {
      e.fuzzy = e.fuzzy || line.find("fuzzy") != std::string::npos;
    } else if (line.rfind("msgid_plural ", 0) == 0) {
      e.plural = Unquote(line);
      last = &e.plural;
    } else if (line.rfind("msgid ", 0) == 0) {
      e.id = Unquote(line);
      last = &e.id;
    } else if (line.rfind("msgstr", 0) == 0) {
      // The prefix matches both msgstr and msgstr[0]; Unquote starts at the first quote, so the
      // index drops out.
      e.strs.push_back(Unquote(line));
      last = &e.strs.back();
    } else if (line[0] == '"' && last) {
      *last += Unquote(line);
    }
  }
  // The last entry may end with the file instead of a blank line.
  flush();
  return entries;
}

// The places of a text: {1}..{9} and the "%s" of the goal lines' formats.
std::multiset<std::string> Places(const std::string& text) {
  // A multiset ignores order but counts repeats, so a translation that uses {1} once where the
  // source has it twice differs.
  std::multiset<std::string> found;
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '%' && text[i + 1] == 's') found.insert("%s");
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9' && text[i + 2] == '}')
      found.insert(text.substr(i, 3));
  }
  return found;
}

TEST(Translations, EveryEntryIsTranslatedAndKeepsItsPlaces) {
  std::ifstream linguas(std::string(ZEMTAR_SOURCE_DIR) + "/po/LINGUAS");
  std::string lang;
  int languages = 0;
  while (linguas >> lang) {
    ++languages;
    const auto entries = ReadPo(std::string(ZEMTAR_SOURCE_DIR) + "/po/" + lang + ".po");
    // ReadPo returns no entries for a file it cannot open, and this floor turns that into a
    // failure instead of an empty loop that passes.
    ASSERT_GT(entries.size(), 500u) << lang;
    for (const TPoEntry& e : entries) {
      if (e.id.empty()) continue;  // the header
      EXPECT_FALSE(e.fuzzy) << lang << ": " << e.id;
      ASSERT_FALSE(e.strs.empty()) << lang << ": " << e.id;
      for (const std::string& s : e.strs) {
        EXPECT_FALSE(s.empty()) << lang << ": \"" << e.id << "\" is untranslated";
        // The places are what a translation may move, never lose or add;
        // "%s" stays in order, as the goal lines fill them.
        EXPECT_EQ(Places(s), Places(e.id)) << lang << ": \"" << e.id << "\" -> \"" << s << "\"";
        // A tooltip keeps its lines: "\r" breaks them on screen.
        EXPECT_EQ(std::count(s.begin(), s.end(), '\r'), std::count(e.id.begin(), e.id.end(), '\r')) << e.id;
        EXPECT_EQ(s.find_first_of("\n\t"), std::string::npos) << e.id;
        // The leading and trailing spaces line the designer's texts up.
        EXPECT_EQ(s.front() == ' ', e.id.front() == ' ') << "\"" << e.id << "\" -> \"" << s << "\"";
      }
    }
  }
  // If LINGUAS is missing or empty, the loop above never runs, and only this check fails.
  EXPECT_GE(languages, 1);
}

}  // namespace
