#include "platform/sdl/SdlApp.h"

int main() { return RunSdlApp(); }
