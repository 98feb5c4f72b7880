/*
 * Lays the shown card out afresh from the form's back buffer, screen size and card scale, then
 * sends move, press and release to the matching button's middle.
 */
#pragma once
// A click on a button of the card the window shows, found by its caption.
#include <gtest/gtest.h>

#include <string>

#include "common/sharedState.h"
#include "shell/card.h"
#include "shell/window1.h"

inline void ClickCardButton(TForm1& form, const std::string& caption) {
  TCard card;
  if (!form.CardShown(card)) {
    // Non-fatal: the calling test runs on after this return.
    ADD_FAILURE() << "no card is shown";
    return;
  }
  const TCardLayout l = LayOutCard(card, form.backBuffer->Canvas(), screenWidth, screenHeight, form.CardScale());
  for (std::size_t i = 0; i < card.buttons.size(); ++i)
    if (card.buttons[i].caption == caption) {
      // Integer midpoint: edges 100 and 161 give 130.
      const int x = (l.buttons[i].left + l.buttons[i].right) / 2, y = (l.buttons[i].top + l.buttons[i].bottom) / 2;
      form.pb1MouseMove(0, x, y);
      form.pb1MouseDown(mbLeft, 0, x, y);
      form.pb1MouseUp(mbLeft, 0, x, y);
      // With duplicate captions only the first is clicked.
      return;
    }
  ADD_FAILURE() << "no button " << caption;
}
