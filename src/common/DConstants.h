#pragma once
// The record files: every level, star-map and save file is a run of 104-byte
// records read and written through one shared file. Records are plain byte
// blocks with little-endian fields at fixed offsets; nothing is ever dumped
// as a struct.
#include <array>
#include <cstdint>
#include <string>

constexpr int kRecSize = 104;
constexpr std::int32_t cRecEndSentinel = -99999;

struct TDFileRec {
  std::array<std::uint8_t, kRecSize> bytes{};

  void Clear() { bytes.fill(0); }
  std::int32_t GetInt(int offset) const;
  void SetInt(int offset, std::int32_t v);
  float GetFloat(int offset) const;
  void SetFloat(int offset, float v);
  std::uint8_t GetByte(int offset) const { return bytes[static_cast<size_t>(offset)]; }
  void SetByte(int offset, std::uint8_t v) { bytes[static_cast<size_t>(offset)] = v; }
  // Length-prefixed short string at `offset`: a length byte and at most
  // maxChars characters (single bytes, as stored).
  std::string GetShortString(int offset, int maxChars) const;
  void SetShortString(int offset, const std::string& s, int maxChars);
  // A value for a loader, brought into lo..hi before the game uses it; a
  // float that is not a number gives `otherwise`.
  std::int32_t GetIntIn(int offset, std::int32_t lo, std::int32_t hi) const;
  float GetFloatIn(int offset, float lo, float hi, float otherwise) const;
  // A flag byte as 0 or 1.
  std::uint8_t GetFlag(int offset) const { return GetByte(offset) != 0 ? 1 : 0; }
  // The record kind byte (offset 8).
  std::uint8_t Kind() const { return bytes[8]; }
};

// The shared record file. Failures of the operating system's file calls
// throw EInOutError with the system's error text; the handler that started
// the operation shows it. Writes go through a TDurableFile
// (platform/runtime/DurableFile.h): the target is replaced, flushed to the
// disk, only when the file is closed, so a failed write, a kill or a power
// cut never damages the file already on disk.
void OpenRecFileRead(const std::string& path);
void OpenRecFileWrite(const std::string& path);
void CloseRecFile();
bool RecFileEof();
// The whole records left to read in the open file (0 when writing).
long RecFileRecordsLeft();
void ReadFileRec(TDFileRec& rec);
void WriteFileRec(const TDFileRec& rec);

// "on" / "off".
std::string OnOffText(bool on);

bool FileExists(const std::string& path);
