#pragma once

#include <thread>

namespace orlavo {

// Does on a thread of its own, while the main window is being built, what would otherwise
// hold up the window's first paint:
// - loads the image plug-in of icon files, which the visual style read at start needs
//   (and only that one: the style's other pictures are formats the toolkit reads itself).
// - starts the shared thread pool's threads. The toolkit splits large fills (the
//   editor's scroll bar, tall gradients) across that pool and waits for them: the first
//   paint would otherwise create every thread in the middle of painting.
// The thread is joined when the object goes, before the application object.
class ToolkitWarmUp {
public:
  ToolkitWarmUp();
  ~ToolkitWarmUp();
  ToolkitWarmUp(const ToolkitWarmUp &) = delete;
  ToolkitWarmUp &operator=(const ToolkitWarmUp &) = delete;

  // Starts every thread the shared pool may use; each holds its thread only until all
  // have started, and never for long, so work queued meanwhile is not held up.
  static void startPoolThreads();

private:
  std::thread m_thread;
};

} // namespace orlavo
