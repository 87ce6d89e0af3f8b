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
  // Preloads the module, and then connects to the sound server on the module's own thread,
  // for a run that speaks as soon as its window is there. Only then: a program that has
  // not spoken leaves the server alone.
  static void prepare();
  // After prepare(): opens a stream at the player's rate ahead of its first word.
  static void openAhead(int sampleRate);
  // False when the module cannot be loaded or the system has no output device.
  static bool deviceAvailable();
  // An output on the default device, made without waiting for the sound server: when the
  // system has none, the output fails to start. nullptr when the module cannot be loaded.
  static std::unique_ptr<AudioOutput> create(int sampleRate);
};

} // namespace orlavo
