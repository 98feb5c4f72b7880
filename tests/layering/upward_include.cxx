// Compiled against the world layer's include root: the upgrade registry sits
// above the world, so this include must not be found.
#include "upgrades/upgradesAll.h"

int main() { return 0; }
