#include "DConstants.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

#include "platform/runtime/Errors.h"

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
  std::memcpy(&f, &bits, sizeof f);
  return f;
}

void TDFileRec::SetFloat(int offset, float v) {
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  SetInt(offset, static_cast<std::int32_t>(bits));
}

std::string TDFileRec::GetShortString(int offset, int maxChars) const {
  int len = bytes[static_cast<size_t>(offset)];
  if (len > maxChars) len = maxChars;
  if (offset + 1 + len > kRecSize) len = kRecSize - offset - 1;
  return std::string(reinterpret_cast<const char*>(bytes.data()) + offset + 1, static_cast<size_t>(len));
}

void TDFileRec::SetShortString(int offset, const std::string& s, int maxChars) {
  int len = static_cast<int>(s.size());
  if (len > maxChars) len = maxChars;
  if (offset + 1 + len > kRecSize) len = kRecSize - offset - 1;
  bytes[static_cast<size_t>(offset)] = static_cast<std::uint8_t>(len);
  std::memcpy(bytes.data() + offset + 1, s.data(), static_cast<size_t>(len));
}

namespace {
struct RecFile {
  std::FILE* file = nullptr;
  bool writing = false;
  std::string path;
  std::string tempPath;
  long size = 0;      // bytes in the file being read
  long position = 0;  // read position
};
RecFile shared;

[[noreturn]] void Fail(const std::string& what, const std::string& path) {
  throw EInOutError(what + " \"" + path + "\": " + std::strerror(errno));
}

// Drops whatever an earlier, interrupted operation left open.
void Abandon() {
  if (shared.file) std::fclose(shared.file);
  if (shared.writing && !shared.tempPath.empty()) std::remove(shared.tempPath.c_str());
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
  const std::string temp = path + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) Fail("Cannot create file", path);
  shared.file = f;
  shared.writing = true;
  shared.path = path;
  shared.tempPath = temp;
}

void CloseRecFile() {
  if (!shared.file) return;
  if (shared.writing) {
    const bool flushed = std::fflush(shared.file) == 0;
    const bool closed = std::fclose(shared.file) == 0;
    shared.file = nullptr;
    const std::string temp = shared.tempPath;
    const std::string path = shared.path;
    if (!flushed || !closed) {
      std::remove(temp.c_str());
      shared = RecFile{};
      Fail("Cannot write file", path);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
      std::remove(temp.c_str());
      shared = RecFile{};
      Fail("Cannot replace file", path);
    }
  } else {
    std::fclose(shared.file);
  }
  shared = RecFile{};
}

bool RecFileEof() {
  if (!shared.file || shared.writing) return true;
  return shared.size - shared.position < kRecSize;
}

void ReadFileRec(TDFileRec& rec) {
  TDFileRec temp;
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
  if (!shared.file || !shared.writing) {
    errno = EBADF;
    Fail("File not open for writing", shared.path);
  }
  if (std::fwrite(rec.bytes.data(), 1, kRecSize, shared.file) != static_cast<size_t>(kRecSize))
    Fail("Cannot write file", shared.path);
}

std::string OnOffText(bool on) { return on ? "on" : "off"; }

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}
