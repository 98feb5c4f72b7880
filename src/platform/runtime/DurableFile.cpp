/*
 * Replaces a file so that its old contents stay in place until the new ones are on the disk. Write
 * gathers bytes in memory, Drain passes them to a temporary file beside the target, and Commit
 * flushes that file, renames it over the target and flushes the folder. Failures throw
 * EInOutError, and an object destroyed before Commit removes its temporary file. An open fd_ marks
 * a write still in progress.
 */
#include "DurableFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "Errors.h"

namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;

// Negative means no limit; otherwise the number of bytes each file may take before Drain reports a
// full disk.
long long fullDiskAfter = -1;

std::string Quoted(const std::string& path) { return "\"" + path + "\""; }

// The folder that holds `path` ("a/b" for "a/b/c" and for "a/b/c/").
std::string FolderOf(const std::string& path) {
  std::filesystem::path p = std::filesystem::path(path).lexically_normal();
  // A trailing slash leaves an empty last name, which has to go before the parent is taken.
  if (!p.has_filename()) p = p.parent_path();
  const std::string folder = p.parent_path().string();
  return folder.empty() ? "." : folder;
}

// Flushes a folder's entries (a rename or a new file in it) to the disk.
int SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  int error = 0;
  // Some file systems cannot flush a folder; there is nothing more to do.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
  ::close(fd);
  return error;
}

}  // namespace

TDurableFile::TDurableFile(const std::string& path) : path_(path), temp_(path + ".tmp") {
  fd_ = ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    // Saved at once, since building the message may change errno.
    const int error = errno;
    throw EInOutError("Cannot create file " + Quoted(temp_) + ": " + std::strerror(error));
  }
  buffer_.reserve(kBufferBytes);
}

TDurableFile::~TDurableFile() { Discard(); }

void TDurableFile::Discard() {
  if (fd_ < 0) return;
  ::close(fd_);
  // Makes a second Discard, such as the destructor's after Fail, do nothing.
  fd_ = -1;
  ::unlink(temp_.c_str());
}

void TDurableFile::Fail(const std::string& what, int error) {
  Discard();
  throw EInOutError(what + " " + Quoted(path_) + ": " + std::strerror(error));
}

void TDurableFile::Write(const void* data, std::size_t size) {
  if (fd_ < 0) Fail("Cannot write file", EBADF);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  buffer_.insert(buffer_.end(), bytes, bytes + size);
  if (buffer_.size() >= kBufferBytes) Drain();
}

void TDurableFile::Drain() {
  std::size_t done = 0;
  while (done < buffer_.size()) {
    std::size_t chunk = buffer_.size() - done;
    if (fullDiskAfter >= 0) {
      const long long room = fullDiskAfter - written_;
      if (room <= 0) Fail("Cannot write file", ENOSPC);
      // Writes what still fits, as a filling disk would. With a limit of 100000 and 65536 bytes
      // written, the next 65536 are cut to 34464, and the following pass fails.
      if (static_cast<long long>(chunk) > room) chunk = static_cast<std::size_t>(room);
    }
    const ssize_t n = ::write(fd_, buffer_.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot write file", errno);
    }
    // write may take fewer bytes than asked; the loop continues from there.
    done += static_cast<std::size_t>(n);
    written_ += n;
  }
  buffer_.clear();
}

void TDurableFile::Commit() {
  if (fd_ < 0) Fail("Cannot write file", EBADF);
  Drain();
  // Must precede the rename, or a power cut could leave the target's name on incomplete data.
  if (::fsync(fd_) != 0) Fail("Cannot write file", errno);
  const int fd = fd_;
  // Cleared before closing so that the descriptor is never closed twice; from here Discard does
  // nothing and failures unlink the temporary file themselves.
  fd_ = -1;
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(temp_.c_str());
    throw EInOutError("Cannot write file " + Quoted(path_) + ": " + std::strerror(error));
  }
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp_.c_str());
    throw EInOutError("Cannot replace file " + Quoted(path_) + ": " + std::strerror(error));
  }
  // The new file is already in place here; a failure means only that the rename may not survive a
  // power cut.
  if (const int error = SyncFolder(FolderOf(path_)); error != 0)
    throw EInOutError("Cannot flush the folder of " + Quoted(path_) + ": " + std::strerror(error));
}

void WriteFileDurably(const std::string& path, const void* data, std::size_t size) {
  TDurableFile file(path);
  file.Write(data, size);
  file.Commit();
}

void WriteFileDurably(const std::string& path, const std::string& contents) {
  WriteFileDurably(path, contents.data(), contents.size());
}

bool WriteFileDurably(const std::string& path, const std::string& contents, std::string& error) {
  try {
    // Only EInOutError becomes false; other exceptions, such as running out of memory, pass
    // through.
    WriteFileDurably(path, contents);
    return true;
  } catch (const EInOutError& e) {
    error = e.what();
    return false;
  }
}

void MakeFolders(const std::string& path) {
  if (path.empty()) return;
  // Receives failures as codes, so callers see EInOutError rather than the library's own
  // exception.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return;
  std::filesystem::create_directories(path, ec);
  if (ec) throw EInOutError("Cannot create folder " + Quoted(path) + ": " + ec.message());
  // The new folder's entry in its parent survives a power cut too.
  SyncFolder(FolderOf(path));
}

void SimulateFullDisk(long long bytesThatFit) { fullDiskAfter = bytesThatFit; }
