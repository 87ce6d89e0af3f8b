#pragma once

#include <thread>

namespace orlavo {

// Loads the toolkit's image-format plug-ins on a thread of its own while the main window
// is being built. The first picture the toolkit reads by its file's name (the menu bar's
// own icon, as it is made) loads every plug-in to ask it about the format, on the main
// thread; loaded here first, they are only asked. The thread is joined when the object
// goes, before the application object.
class ImagePluginWarmUp {
public:
  ImagePluginWarmUp();
  ~ImagePluginWarmUp();
  ImagePluginWarmUp(const ImagePluginWarmUp &) = delete;
  ImagePluginWarmUp &operator=(const ImagePluginWarmUp &) = delete;

private:
  std::thread m_thread;
};

} // namespace orlavo
