/*
 * Checks that TLogFile builds its file name from a date, creates the logs folder, ends lines with
 * CR LF and survives a folder it cannot create. The fixture gives each test its own scratch
 * folder, a frozen clock and a sink that collects reported errors. Each log lives in an inner
 * block, so it is destroyed before the checks on its results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/runtime/Clock.h"
#include "platform/runtime/Errors.h"
#include "text/DLogTech.h"

namespace fs = std::filesystem;

namespace {
class LogFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("zemtar_log_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    SetClockSource([] { return EncodeDateTime(2026, 12, 14, 9, 5, 3, 250); });
    // The sink captures this, so TearDown must replace it before the fixture is destroyed.
    SetErrorSink([this](const std::string& text) { errors.push_back(text); });
  }
  void TearDown() override {
    SetClockSource(nullptr);
    SetErrorSink(nullptr);
    fs::remove_all(dir);
  }
  static std::string ReadAll(const fs::path& p) {
    // Binary mode keeps CR LF pairs untranslated on every platform.
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  fs::path dir;
  std::vector<std::string> errors;
};

TEST(LogFileName, FollowsTheLocalDate) {
  const struct {
    TDateTime when;
    const char* name;
  } cases[] = {
      {EncodeDateTime(2026, 12, 14, 9, 5, 3, 0), "logs/log_2026_12_14_09_05_03_tmp.txt"},
      {EncodeDateTime(2031, 1, 2, 0, 0, 0, 999), "logs/log_2031_01_02_00_00_00_tmp.txt"},
      {EncodeDateTime(1999, 10, 31, 23, 59, 59, 0), "logs/log_1999_10_31_23_59_59_tmp.txt"},
  };
  // Milliseconds never reach the name: 999 ms past midnight still gives 00_00_00.
  for (const auto& c : cases) EXPECT_EQ(TLogFile::MakeFileName(c.when), c.name);
}

TEST_F(LogFileTest, CreatesTheFolderAndWritesCrLfLines) {
  ASSERT_FALSE(fs::exists(dir / "logs"));
  {
    TLogFile log(dir.string());
    EXPECT_TRUE(log.IsOpen());
    EXPECT_EQ(log.fileName, (dir / "logs/log_2026_12_14_09_05_03_tmp.txt").string());
    log.WriteLine("12 41");
    log.WriteLine("");
    log.WriteLine("текст");
  }
  EXPECT_TRUE(fs::is_directory(dir / "logs"));
  EXPECT_EQ(ReadAll(dir / "logs/log_2026_12_14_09_05_03_tmp.txt"), "12 41\r\n\r\nтекст\r\n");
  EXPECT_TRUE(errors.empty());

  // A second start in the same second overwrites the first log.
  { TLogFile again(dir.string()); }
  // The frozen clock yields the same name again, and nothing is written this time, so the file
  // ends up empty.
  EXPECT_EQ(ReadAll(dir / "logs/log_2026_12_14_09_05_03_tmp.txt"), "");
}

TEST_F(LogFileTest, UnwritableFolderIsReportedOnceAndTheGameGoesOn) {
  // A plain file where the folder should be.
  std::ofstream(dir / "logs") << "in the way";
  {
    TLogFile log(dir.string());
    EXPECT_FALSE(log.IsOpen());
    log.WriteLine("lost");
  }
  // Stops here on a wrong count, so errors[0] below is never read from an empty vector.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("I/O error"), std::string::npos);
}
}  // namespace
