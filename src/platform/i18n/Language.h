#pragma once
// The language the game speaks. The game is written in Russian: its texts
// are Russian as they stand, and another language is a translation read
// from a GNU gettext catalogue (<dir>/<code>/LC_MESSAGES/zemtar.mo). The
// language is chosen once at start-up (ChooseLanguage: the command line,
// the settings, the environment) and put in force by UseLanguage; the
// options page and the first-start card may put another in force later.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class TLanguage { Russian, English };

// The languages the game offers, in the order the options list them.
const std::vector<TLanguage>& Languages();
// "ru", "en": the code the settings file, the command line and the
// catalogue's folder use.
const char* LanguageCode(TLanguage language);
// The name a player picks it by, in that language: "Русский", "English".
const char* LanguageName(TLanguage language);
// The language a code names ("ru", "en"); false for any other.
bool ParseLanguage(std::string_view code, TLanguage& language);

// The variables that name the language of messages, as the environment
// has them (empty when unset).
struct TLanguageEnvironment {
  std::string language;    // LANGUAGE: a list of codes, "en_GB:en"
  std::string lcAll;       // LC_ALL
  std::string lcMessages;  // LC_MESSAGES
  std::string lang;        // LANG
};
// The process's own environment.
TLanguageEnvironment ReadLanguageEnvironment();
// The language the environment asks for: the first entry of LANGUAGE the
// game speaks, else the locale that LC_ALL, LC_MESSAGES or LANG (the first
// set, as for any program) names; none when it names none the game speaks.
std::optional<TLanguage> EnvironmentLanguage(const TLanguageEnvironment& env);
// The language of a run: the command line's (--lang), else the one the
// settings keep, else the environment's, else Russian.
TLanguage ChooseLanguage(const std::optional<TLanguage>& commandLine, const std::optional<TLanguage>& setting,
                         const TLanguageEnvironment& env);

// Where the catalogues lie: beside an installed program at
// `relativeCatalogues` from its folder ("../share/locale" for bin/zemtar)
// when the English catalogue is there, else the folder "locale" beside
// the program (the build tree).
std::string CatalogueFolder(const std::string& program, const std::string& relativeCatalogues);
// The folder UseLanguage reads catalogues from until another is given.
void SetCatalogueFolder(const std::string& folder);
const std::string& CatalogueFolderInUse();

// The choice of language is read in every language: "Язык / Language",
// and each language by its own name.
constexpr const char* kLanguageLabel = "Язык / Language";
// "Язык / Language: English": the row of the options page and of the
// first-start card, with the language in force.
std::string LanguageChoiceCaption();
// The language after `language` in the list, round.
TLanguage NextLanguage(TLanguage language);

// Puts the language in force for every text that passes through Tr from
// now on. Russian needs no catalogue; for another language false says its
// catalogue could not be read, and the game then speaks Russian.
bool UseLanguage(TLanguage language);
TLanguage LanguageInUse();
