/*
 * Checks reading and writing of files made of 104-byte records through one shared open file, which
 * is why the calls pass a path once and no handle afterwards. A reader opens, loops until the end
 * test is true, and closes. Reading past the end gives a sentinel record instead of an error. A
 * writer's records reach the real path when the file is closed, so a write given up half way
 * leaves the earlier contents.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "common/DConstants.h"
#include "platform/runtime/Errors.h"

namespace {
std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / (std::string("zemtar_") + name)).string();
}
// Byte i holds i modulo 128, so a record's contents tell where in the file it was read from.
void WriteBytes(const std::string& path, std::size_t n) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  for (std::size_t i = 0; i < n; ++i) f.put(static_cast<char>(i & 0x7F));
}
}  // namespace

TEST(RecordFile, EmptyFileGivesTheSentinelRecord) {
  const auto path = TempPath("empty.rec");
  WriteBytes(path, 0);
  OpenRecFileRead(path);
  EXPECT_TRUE(RecFileEof());
  TDFileRec rec;
  // Filled with a pattern first, so the checks below prove that the read overwrites the record and
  // does not merely leave zeros in it.
  rec.bytes.fill(0x55);
  ReadFileRec(rec);
  EXPECT_EQ(rec.GetInt(0), -99999);
  EXPECT_EQ(rec.GetInt(4), -99999);
  // -99999 is FFFE7961 in hex. With the lowest byte first, the record starts with 61 and its
  // fourth byte is FF.
  EXPECT_EQ(rec.bytes[0], 0x61);
  EXPECT_EQ(rec.bytes[3], 0xFF);
  // A record is 26 words of 4 bytes; after the two sentinel words the rest is zero.
  for (int w = 2; w < 26; ++w) EXPECT_EQ(rec.GetInt(w * 4), 0);
  CloseRecFile();
}

TEST(RecordFile, ShortAndRaggedFilesEndAtTheLastWholeRecord) {
  struct Case {
    std::size_t bytes;
    int wholeRecords;
  };
  // 50 bytes hold no whole record, and 238 hold two with 30 left over. The end test must be true
  // at such a remainder, or the loop would read one record too many.
  for (const Case c : {Case{50, 0}, Case{104, 1}, Case{104 * 2 + 30, 2}}) {
    const auto path = TempPath("ragged.rec");
    WriteBytes(path, c.bytes);
    OpenRecFileRead(path);
    int read = 0;
    while (!RecFileEof()) {
      TDFileRec rec;
      ReadFileRec(rec);
      // Record 1 starts at byte 104, so its byte 1 must be 105.
      EXPECT_EQ(rec.bytes[1], static_cast<std::uint8_t>((read * 104 + 1) & 0x7F));
      ++read;
    }
    TDFileRec past;
    ReadFileRec(past);  // reading on is not an error
    EXPECT_EQ(past.GetInt(0), cRecEndSentinel);
    CloseRecFile();
    EXPECT_EQ(read, c.wholeRecords) << c.bytes;
  }
}

TEST(RecordFile, WriteReplacesOldContentsAndRoundTrips) {
  const auto path = TempPath("write.rec");
  WriteBytes(path, 500);
  OpenRecFileWrite(path);
  // Opening and closing without a record is a complete write of nothing: the old 500 bytes go.
  CloseRecFile();
  EXPECT_EQ(std::filesystem::file_size(path), 0u);
  OpenRecFileWrite(path);
  TDFileRec rec;
  rec.SetInt(12, -5);
  rec.SetFloat(16, 2.5f);
  // The field takes 16 characters, so the name is cut after "PlanetCaptureLon".
  rec.SetShortString(60, "PlanetCaptureLongName", 16);
  WriteFileRec(rec);
  WriteFileRec(rec);
  CloseRecFile();
  EXPECT_EQ(std::filesystem::file_size(path), 208u);
  OpenRecFileRead(path);
  TDFileRec back;
  ReadFileRec(back);
  EXPECT_EQ(back.GetInt(12), -5);
  EXPECT_FLOAT_EQ(back.GetFloat(16), 2.5f);
  EXPECT_EQ(back.GetShortString(60, 16), "PlanetCaptureLon");
  CloseRecFile();
}

TEST(RecordFile, FailuresThrowAndLeaveTheFileOnDiskIntact) {
  EXPECT_THROW(OpenRecFileRead(TempPath("no_such_dir/x.rec")), EInOutError);
  EXPECT_THROW(OpenRecFileWrite(TempPath("no_such_dir/x.rec")), EInOutError);
  // A write that is abandoned half way (an error stopped the operation)
  // leaves the earlier file as it was.
  const auto path = TempPath("keep.rec");
  WriteBytes(path, 104);
  OpenRecFileWrite(path);
  WriteFileRec(TDFileRec{});
  // Opening again without closing gives up the unfinished write: its temporary file is dropped and
  // the old record is read.
  OpenRecFileRead(path);  // the next operation re-binds the shared file
  EXPECT_FALSE(RecFileEof());
  CloseRecFile();
  EXPECT_EQ(std::filesystem::file_size(path), 104u);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(RecordFile, OnOffText) {
  EXPECT_EQ(OnOffText(true), "on");
  EXPECT_EQ(OnOffText(false), "off");
}
