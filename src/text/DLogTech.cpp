/*
 * Appends flushed lines to one timestamped file, with file_ as the state that tells whether
 * logging still works. The constructor makes the folder and then the file. A failure there or in
 * WriteLine goes to Fail, which reports it and leaves file_ null, so later WriteLine calls return
 * at once.
 */
#include "DLogTech.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/runtime/Errors.h"

TLogFile* logFile = nullptr;

namespace {
std::string TwoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}
}  // namespace

std::string TLogFile::MakeFileName(TDateTime when) {
  const TDateParts p = DecodeDateTime(when);
  return "logs/log_" + std::to_string(p.year) + "_" + TwoDigits(p.month) + "_" + TwoDigits(p.day) + "_" +
         TwoDigits(p.hour) + "_" + TwoDigits(p.minute) + "_" + TwoDigits(p.second) + "_tmp.txt";
}

TLogFile::TLogFile(const std::string& baseDir) {
  namespace fs = std::filesystem;
  const fs::path base = baseDir.empty() ? fs::path() : fs::path(baseDir);
  fileName = (base / MakeFileName(Now())).string();
  std::error_code ec;
  const fs::path dir = base / "logs";
  // A missing folder may leave an error in ec; create_directories sets ec afresh, so the test
  // after it sees that call's own result.
  if (!fs::is_directory(dir, ec)) {
    fs::create_directories(dir, ec);
    if (ec) {
      Fail("cannot create the folder " + dir.string() + ": " + ec.message());
      return;
    }
  }
  file_ = std::fopen(fileName.c_str(), "wb");
  if (!file_) Fail("cannot create " + fileName + ": " + std::strerror(errno));
}

TLogFile::~TLogFile() {
  if (file_ && std::fclose(file_) != 0) ShowErrorMessage("I/O error: cannot close " + fileName);
  file_ = nullptr;
}

void TLogFile::WriteLine(const std::string& text) {
  if (!file_) return;
  const std::string line = text + "\r\n";
  // Flushed line by line, so that the log is complete if the game stops.
  if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fflush(file_) != 0)
    Fail("cannot write " + fileName + ": " + std::strerror(errno));
}

void TLogFile::Fail(const std::string& what) {
  ShowErrorMessage("I/O error: " + what);
  if (file_) std::fclose(file_);
  // Null after closing keeps the destructor from closing the stream twice.
  file_ = nullptr;
}
