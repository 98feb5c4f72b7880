#pragma once
// Input/output failures. The record-file primitives throw EInOutError; the
// window's event and timer handlers catch it at their boundary and show the
// message through ShowErrorMessage, so the operation under way stops and the
// game goes on.
#include <functional>
#include <stdexcept>
#include <string>

class EInOutError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Shows an error to the user: a message box in the window, standard error
// when headless. The window host installs its sink at start-up.
void ShowErrorMessage(const std::string& text);
void SetErrorSink(std::function<void(const std::string&)> sink);
