#pragma once
// Small helpers shared by the planet and ship rules.
#include <cmath>
#include <string>

#include "platform/canvas/Color.h"
#include "text/DInformer.h"
#include "world/flyer.h"

namespace upgrade_rules {

// Distance between two ships in world units, in single precision.
inline float ShipDistance(const TFlyer& a, const TFlyer& b) {
  const float dx = a.posX - b.posX;
  const float dy = a.posY - b.posY;
  return std::sqrt(dx * dx + dy * dy);
}

inline int PlayerSide() { return informer ? informer->playerSide : 1; }
// Whether the side is a player's: the player's own, or another player's in a
// battle of several players.
inline bool IsPlayerSide(int side) { return informer ? informer->IsPlayerSide(side) : side == 1; }

inline void Info(const TWords& text) {
  if (informer) informer->AddInfo(text);
}
inline void Warning(const TWords& text) {
  if (informer) informer->AddWarning(text);
}
inline void Message(const TWords& text, TColor colour, int life) {
  if (informer) informer->AddMessage(text, colour, life);
}

}  // namespace upgrade_rules
