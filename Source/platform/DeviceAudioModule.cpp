#include "platform/DeviceAudioModule.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>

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
    QStringList errors;
    for (const QString &path : DeviceAudioModule::searchPaths()) {
      if (!QFileInfo::exists(path))
        continue;
      QLibrary library(path);
      if (!library.load()) {
        errors.append(library.errorString());
        continue;
      }
      m_available = reinterpret_cast<AvailableFn>(library.resolve("orlavo_audio_device_available"));
      m_create = reinterpret_cast<CreateFn>(library.resolve("orlavo_audio_device_create"));
      if (m_available && m_create)
        return;
      errors.append(library.errorString());
      m_available = nullptr;
      m_create = nullptr;
    }
    // The player tells the user that no device was found; this says why.
    qWarning(
        "orlavo: the audio device module could not be loaded: %s",
        qUtf8Printable(errors.isEmpty() ? QStringLiteral("not found") : errors.join(QStringLiteral("; "))));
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

QStringList DeviceAudioModule::searchPaths() {
  const QString name = QStringLiteral(ORLAVO_AUDIO_MODULE_NAME);
  QStringList paths;
  const QString chosen = qEnvironmentVariable("ORLAVO_AUDIO_MODULE");
  if (!chosen.isEmpty())
    paths.append(chosen);
  if (QCoreApplication::instance()) {
    const QDir program(QCoreApplication::applicationDirPath());
    paths.append(program.filePath(name));
    paths.append(QDir::cleanPath(program.filePath(QStringLiteral(ORLAVO_AUDIO_MODULE_INSTALLED))));
  }
  // The build tree's copy, for the tests and benchmarks that run from their own folders.
  paths.append(QStringLiteral(ORLAVO_AUDIO_MODULE_BUILT));
  return paths;
}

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
