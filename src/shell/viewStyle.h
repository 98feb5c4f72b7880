#pragma once
// What each of the two views shows and offers. The developer view is the
// level designer's screen, kept exactly as it has always been; the player
// view is the screen made for playing. Every place where the two differ asks
// this table, so a presentation choice is made here and nowhere else.
#include "common/gameSettings.h"

struct TViewStyle {
  // Planets as discs filled in their owner's colour, sized by what they
  // produce, with the count of ships standing there.
  bool planetDiscs;
  // The information panel shows what the player acts on (the messages the
  // routing table lets through and the running battle's goals in plain
  // words); otherwise every message and every goal line, as posted.
  bool playerPanel;
  // The end of a battle opens the result card; otherwise the victory
  // notices and the timed return to the star map.
  bool resultCard;
  // The HUD (panel, menus, clock, card, help) grows with the window.
  bool scaledHud;
  // Menus are laid on an opaque box at full strength; otherwise blended
  // onto the frame, the field showing through.
  bool opaqueMenus;
  // Sends of a part of a planet's ships and from several planets at once;
  // the right drag that sends every ship of any side is not offered.
  bool fleetOrders;
  // A key pauses and resumes without opening the menu.
  bool quietPause;
  // The window opens at about two thirds of the desktop, and its size and
  // place are kept in the settings.
  bool keptWindow;
  // Choosing this view switches the diagnostics and the designer's keys on
  // (developer) or off (player); the options can still change each.
  bool diagnosticsOnChoice;
  // The game explains itself to a newcomer: the star map numbers its levels
  // and its tooltips speak plain words (which levels open a closed one), an
  // arc with nothing to buy says why, and the first levels' hints are
  // shown (the developer view shows hints only when asked).
  bool explains;
  // A tooltip is kept inside its menu, its lines cut where the menu is
  // narrower than they are (the texts of every language fit); otherwise
  // it stands where its item puts it.
  bool hintsInside;
  // The upgrade arc's tooltip and its empty note stand in an opaque box
  // beside the arc, over the rest of the battle, and an empty slot has
  // none; otherwise they are laid on the frame with the arc, where the menu
  // puts them.
  bool arcTipBoxes;
  // The camera's scale follows the window's size at once; otherwise it is
  // worked out at the next zoom, which then jumps.
  bool scaleFollowsWindow;
};

inline const TViewStyle& ViewStyle(TGameView view) {
  static constexpr TViewStyle kDeveloper{false, false, false, false, false, false, false, false, true, false, false, false, false};
  static constexpr TViewStyle kPlayer{true, true, true, true, true, true, true, true, false, true, true, true, true};
  return view == TGameView::Player ? kPlayer : kDeveloper;
}
