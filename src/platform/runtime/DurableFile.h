#pragma once
// Every file the game writes is replaced whole: after a failure, a kill or a
// power cut the target is either the old file or the whole new one, never
// an empty or half-written one.
//
// TDurableFile writes "<path>.tmp" (a leftover of an earlier failure is
// overwritten) and, on Commit, flushes it to the disk (fsync), renames it
// over the target and flushes the folder, so that the rename survives a
// power cut too. Every failure throws EInOutError carrying the system's
// reason; a file that is not committed (a failure, or a writer dropped
// before Commit) has its ".tmp" removed, and the target is left as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TDurableFile {
 public:
  // Creates "<path>.tmp"; throws when it cannot be created.
  explicit TDurableFile(const std::string& path);
  // Removes the ".tmp" of a file that was not committed.
  ~TDurableFile();
  TDurableFile(const TDurableFile&) = delete;
  TDurableFile& operator=(const TDurableFile&) = delete;

  // Appends bytes (buffered); throws when the disk refuses them.
  void Write(const void* data, std::size_t size);
  // Puts the file in place: flush, fsync, rename over the target, fsync of
  // the folder. Throws on failure; the target then keeps its old contents.
  void Commit();

  const std::string& Path() const { return path_; }

 private:
  void Drain();
  [[noreturn]] void Fail(const std::string& what, int error);
  void Discard();
  std::string path_;
  std::string temp_;
  int fd_ = -1;
  std::vector<std::uint8_t> buffer_;
  long long written_ = 0;
};

// A whole file in one call, through TDurableFile: every file the game
// writes (record files, achievements, settings, replays) goes this way.
void WriteFileDurably(const std::string& path, const void* data, std::size_t size);
void WriteFileDurably(const std::string& path, const std::string& contents);
// The same for callers that report rather than throw: false, with the
// system's message in `error`, when the file could not be put in place.
bool WriteFileDurably(const std::string& path, const std::string& contents, std::string& error);

// Makes a folder (and the folders above it) when it is missing; throws
// EInOutError with the real reason when it cannot be made.
void MakeFolders(const std::string& path);

// Test seam: from now on every durable write behaves as on a disk that has
// room for only `bytesThatFit` more bytes of each file: the bytes beyond
// fail with ENOSPC, as a full disk fails them. A negative value gives the
// real disk back.
void SimulateFullDisk(long long bytesThatFit);
