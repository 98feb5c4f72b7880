#include "Language.h"

#include <libintl.h>

#include <atomic>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "Translate.h"

namespace {

constexpr const char* kDomain = "zemtar";

struct TLanguageRow {
  TLanguage language;
  const char* code;
  const char* name;
};
// One row a language; a translation is added here and in po/LINGUAS.
constexpr TLanguageRow kLanguages[] = {
    {TLanguage::Russian, "ru", "Русский"},
    {TLanguage::English, "en", "English"},
};

const TLanguageRow& Row(TLanguage language) {
  for (const TLanguageRow& r : kLanguages)
    if (r.language == language) return r;
  return kLanguages[0];
}

// The server of a network battle composes its notices on a thread of its
// own while the window may change the language.
std::atomic<TLanguage>& InUse() {
  static std::atomic<TLanguage> language{TLanguage::Russian};
  return language;
}

std::string& Folder() {
  static std::string folder;
  return folder;
}

// The language part of a locale or LANGUAGE entry: "en" of "en_GB.UTF-8@x".
std::string_view LanguagePart(std::string_view entry) {
  const auto end = entry.find_first_of("_.@");
  return entry.substr(0, end);
}

std::optional<TLanguage> LanguageOfEntry(std::string_view entry) {
  TLanguage language;
  if (ParseLanguage(LanguagePart(entry), language)) return language;
  return std::nullopt;
}

std::string Variable(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

bool HasCatalogue(const std::filesystem::path& folder) {
  std::error_code ec;
  return std::filesystem::is_regular_file(folder / "en" / "LC_MESSAGES" / (std::string(kDomain) + ".mo"), ec);
}

}  // namespace

const std::vector<TLanguage>& Languages() {
  static const std::vector<TLanguage> all = [] {
    std::vector<TLanguage> list;
    for (const TLanguageRow& r : kLanguages) list.push_back(r.language);
    return list;
  }();
  return all;
}

const char* LanguageCode(TLanguage language) { return Row(language).code; }
const char* LanguageName(TLanguage language) { return Row(language).name; }

bool ParseLanguage(std::string_view code, TLanguage& language) {
  for (const TLanguageRow& r : kLanguages) {
    if (code == r.code) {
      language = r.language;
      return true;
    }
  }
  return false;
}

std::string LanguageChoiceCaption() { return std::string(kLanguageLabel) + ": " + LanguageName(LanguageInUse()); }

TLanguage NextLanguage(TLanguage language) {
  const auto& all = Languages();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i] == language) return all[(i + 1) % all.size()];
  return all.front();
}

TLanguageEnvironment ReadLanguageEnvironment() {
  return TLanguageEnvironment{Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

std::optional<TLanguage> EnvironmentLanguage(const TLanguageEnvironment& env) {
  std::string_view list = env.language;
  while (!list.empty()) {
    const auto colon = list.find(':');
    if (const auto language = LanguageOfEntry(list.substr(0, colon))) return language;
    list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
  }
  // The locale of messages is the first of these that is set.
  for (const std::string* locale : {&env.lcAll, &env.lcMessages, &env.lang})
    if (!locale->empty()) return LanguageOfEntry(*locale);
  return std::nullopt;
}

TLanguage ChooseLanguage(const std::optional<TLanguage>& commandLine, const std::optional<TLanguage>& setting,
                         const TLanguageEnvironment& env) {
  if (commandLine) return *commandLine;
  if (setting) return *setting;
  return EnvironmentLanguage(env).value_or(TLanguage::Russian);
}

std::string CatalogueFolder(const std::string& program, const std::string& relativeCatalogues) {
  namespace fs = std::filesystem;
  const fs::path beside = fs::path(program).parent_path();
  const fs::path installed = (beside / relativeCatalogues).lexically_normal();
  if (!relativeCatalogues.empty() && HasCatalogue(installed)) return installed.string();
  return (beside / "locale").string();
}

void SetCatalogueFolder(const std::string& folder) { Folder() = folder; }
const std::string& CatalogueFolderInUse() { return Folder(); }

bool UseLanguage(TLanguage language) {
  // Until a translation is found the game speaks its own language.
  InUse() = TLanguage::Russian;
  if (language == TLanguage::Russian) return true;
  // gettext takes the language from LANGUAGE, which it reads only while the
  // locale of messages is not "C"; C.UTF-8 keeps every other category and
  // the system's error texts as they were.
  if (!std::setlocale(LC_MESSAGES, "C.UTF-8")) {
    const char* fromEnvironment = std::setlocale(LC_MESSAGES, "");
    if (!fromEnvironment || std::string_view(fromEnvironment) == "C" || std::string_view(fromEnvironment) == "POSIX")
      return false;
  }
  setenv("LANGUAGE", LanguageCode(language), 1);
  if (!bindtextdomain(kDomain, Folder().c_str()) || !bind_textdomain_codeset(kDomain, "UTF-8")) return false;
  // A new textdomain call drops what gettext found for the language before.
  textdomain(textdomain(nullptr));
  // A catalogue that was found answers the empty text with its header.
  const char* header = dgettext(kDomain, "");
  if (!header || !*header) return false;
  InUse() = language;
  return true;
}

TLanguage LanguageInUse() { return InUse(); }

const char* Tr(const char* source) {
  if (InUse() == TLanguage::Russian || !source || !*source) return source;
  return dgettext(kDomain, source);
}

std::string Tr(const std::string& source) { return Tr(source.c_str()); }

const char* TrN(const char* one, const char* many, unsigned long count) {
  if (InUse() == TLanguage::Russian) return count == 1 ? one : many;
  return dngettext(kDomain, one, many, count);
}
