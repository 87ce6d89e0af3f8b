#pragma once

#include "styles/StyleLayout.h"
#include "styles/StyleValues.h"

#include <QHash>
#include <QImage>
#include <QPalette>
#include <QString>

#include <array>
#include <future>
#include <optional>

namespace orlavo {

// A button's three pictures: at rest, under the pointer, held down.
struct ButtonPictures {
  QImage normal, hot, pressed;
};

// The pictures a style gives the program. A picture a style does not provide keeps
// what the style before it gave (or stays empty when none did).
struct StylePictures {
  QHash<QString, ButtonPictures> buttons;           // by button name
  QHash<QString, QImage> single;                    // by PictureCut::target
  std::array<QImage, kMenuImageCount> menuImages{}; // transparent where the style's transparent colour was
  bool hasMenuImages = false;
  QImage menuCheckN, menuCheckO; // check marks of an item that is not / is selected
  QImage voiceInfo;
};

struct LoadedStyle {
  QString name;
  QString folder; // with a trailing "/"
  StyleValues values = StyleValues::defaults();
  StylePictures pictures;
};

// What loading a style folder gave: the style (as far as it got) and, when a file could
// not be read, why.
struct StyleLoadOutcome {
  LoadedStyle style;
  QString error;
};

// Reads a style folder: style.ini into the values, then every picture file that exists,
// in the loader's order. previous gives the pictures of files the folder lacks.
StyleLoadOutcome loadStylePackage(const QString &name, const QString &folder, const StylePictures &previous,
                                  const QPalette &palette);

// A style folder read ahead on another thread, for a load that will ask for it: the
// start-up style is read while the window is being built. Only images are made there; the
// pixmaps are made on the main thread when the style is applied.
class StylePackagePrefetch {
public:
  StylePackagePrefetch() = default;
  StylePackagePrefetch(const StylePackagePrefetch &) = delete;
  StylePackagePrefetch &operator=(const StylePackagePrefetch &) = delete;
  // Waits for a read still running.
  ~StylePackagePrefetch();

  // Starts loadStylePackage with these arguments; a read started before is dropped.
  void start(const QString &name, const QString &folder, const StylePictures &previous,
             const QPalette &palette);
  // What the read started gave when it was started with this name, folder and palette
  // (the caller keeps the previous pictures unchanged until then); nothing otherwise, and
  // the caller reads the folder itself. Either way the read is used up.
  std::optional<StyleLoadOutcome> take(const QString &name, const QString &folder, const QPalette &palette);
  bool pending() const { return m_result.valid(); }

private:
  QString m_name, m_folder;
  QPalette m_palette;
  std::future<StyleLoadOutcome> m_result;
};

// The image of an icon file at the wanted size when it holds one, else its first image.
QImage readIconImage(const QString &fileName, int preferredSize);

} // namespace orlavo
