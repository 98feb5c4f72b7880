/*
 * Finds or creates one element per file name by linear search; Play goes through Ensure, so the
 * first request for a name also makes its element.
 */
#include "DSoundArray.h"

#include <memory>

TDSoundArray* soundList = nullptr;

void EnsureSoundList() {
  if (!soundList) soundList = new TDSoundArray();
}

int TDSoundArray::IndexOf(const std::string& fileName) const {
  for (int i = 0; i <= HighIndex(); ++i) {
    const TDSoundElem* elem = Get(i);
    // Empty slots give null here.
    if (elem && elem->fileName == fileName) return i;
  }
  return -1;
}

int TDSoundArray::Ensure(const std::string& fileName) {
  const int slot = IndexOf(fileName);
  if (slot >= 0) return slot;
  return Add(std::make_unique<TDSoundElem>(fileName));
}

void TDSoundArray::Play(const std::string& fileName) {
  if (TDSoundElem* elem = Get(Ensure(fileName))) elem->Play();
}
