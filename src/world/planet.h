#pragma once
// One planet slot of the battle field: owner, position, the values it lends
// to its owner's ships, its jump attribute and the live counts of ships
// around it.
#include <array>
#include <cstdint>
#include <string>

struct TDFileRec;

class TPlanet {
 public:
  TPlanet();

  std::uint8_t capturable = 1;
  float shipLife = 100.0f;
  float shipPower = 0.0f;
  float speed = 1.0f;
  float posX = 0.0f, posY = 0.0f;
  std::string caption;
  int side = 2;
  int defenders = 0;
  int attackers = 0;
  std::array<int, 5> decorAngles{};
  std::uint8_t visited = 0;
  std::uint8_t exists = 1;
  float shipShield = 100.0f;
  int index = 0;

  void Reset(int slot);
  void WriteTo(TDFileRec& rec) const;
  void ReadFrom(const TDFileRec& rec);
};
