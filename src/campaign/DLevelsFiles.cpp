// The level controller's file procedures: save files, level files and the
// star map.
#include "DLevels.h"

// PLACEHOLDER until the file procedures land (this session).
void TDLevels::SaveGame(const std::string&) {}
void TDLevels::LoadGame(const std::string&, int) {}
void TDLevels::SaveLevelFile() {}
void TDLevels::LoadLevelFile(int) {}
void TDLevels::SaveStarMap() {}
void TDLevels::LoadStarMap() {}
