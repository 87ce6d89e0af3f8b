#include "platform/DeviceAudioModule.h"

#include "platform/ModuleLibrary.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace orlavo {

namespace {

using AvailableFn = bool (*)();
using CreateFn = AudioOutput *(*)(int);
using PrepareFn = void (*)(int);

// The module, loaded once; a preloading thread and the first use share it.
class Module {
public:
  static Module &instance() {
    static Module module;
    return module;
  }

  ~Module() {
    // A preload still running at exit finishes before the libraries it loads are torn down.
    if (m_preloader.joinable())
      m_preloader.join();
  }

  void preloadInBackground() {
    std::lock_guard lock(m_threadMutex);
    if (m_preloader.joinable() || m_loaded)
      return;
    m_preloader = std::thread([this] {
      load();
      prepareAsWished();
    });
  }

  // What a run that speaks at once wants ready before it speaks: the connection to the
  // server, and a stream at the player's rate once the player says it.
  void prepareInBackground() {
    m_speaksAtOnce = true;
    preloadInBackground();
    if (m_loaded)
      prepareAsWished();
  }

  void openAhead(int sampleRate) {
    // The first player's rate: the one that speaks first.
    if (!m_speaksAtOnce || m_aheadAsked.exchange(true))
      return;
    m_aheadRate = sampleRate;
    // Still loading: the preload does it when it has loaded.
    if (m_loaded)
      prepareAsWished();
  }

  void load() {
    std::lock_guard lock(m_mutex);
    if (m_tried)
      return;
    m_tried = true;
    const auto entries = modules::load(
        QString::fromLatin1(modules::kAudioDevice), "ORLAVO_AUDIO_MODULE",
        {"orlavo_audio_device_available", "orlavo_audio_device_create", "orlavo_audio_device_prepare"});
    if (!entries) {
      // The player tells the user that no device was found; this says why.
      qWarning("orlavo: %s", qUtf8Printable(entries.errorMessage()));
      return;
    }
    m_available = reinterpret_cast<AvailableFn>(entries.value().at(0));
    m_create = reinterpret_cast<CreateFn>(entries.value().at(1));
    m_prepare = reinterpret_cast<PrepareFn>(entries.value().at(2));
    m_loaded = true;
  }

  bool available() {
    load();
    return m_available && m_available();
  }

  // Does not wait for the sound server: an output on a system without a device fails to
  // start, and says so through failed().
  std::unique_ptr<AudioOutput> create(int sampleRate) {
    load();
    if (!m_create)
      return nullptr;
    return std::unique_ptr<AudioOutput>(m_create(sampleRate));
  }

private:
  Module() = default;

  void prepareAsWished() {
    if (!m_speaksAtOnce || !m_loaded)
      return;
    // Neither step waits for the server: each is posted to the module's device thread.
    std::lock_guard lock(m_prepareMutex);
    if (!m_connectionAsked) {
      m_connectionAsked = true;
      m_prepare(0);
    }
    if (const int rate = m_aheadRate.exchange(0); rate > 0)
      m_prepare(rate);
  }

  std::mutex m_mutex;
  bool m_tried = false;
  AvailableFn m_available = nullptr;
  CreateFn m_create = nullptr;
  PrepareFn m_prepare = nullptr;
  // Set once the entry points are there.
  std::atomic<bool> m_loaded{false};
  std::atomic<bool> m_speaksAtOnce{false};
  std::atomic<int> m_aheadRate{0};
  std::atomic<bool> m_aheadAsked{false};
  std::mutex m_prepareMutex;
  bool m_connectionAsked = false;
  std::mutex m_threadMutex;
  std::thread m_preloader;
};

} // namespace

void DeviceAudioModule::preload() {
  Module::instance().preloadInBackground();
}

void DeviceAudioModule::prepare() {
  Module::instance().prepareInBackground();
}

void DeviceAudioModule::openAhead(int sampleRate) {
  Module::instance().openAhead(sampleRate);
}

bool DeviceAudioModule::deviceAvailable() {
  return Module::instance().available();
}

std::unique_ptr<AudioOutput> DeviceAudioModule::create(int sampleRate) {
  return Module::instance().create(sampleRate);
}

} // namespace orlavo
