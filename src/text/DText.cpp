// Minimal text list: replaced by the full implementation.
#include "DText.h"

TDText* screenText = nullptr;

TDText::TDText(int left_, int top_, int capacity_, int lineHeight_, bool centred_, const std::string& fontName_)
    : capacity(capacity_), lineHeight(lineHeight_), centred(centred_), left(left_), top(top_), fontName(fontName_) {
  lines.resize(static_cast<size_t>(capacity));
}
void TDText::Add(const std::string&, TColor, int) {}
void TDText::AddLong(const std::string&) {}
void TDText::Draw(TCanvas&) {}
