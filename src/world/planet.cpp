/*
 * Gives one planet slot its starting values and moves it to and from a record with fixed byte
 * offsets. WriteTo and ReadFrom must agree on every offset. Position is not set by Reset, so
 * whoever resets a slot places it afterwards. Caption, decor angles and the two ship counts are
 * not in the record, and ReadFrom leaves them as they were.
 */
#include "planet.h"

#include "common/DConstants.h"
#include "common/fileRanges.h"
#include "common/sharedState.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"

// -1 lies outside the 0 to 359 that Reset draws.
TPlanet::TPlanet() { decorAngles.fill(-1); }

void TPlanet::Reset(int slot) {
  capturable = 1;
  exists = 1;
  speed = 1.0f;
  shipShield = 100.0f;
  shipLife = 100.0f;
  visited = 0;
  // Gives 1 to 15; one time in seven 0 to 5 is added, so the most is 20.
  shipPower = static_cast<float>(rnd(15) + 1);
  if (rnd(7) == 5) shipPower += static_cast<float>(rnd(6));
  for (int& a : decorAngles) a = rnd(360);
  side = 2;
  defenders = 0;
  attackers = 0;
  caption.clear();
  index = slot;
}

void TPlanet::WriteTo(TDFileRec& rec) const {
  rec.Clear();
  rec.SetByte(8, 2);
  rec.SetByte(12, capturable);
  rec.SetByte(13, exists);
  rec.SetFloat(16, shipShield);
  rec.SetFloat(20, shipPower);
  rec.SetFloat(24, speed);
  rec.SetFloat(28, posX);
  rec.SetFloat(32, posY);
  rec.SetInt(36, side);
  rec.SetByte(40, visited);
  rec.SetInt(44, index);
}

void TPlanet::ReadFrom(const TDFileRec& rec) {
  // A record of another kind is reported, but its values are still read.
  if (rec.Kind() != 2 && informer) informer->AddInfo("loadError Planets");
  // Every value is brought into the range the battle and the drawing
  // compute with (common/fileRanges.h).
  capturable = rec.GetFlag(12);
  exists = rec.GetFlag(13);
  shipShield = rec.GetFloatIn(16, 0.0f, fileRange::kStrength, 100.0f);
  shipPower = rec.GetFloatIn(20, 0.0f, fileRange::kStrength, 0.0f);
  speed = rec.GetFloatIn(24, 0.0f, fileRange::kPlanetSpeed, 1.0f);
  posX = rec.GetFloatIn(28, -fileRange::kCoordinate, fileRange::kCoordinate, 0.0f);
  posY = rec.GetFloatIn(32, -fileRange::kCoordinate, fileRange::kCoordinate, 0.0f);
  // A side outside the battle's sides makes the planet neutral.
  side = rec.GetInt(36);
  if (!ValidSide(side)) side = 0;
  visited = rec.GetFlag(40);
  index = rec.GetInt(44);
  // Not stored in the record, so loading puts it back to the starting value.
  shipLife = 100.0f;
}
