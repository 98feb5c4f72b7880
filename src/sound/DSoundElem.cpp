#include "DSoundElem.h"

#include "platform/runtime/GameFolders.h"

void TDSoundElem::Play() {
  if (!prepared) {
    prepared = 1;
    minGap = 2;
  }
  const TDateTime now = Now();
  const long long elapsed = SecondsBetween(lastStarted, now);
  if (minGap >= elapsed) return;
  if (audioState == 1) {
    TAudioBackend& audio = AudioBackend();
    audio.StreamFree(stream);
    // A missing or unreadable file gives a stream of 0, which plays nothing.
    stream = audio.StreamCreateFile(ShippedFile(fileName));
    audio.Start();
    audio.ChannelPlay(stream);
  }
  lastStarted = now;
}
