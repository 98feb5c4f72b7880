// The common base of every upgrade: defaults, the record write and read, and
// the helper that sends a planet's idle ships for a fresh planet bonus.
#include "upgradeBase.h"

#include <cstddef>

#include "common/DConstants.h"
#include "platform/runtime/Utf8.h"
#include "text/DInformer.h"
#include "upgradeCatalogue.h"
#include "world/flyers.h"
#include "world/planets.h"

namespace {
// Byte offsets of the upgrade record.
constexpr int kOffKind = 8;
constexpr int kOffFlyer = 12;
constexpr int kOffPlanet = 16;
constexpr int kOffVisible = 20;
constexpr int kOffActive = 21;
constexpr int kOffUpgradeKind = 24;
constexpr int kOffDelay = 28;
constexpr int kOffStage = 32;
constexpr int kOffCounter = 36;
constexpr int kOffFinished = 40;
constexpr int kOffRequest = 44;
constexpr int kOffParam = 48;
constexpr int kOffParam2 = 52;
constexpr int kOffShortName = 60;
// Bytes the record has room for after the short name's length byte.
constexpr int kShortNameBytes = kRecSize - kOffShortName - 1;

// The short name as stored: at most 16 characters, and never a character
// cut in half by the end of the record.
std::string StoredShortName(const std::string& name) {
  std::string s = Utf8Left(name, TUpgradeBase::kShortNameChars);
  if (s.size() > static_cast<std::size_t>(kShortNameBytes)) {
    std::size_t cut = static_cast<std::size_t>(kShortNameBytes);
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0u) == 0x80u) --cut;
    s.resize(cut);
  }
  return s;
}
}  // namespace

TUpgradeBase::TUpgradeBase() : serial(NextUpgradeSerial()) {}

void TUpgradeBase::Act(TFlyers&, TPlanets&) {}
void TUpgradeBase::Finish(TFlyers&, TPlanets&) {}

void TUpgradeBase::SaveTo(TDFileRec& rec) const {
  rec.Clear();
  rec.SetByte(kOffKind, kRecKind);
  rec.SetInt(kOffFlyer, flyerIndex);
  rec.SetInt(kOffPlanet, planetIndex);
  rec.SetByte(kOffVisible, visible);
  rec.SetByte(kOffActive, active);
  rec.SetInt(kOffUpgradeKind, kind);
  rec.SetInt(kOffDelay, delay);
  rec.SetInt(kOffStage, stage);
  rec.SetInt(kOffCounter, counter);
  rec.SetByte(kOffFinished, finished);
  rec.SetInt(kOffRequest, request);
  rec.SetInt(kOffParam, param);
  rec.SetInt(kOffParam2, param2);
  rec.SetShortString(kOffShortName, StoredShortName(shortName), kShortNameBytes);
}

void TUpgradeBase::LoadFrom(const TDFileRec& rec) {
  if (rec.Kind() != kRecKind && informer) informer->AddInfo("loadError Upgrades");
  flyerIndex = rec.GetInt(kOffFlyer);
  planetIndex = rec.GetInt(kOffPlanet);
  // A file may name a ship or planet that cannot exist; such an upgrade is
  // kept detached rather than left to index past the slot arrays.
  if (flyerIndex != -1 && !HasShip()) flyerIndex = -1;
  if (planetIndex != -1 && !HasPlanet()) planetIndex = -1;
  visible = rec.GetByte(kOffVisible);
  active = rec.GetByte(kOffActive);
  kind = rec.GetInt(kOffUpgradeKind);
  delay = rec.GetInt(kOffDelay);
  stage = rec.GetInt(kOffStage);
  counter = rec.GetInt(kOffCounter);
  finished = rec.GetByte(kOffFinished);
  request = rec.GetInt(kOffRequest);
  param = rec.GetInt(kOffParam);
  param2 = rec.GetInt(kOffParam2);
  shortName = Utf8Left(rec.GetShortString(kOffShortName, kShortNameBytes), kShortNameChars);
  serial = NextUpgradeSerial();
  Restore();
}

void TUpgradeBase::Restore() {}
void TUpgradeBase::Reset() {}
std::int32_t TUpgradeBase::GetValue(std::int32_t) { return -1; }
void TUpgradeBase::SetValue(std::int32_t, std::int32_t) {}

void TUpgradeBase::ReleaseOrbitingShips(int planet, TFlyers& ships) {
  if (planet == -1) return;
  // Only the ships listed at the planet can be orbiting it.
  for (const int i : ships.roster.At(planet, ships)) {
    TFlyer& ship = ships[i];
    if (ship.event == 1 && ship.planet == planet) ship.event = 7;
  }
}

bool TUpgradeBase::HasShip() const { return TFlyers::ValidIndex(flyerIndex); }
bool TUpgradeBase::HasPlanet() const { return TPlanets::ValidIndex(planetIndex); }
