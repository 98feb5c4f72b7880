/*
 * Keeps the installed audio library in one pointer, so calls through AudioBackend() reach a silent
 * default while none is installed.
 */
#include "AudioBackend.h"

int audioState = 0;

namespace {
TAudioBackend& SilentBackend() {
  static TAudioBackend silent;
  return silent;
}
TAudioBackend* installed = nullptr;
}  // namespace

void SetAudioBackend(TAudioBackend* backend) { installed = backend; }

TAudioBackend& AudioBackend() { return installed ? *installed : SilentBackend(); }

void OpenAudioDevice() { audioState = AudioBackend().Init() ? 1 : -1; }
