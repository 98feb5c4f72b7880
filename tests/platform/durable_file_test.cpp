// Durable whole-file writes: the target is the old file or the whole new
// one, the ".tmp" never stays behind a failure, and a failure names its real
// reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/runtime/DurableFile.h"
#include "platform/runtime/Errors.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// The message of the EInOutError a call throws, "" when it does not throw.
template <class F>
std::string ErrorOf(F&& call) {
  try {
    call();
  } catch (const EInOutError& e) {
    return e.what();
  }
  return "";
}

class DurableFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("zemtar_durable_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    SimulateFullDisk(-1);
    fs::remove_all(dir_);
  }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

}  // namespace

TEST_F(DurableFileTest, ReplacesTheTargetAndLeavesNoTemporaryFile) {
  const std::string target = path("save.svs");
  Put(target, "old contents");
  // A ".tmp" left by a write that was killed earlier is simply overwritten.
  Put(target + ".tmp", "a leftover from a kill, longer than the new file");
  WriteFileDurably(target, "new", 3);
  EXPECT_EQ(Read(target), "new");
  EXPECT_FALSE(fs::exists(target + ".tmp"));
}

TEST_F(DurableFileTest, WritesLargerThanTheBufferArriveWhole) {
  const std::string target = path("big.lvl");
  std::string bytes(300000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  TDurableFile file(target);
  for (std::size_t at = 0; at < bytes.size(); at += 104) file.Write(bytes.data() + at, std::min<std::size_t>(104, bytes.size() - at));
  file.Commit();
  EXPECT_EQ(Read(target), bytes);
}

// A full disk at any point of the write, also before its first byte and
// after its last buffered one, keeps the old file and names the reason.
TEST_F(DurableFileTest, AFullDiskKeepsThePreviousFileAndSaysWhy) {
  const std::string target = path("achs.lvl");
  const std::string bytes(200000, 'n');
  for (const long long room : {0LL, 1LL, 65536LL, 199999LL}) {
    Put(target, "previous");
    SimulateFullDisk(room);
    const std::string error = ErrorOf([&] { WriteFileDurably(target, bytes.data(), bytes.size()); });
    SimulateFullDisk(-1);
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << room << ": " << error;
    EXPECT_NE(error.find(target), std::string::npos) << error;
    EXPECT_EQ(Read(target), "previous") << room;
    EXPECT_FALSE(fs::exists(target + ".tmp")) << room;
  }
  // The same disk with room enough writes the file.
  SimulateFullDisk(static_cast<long long>(bytes.size()));
  WriteFileDurably(target, bytes.data(), bytes.size());
  EXPECT_EQ(Read(target), bytes);
}

TEST_F(DurableFileTest, AWriterDroppedBeforeCommitLeavesTheTargetAlone) {
  const std::string target = path("main.lvl");
  Put(target, "star map");
  {
    TDurableFile file(target);
    file.Write("half", 4);
  }
  EXPECT_EQ(Read(target), "star map");
  EXPECT_FALSE(fs::exists(target + ".tmp"));
}

TEST_F(DurableFileTest, FailuresNameTheirRealCause) {
  // A file where a folder should be: neither the file nor the folder can be
  // made, and the reason is that, not a missing file.
  Put(dir_ / "saves", "a file, not a folder");
  EXPECT_NE(ErrorOf([&] { MakeFolders(path("saves")); }).find("Not a directory"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { MakeFolders(path("saves/deeper")); }).find("Not a directory"), std::string::npos);
  EXPECT_NE(ErrorOf([&] { WriteFileDurably(path("saves/save1.svs"), "x", 1); }).find("Not a directory"),
            std::string::npos);
  EXPECT_NE(ErrorOf([&] { WriteFileDurably(path("missing/save1.svs"), "x", 1); }).find("No such file or directory"),
            std::string::npos);
  // A folder is made with its parents, and making it again is no error.
  EXPECT_EQ(ErrorOf([&] { MakeFolders(path("a/b/")); }), "");
  EXPECT_EQ(ErrorOf([&] { MakeFolders(path("a/b")); }), "");
  EXPECT_TRUE(fs::is_directory(dir_ / "a" / "b"));
}
