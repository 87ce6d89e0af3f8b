#include "platform/DeviceAudioModule.h"

#include "platform/ModuleLibrary.h"

#include <mutex>
#include <thread>

namespace orlavo {

namespace {

using AvailableFn = bool (*)();
using CreateFn = AudioOutput *(*)(int);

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
    if (m_preloader.joinable() || loadedOrTried())
      return;
    m_preloader = std::thread([this] { load(); });
  }

  void load() {
    std::lock_guard lock(m_mutex);
    if (m_tried)
      return;
    m_tried = true;
    const auto entries = modules::load(QString::fromLatin1(modules::kAudioDevice), "ORLAVO_AUDIO_MODULE",
                                       {"orlavo_audio_device_available", "orlavo_audio_device_create"});
    if (!entries) {
      // The player tells the user that no device was found; this says why.
      qWarning("orlavo: %s", qUtf8Printable(entries.errorMessage()));
      return;
    }
    m_available = reinterpret_cast<AvailableFn>(entries.value().at(0));
    m_create = reinterpret_cast<CreateFn>(entries.value().at(1));
  }

  bool available() {
    load();
    return m_available && m_available();
  }

  std::unique_ptr<AudioOutput> create(int sampleRate) {
    if (!available())
      return nullptr;
    return std::unique_ptr<AudioOutput>(m_create(sampleRate));
  }

private:
  Module() = default;

  bool loadedOrTried() {
    std::lock_guard lock(m_mutex);
    return m_tried;
  }

  std::mutex m_mutex;
  bool m_tried = false;
  AvailableFn m_available = nullptr;
  CreateFn m_create = nullptr;
  std::mutex m_threadMutex;
  std::thread m_preloader;
};

} // namespace

void DeviceAudioModule::preload() {
  Module::instance().preloadInBackground();
}

bool DeviceAudioModule::deviceAvailable() {
  return Module::instance().available();
}

std::unique_ptr<AudioOutput> DeviceAudioModule::create(int sampleRate) {
  return Module::instance().create(sampleRate);
}

} // namespace orlavo
