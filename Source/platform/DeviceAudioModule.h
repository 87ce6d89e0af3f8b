#pragma once

#include "platform/AudioOutput.h"

#include <memory>

namespace orlavo {

// The sound device's output lives in a module of its own, loaded when it is first needed:
// the libraries behind it (Qt Multimedia, the sound server's client, the codecs it pulls
// in) take a large part of start-up to load, and a program that has not spoken yet need
// not pay for them.
class DeviceAudioModule {
public:
  // Starts loading the module on a thread of its own, so the first word does not wait for
  // it. Does nothing when it is loaded or loading already.
  static void preload();
  // False when the module cannot be loaded or the system has no output device.
  static bool deviceAvailable();
  // An output on the default device; nullptr when there is none.
  static std::unique_ptr<AudioOutput> create(int sampleRate);
};

} // namespace orlavo
