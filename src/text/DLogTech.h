#pragma once
// The plain text log of one run of the game: "logs/log_YYYY_MM_DD_hh_mm_ss_tmp.txt"
// named after the local start time, one CRLF-terminated line per WriteLine.
// Input/output failures are shown once through the ordinary error reporting
// and never stop the game; after a failure the log stays silent.
#include <cstdio>
#include <string>

#include "platform/runtime/Clock.h"

class TLogFile {
 public:
  // Creates "logs/" under `baseDir` (the working directory when empty) when
  // it is missing, and creates (or empties) this run's file, named after the
  // clock's present local time.
  explicit TLogFile(const std::string& baseDir = "");
  ~TLogFile();
  TLogFile(const TLogFile&) = delete;
  TLogFile& operator=(const TLogFile&) = delete;

  // Appends the text and a carriage return and line feed.
  void WriteLine(const std::string& text);
  bool IsOpen() const { return file_ != nullptr; }

  // "logs/log_" + year + "_" + month + "_" + day + "_" + hour + "_" + minute
  // + "_" + second + "_tmp.txt", all but the year with two digits.
  static std::string MakeFileName(TDateTime when);

  std::string fileName;

 private:
  void Fail(const std::string& what);
  std::FILE* file_ = nullptr;
};

// The run's log, created at start-up.
extern TLogFile* logFile;
