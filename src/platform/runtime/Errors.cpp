/*
 * Passes an error text to the one installed callback, or writes it to standard error for as long
 * as none is set.
 */
#include "Errors.h"

#include <cstdio>

namespace {
std::function<void(const std::string&)>& Sink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}
}  // namespace

void ShowErrorMessage(const std::string& text) {
  if (Sink()) {
    Sink()(text);
    return;
  }
  std::fprintf(stderr, "Zemtar: %s\n", text.c_str());
}

void SetErrorSink(std::function<void(const std::string&)> sink) { Sink() = std::move(sink); }
