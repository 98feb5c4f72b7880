// Compiled against the world layer's include root: the layers below the
// world are visible to it.
#include "common/DConstants.h"
#include "text/DInformer.h"
#include "world/flyers.h"

int main() { return 0; }
