/*
 * Sets up a real field with a fixed random seed, strips it, and swaps the global log for a private
 * one until TearDown puts the old one back. The helpers write planet and ship fields directly, so
 * the live counts do not follow them: a test calls the field's RecountPlanets before it uses code
 * that depends on `defenders`. The counting and log helpers then read the outcome from the ships,
 * the messages and the log file.
 */
#pragma once
// A battle field emptied for hand-built scenes: every planet slot out of
// use and every ship slot free; helpers place planets and idle ships, and
// the opponent's purchase log goes to a file of its own that the tests read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ai/DArtInt.h"
#include "battle/field.h"
#include "platform/runtime/Random.h"
#include "text/DInformer.h"
#include "text/DLogTech.h"
#include "upgrades/upgradeCatalogue.h"

class AiFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come first, as the lines below use the global informer.
    EnsureInformer();
    FillUpgradeCatalogue();
    informer->playerSide = 1;
    // A fixed seed makes the field and the opponent's choices repeat from run to run.
    SetRandomSeed(7);
    field = std::make_unique<TField>(1);
    for (int i = 0; i < kPlanetCount; ++i) {
      TPlanet& p = planets()[i];
      p.exists = 0;
      p.side = 0;
      p.defenders = p.attackers = 0;
    }
    field->flyers->ClearAll();
    // The informer outlives a single test, so texts left by an earlier one would satisfy
    // HasMessage.
    for (auto& m : informer->messages) m.text.clear();
    // Room for every message of a battle start.
    savedMessages_ = informer->messages.size();
    informer->messages.resize(2000);
    // The test's name is part of the path, which keeps differently named tests out of each other's
    // logs.
    logDir_ = std::filesystem::temp_directory_path() /
              ("zemtar_ai_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Lines left from an earlier run would upset the line counts.
    std::filesystem::remove_all(logDir_);
    savedLog_ = logFile;
    log_ = std::make_unique<TLogFile>(logDir_.string());
    logFile = log_.get();
  }
  void TearDown() override {
    // The global pointer is put back before the log it points at is destroyed, and the directory
    // is removed last.
    logFile = savedLog_;
    log_.reset();
    field.reset();
    informer->messages.resize(savedMessages_);
    std::filesystem::remove_all(logDir_);
  }

  TPlanets& planets() { return *field->planets; }

  int AddPlanetAt(int slot, float x, float y, int side) {
    TPlanet& p = planets()[slot];
    p.exists = 1;
    p.posX = x;
    p.posY = y;
    p.side = side;
    // At 100 units per unit of speed this gives a reach of 300, which the scenes' distances build
    // on.
    p.speed = 3.0f;
    return slot;
  }
  int AddPlanet(float x, float y, int side) {
    // Takes the lowest slot out of use; at least one must be left, as nothing else ends the
    // search.
    int slot = 0;
    while (planets()[slot].exists) ++slot;
    return AddPlanetAt(slot, x, y, side);
  }
  // Idle ships in orbit of a planet, with no fuel.
  std::vector<int> AddShips(int planet, int side, int n) {
    std::vector<int> made;
    for (int i = 0; i < n; ++i) {
      const int s = field->flyers->LaunchAt(planet, planets());
      EXPECT_GE(s, 0);
      TFlyer& f = (*field->flyers)[s];
      // Set after the launch, which fills in the ship's own values. The event must not be 0, or
      // the slot would count as free and the next launch would take it again.
      f.side = side;
      f.event = 1;
      f.fuel = 0;
      made.push_back(s);
    }
    return made;
  }
  int CountEvent(int event) const {
    int n = 0;
    // Each match adds 1. Asking for event 0 counts the free slots.
    for (const TFlyer& f : field->flyers->items) n += f.event == event;
    return n;
  }
  int CountSinking(int planet) const {
    int n = 0;
    for (const TFlyer& f : field->flyers->items) n += f.alive && f.planet == planet && f.motion == kMotionSink;
    return n;
  }
  int FirstShipAt(int planet) const {
    for (int i = 0; i < kFlyerCount; ++i)
      if ((*field->flyers)[i].event != 0 && (*field->flyers)[i].planet == planet) return i;
    return -1;
  }
  // Every ship back to idle in orbit (undoes orders and payments).
  void ResetShipsTo(int event) {
    for (TFlyer& f : field->flyers->items)
      if (f.event != 0) {
        // Only event and motion change; target, fuel and planet stay as the orders left them.
        // Passing 0 would free the slots.
        f.event = event;
        f.motion = kMotionOrbit;
      }
  }
  std::set<int> Picks(const TDArtInt& ai, int planet) {
    std::set<int> seen;
    // The choice varies from call to call, so many calls collect the whole set. If five picks are
    // equally likely, the chance of missing a given one is 0.8 to the power 400, below 1e-38.
    for (int i = 0; i < 400; ++i) seen.insert(ai.NearPlanet(planet));
    return seen;
  }
  static bool HasMessage(const std::string& text) {
    for (const auto& m : informer->messages)
      if (m.text == text) return true;
    return false;
  }
  std::vector<std::string> LogLines() const {
    // Binary mode keeps the carriage return on every platform, so the check below can require it
    // before it is stripped.
    std::ifstream in(log_->fileName, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
      EXPECT_FALSE(line.empty());
      EXPECT_EQ(line.back(), '\r');
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
    }
    return lines;
  }
  int LogLineCount() const { return static_cast<int>(LogLines().size()); }
  std::string LastLogLine() const {
    const auto lines = LogLines();
    // An empty log gives an empty string, as back() needs at least one line.
    return lines.empty() ? std::string() : lines.back();
  }

  std::unique_ptr<TField> field;

 private:
  std::filesystem::path logDir_;
  TLogFile* savedLog_ = nullptr;
  std::unique_ptr<TLogFile> log_;
  size_t savedMessages_ = 0;
};
