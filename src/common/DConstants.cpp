/*
 * Encodes fields inside 104-byte records and moves whole records through one file shared by the
 * process. Opening for reading or writing first drops whatever was open, so only one operation can
 * run at a time and nested use would lose the outer file. A reader loops on RecFileEof and
 * ReadFileRec; a writer must reach CloseRecFile, since that is where the data is committed.
 * Failures leave as EInOutError.
 */
#include "DConstants.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

#include "platform/runtime/DurableFile.h"
#include "platform/runtime/Errors.h"

// Built from single bytes, so the result depends neither on the host's byte order nor on the
// alignment of the offset. Widening to unsigned first keeps the top byte's shift out of the sign
// bit of an int.
std::int32_t TDFileRec::GetInt(int offset) const {
  const auto o = static_cast<size_t>(offset);
  const std::uint32_t v = static_cast<std::uint32_t>(bytes[o]) | (static_cast<std::uint32_t>(bytes[o + 1]) << 8) |
                          (static_cast<std::uint32_t>(bytes[o + 2]) << 16) |
                          (static_cast<std::uint32_t>(bytes[o + 3]) << 24);
  return static_cast<std::int32_t>(v);
}

void TDFileRec::SetInt(int offset, std::int32_t value) {
  const auto o = static_cast<size_t>(offset);
  const auto v = static_cast<std::uint32_t>(value);
  bytes[o] = static_cast<std::uint8_t>(v & 0xFF);
  bytes[o + 1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
  bytes[o + 2] = static_cast<std::uint8_t>((v >> 16) & 0xFF);
  bytes[o + 3] = static_cast<std::uint8_t>((v >> 24) & 0xFF);
}

float TDFileRec::GetFloat(int offset) const {
  const auto bits = static_cast<std::uint32_t>(GetInt(offset));
  float f;
  // Copying the bits reinterprets them without breaking the aliasing rules, as a pointer cast
  // would.
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

void TDFileRec::SetFloat(int offset, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  SetInt(offset, static_cast<std::int32_t>(bits));
}

std::int32_t TDFileRec::GetIntIn(int offset, std::int32_t lo, std::int32_t hi) const {
  return std::clamp(GetInt(offset), lo, hi);
}

float TDFileRec::GetFloatIn(int offset, float lo, float hi, float otherwise) const {
  const float v = GetFloat(offset);
  // NaN fails every comparison, so clamp would hand it back unchanged.
  if (std::isnan(v)) return otherwise;
  return std::clamp(v, lo, hi);
}

std::string TDFileRec::GetShortString(int offset, int maxChars) const {
  int len = bytes[static_cast<size_t>(offset)];
  if (len > maxChars) len = maxChars;
  // The length byte comes from the file, so it is also cut at the record's end: at offset 100 at
  // most 104 - 100 - 1 = 3 characters are read.
  if (offset + 1 + len > kRecSize) len = kRecSize - offset - 1;
  return std::string(reinterpret_cast<const char*>(bytes.data()) + offset + 1, static_cast<size_t>(len));
}

void TDFileRec::SetShortString(int offset, const std::string& s, int maxChars) {
  int len = static_cast<int>(s.size());
  if (len > maxChars) len = maxChars;
  if (offset + 1 + len > kRecSize) len = kRecSize - offset - 1;
  // Only the length byte and the characters are written; older bytes after them stay unless the
  // record was cleared.
  bytes[static_cast<size_t>(offset)] = static_cast<std::uint8_t>(len);
  std::memcpy(bytes.data() + offset + 1, s.data(), static_cast<size_t>(len));
}

namespace {
// The one record file: read whole from a stdio file, or written through a
// durable file that replaces its target only when it is closed.
struct RecFile {
  std::FILE* file = nullptr;
  std::unique_ptr<TDurableFile> writer;
  std::string path;
  long size = 0;      // bytes in the file being read
  long position = 0;  // read position
};
RecFile shared;

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw EInOutError(what + " \"" + path + "\": " + std::strerror(errno));
}

// Drops whatever an earlier, interrupted operation left open; a file that
// was being written is discarded (its target keeps the old contents).
void Abandon() {
  if (shared.file) std::fclose(shared.file);
  // Overwriting the state destroys a pending writer without a Commit.
  shared = RecFile{};
}
}  // namespace

void OpenRecFileRead(const std::string& path) {
  Abandon();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) Fail("Cannot open file", path);
  if (std::fseek(f, 0, SEEK_END) != 0) {
    std::fclose(f);
    Fail("Cannot read file", path);
  }
  shared.size = std::ftell(f);
  std::rewind(f);
  shared.file = f;
  shared.path = path;
}

void OpenRecFileWrite(const std::string& path) {
  Abandon();
  shared.writer = std::make_unique<TDurableFile>(path);
  shared.path = path;
}

void CloseRecFile() {
  // Moving the writer out and resetting first means a throwing Commit still leaves no file open.
  if (shared.writer) {
    // The record file is done with whether or not the commit succeeds.
    std::unique_ptr<TDurableFile> writer = std::move(shared.writer);
    shared = RecFile{};
    writer->Commit();
    return;
  }
  if (shared.file) std::fclose(shared.file);
  shared = RecFile{};
}

bool RecFileEof() {
  if (!shared.file) return true;
  // A trailing partial record counts as the end: a 250-byte file gives two records and its last 42
  // bytes are never read.
  return shared.size - shared.position < kRecSize;
}

long RecFileRecordsLeft() {
  if (!shared.file) return 0;
  return (shared.size - shared.position) / kRecSize;
}

void ReadFileRec(TDFileRec& rec) {
  TDFileRec temp;
  // Reading past the end does not throw; it gives a record with the sentinel in its first two
  // integers and zeros elsewhere.
  if (RecFileEof()) {
    temp.SetInt(0, cRecEndSentinel);
    temp.SetInt(4, cRecEndSentinel);
    rec = temp;
    return;
  }
  if (std::fread(temp.bytes.data(), 1, kRecSize, shared.file) != static_cast<size_t>(kRecSize))
    Fail("Cannot read file", shared.path);
  shared.position += kRecSize;
  rec = temp;
}

void WriteFileRec(const TDFileRec& rec) {
  if (!shared.writer) {
    // No system call failed here, so errno is set by hand to give Fail a fitting text.
    errno = EBADF;
    Fail("File not open for writing", shared.path);
  }
  try {
    shared.writer->Write(rec.bytes.data(), kRecSize);
  } catch (const EInOutError&) {
    // Drops the writer uncommitted, so later writes fail as not open instead of continuing a file
    // with a gap.
    shared = RecFile{};
    throw;
  }
}

std::string OnOffText(bool on) { return on ? "on" : "off"; }

bool FileExists(const std::string& path) {
  struct stat st {};
  // Directories and other non-regular files count as absent.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
