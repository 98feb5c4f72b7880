#pragma once
// Kind -> upgrade class. The registry builds every upgrade through here.
#include <memory>

#include "upgradeBase.h"

using TUpgradeCreator = std::unique_ptr<TUpgradeBase> (*)();

// A new instance of the class of `kind`, or nullptr when the kind has no
// class (yet).
std::unique_ptr<TUpgradeBase> MakeUpgrade(int kind);
// The name of the class that `kind` stands for ("" when the kind has none),
// whether or not that class is built into the game yet.
const char* UpgradeClassName(int kind);
