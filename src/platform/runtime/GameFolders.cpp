/*
 * Finds the data and per-user folders, fills the latter from the former, and turns the game's
 * relative paths into real ones. PrepareUserFolder sends each missing level through CopyWhole.
 * ShippedFile depends on the root kept by SetShippedDataFolder, so a path asked for before that
 * call comes back unchanged.
 */
#include "GameFolders.h"

#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path& ShippedRoot() {
  static fs::path root;
  return root;
}

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// Copies one file so that `to` either does not exist or is complete.
bool CopyWhole(const fs::path& from, const fs::path& to, std::string& error) {
  std::error_code ec;
  fs::path part = to;
  // The temporary name sits beside the target, so the rename stays within one folder and replaces
  // the name in one step.
  part += ".part";
  // Overwriting lets a ".part" left by an interrupted run be reused instead of blocking the copy.
  fs::copy_file(from, part, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::rename(part, to, ec);
  if (ec) {
    error = "cannot copy " + from.string() + " to " + to.string() + ": " + ec.message();
    std::error_code ignored;
    fs::remove(part, ignored);
    return false;
  }
  return true;
}

}  // namespace

fs::path UserFolder(const char* xdgDataHome, const char* home) {
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "zemtar";
  if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / ".local" / "share" / "zemtar";
  return {};
}

bool IsDataFolder(const fs::path& folder) {
  std::error_code ec;
  // With `ec` passed, a missing or unreadable file gives false rather than an exception.
  return !folder.empty() && fs::is_regular_file(folder / "levels" / "main.lvl", ec);
}

fs::path InstalledDataFolder(const fs::path& program, const fs::path& relativeData) {
  if (program.empty()) return {};
  // For /usr/bin/zemtar and "../share/zemtar" the joined path /usr/bin/../share/zemtar becomes
  // /usr/share/zemtar.
  const fs::path candidate = (program.parent_path() / relativeData).lexically_normal();
  return IsDataFolder(candidate) ? candidate : fs::path();
}

fs::path PrepareUserFolder(const fs::path& data, const fs::path& user, std::string& error) {
  std::error_code ec;
  const fs::path levels = user / "_levels";
  const fs::path play = user / "play";
  for (const fs::path& dir : {levels, play}) {
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
      error = "cannot create the folder " + dir.string() + (ec ? ": " + ec.message() : ": a file is in the way");
      return {};
    }
  }
  fs::directory_iterator it(data / "levels", ec);
  if (ec) {
    error = "cannot read the campaign in " + (data / "levels").string() + ": " + ec.message();
    return {};
  }
  for (const fs::directory_entry& entry : it) {
    const fs::path& from = entry.path();
    if (from.extension() != ".lvl" || !entry.is_regular_file(ec)) continue;
    const fs::path to = levels / from.filename();
    // The link itself is examined, not its target, so even a dangling link of that name counts as
    // present and is kept.
    if (fs::exists(fs::symlink_status(to, ec))) continue;
    if (!CopyWhole(from, to, error)) return {};
  }
  return play;
}

void SetShippedDataFolder(const fs::path& data) { ShippedRoot() = data; }

std::string ShippedFile(const std::string& gamePath) {
  const fs::path& root = ShippedRoot();
  if (root.empty()) return gamePath;
  for (const char* folder : {"../_pics/", "../_DSounds/"}) {
    // Dropping the three characters "../" turns "../_pics/a.bmp" into _pics/a.bmp under the root.
    if (StartsWith(gamePath, folder)) return (root / gamePath.substr(3)).string();
  }
  // The campaign's proofs are shipped with the levels, never copied.
  constexpr std::string_view kProofs = "../_levels/proofs/";
  if (StartsWith(gamePath, std::string(kProofs)))
    return (root / "levels" / "replays" / gamePath.substr(kProofs.size())).string();
  return gamePath;
}

