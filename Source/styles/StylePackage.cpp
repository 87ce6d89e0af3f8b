/*
 * Reads a style folder into values and images, either directly or ahead of time on a pool thread.
 * loadStylePackage starts from the previous style's pictures and reads the check-mark icons first.
 * It then reads each picture file through PackageReader and cuts it with the layout tables, and
 * reads the voice icon last. A missing file keeps the old pictures, and an unreadable one records
 * the first error. StylePackagePrefetch runs the same function on the global thread pool and hands
 * the outcome back through a future, which take consumes once.
 */
#include "styles/StylePackage.h"

#include "base/ProfileIni.h"
#include "styles/PictureFile.h"

#include <QFileInfo>
#include <QThreadPool>

#include <memory>

namespace orlavo {

QImage readIconImage(const QString &fileName, int preferredSize) {
  const std::unique_ptr<QImageReader> reader = openPictureFile(fileName);
  QImage first;
  // A reader that reports no image count still gets one read, and a failed jump ends the scan. An
  // icon holding 32×32 and 16×16 images, asked for 16, returns the second.
  const int count = std::max(1, reader->imageCount());
  for (int i = 0; i < count; ++i) {
    if (i > 0 && !reader->jumpToImage(i))
      break;
    const QImage img = reader->read();
    if (img.isNull())
      continue;
    if (img.width() == preferredSize && img.height() == preferredSize)
      return img;
    if (first.isNull())
      first = img;
  }
  return first;
}

namespace {

QImage withTransparentColor(QImage image, const QColor &transparent) {
  // ARGB32 makes every scan line an array of QRgb, which the loop below relies on.
  image = image.convertToFormat(QImage::Format_ARGB32);
  // Alpha is forced to opaque on both sides, so only the RGB channels are compared. Matching
  // pixels that are not already fully transparent become 0.
  const QRgb key = transparent.rgb() | 0xFF000000u;
  for (int y = 0; y < image.height(); ++y) {
    auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if ((line[x] | 0xFF000000u) == key && qAlpha(line[x]) != 0)
        line[x] = 0;
  }
  return image;
}

class PackageReader {
public:
  PackageReader(StyleLoadOutcome &out) : m_out(out) {}

  // The picture file, or a null image when it does not exist; an existing file that
  // cannot be read is an error of the load.
  QImage picture(const QString &file) {
    const QString path = m_out.style.folder + file;
    if (!QFileInfo(path).isFile())
      return {};
    const std::unique_ptr<QImageReader> reader = openPictureFile(path);
    QImage image = reader->read();
    // Only the first error is kept. Later failures still return null images, and the load goes on.
    if (image.isNull() && m_out.error.isEmpty())
      m_out.error = QStringLiteral("Cannot read picture file \"%1\". %2").arg(path, reader->errorString());
    return image;
  }

  QImage icon(const QString &file, int size) {
    const QString path = m_out.style.folder + file;
    if (!QFileInfo(path).isFile())
      return {};
    QImage image = readIconImage(path, size);
    if (image.isNull() && m_out.error.isEmpty())
      m_out.error = QStringLiteral("Cannot read icon file \"%1\".").arg(path);
    return image;
  }

private:
  StyleLoadOutcome &m_out;
};

void cutButtons(const QString &file, const QImage &source, StylePictures &pictures) {
  for (const ButtonCuts &c : buttonCuts())
    if (c.file == file)
      pictures.buttons.insert(c.button, {GetSkinBitmap(source, c.normal), GetSkinBitmap(source, c.hot),
                                         GetSkinBitmap(source, c.pressed)});
  for (const PictureCut &c : pictureCuts())
    if (c.file == file)
      pictures.single.insert(c.target, GetSkinBitmap(source, c.rect));
}

} // namespace

StyleLoadOutcome loadStylePackage(const QString &name, const QString &folder, const StylePictures &previous,
                                  const QPalette &palette) {
  StyleLoadOutcome out;
  LoadedStyle &style = out.style;
  style.name = name;
  style.folder = folder.endsWith(u'/') ? folder : folder + u'/';
  style.values = StyleValues::read(TProfileIni(style.folder + QStringLiteral("style.ini")), palette);
  style.pictures = previous;
  StylePictures &pictures = style.pictures;
  PackageReader reader(out);

  // The icons are read before the picture files, and voice_info.ico after them. So an unreadable
  // check mark is the error reported, over any picture file.
  if (QImage n = reader.icon(QStringLiteral("menu_check_n.ico"), 16); !n.isNull())
    pictures.menuCheckN = n;
  if (QImage o = reader.icon(QStringLiteral("menu_check_o.ico"), 16); !o.isNull())
    pictures.menuCheckO = o;
  for (const QString &file : pictureFiles()) {
    const QImage source = reader.picture(file);
    if (source.isNull())
      continue;
    if (file == QLatin1String("menu_images.bmp")) {
      for (int n = 0; n < kMenuImageCount; ++n) {
        const QPoint at = menuImageOrigin(n);
        // Each 16×16 piece at its origin loses the transparent colour given by the style's menu
        // values.
        pictures.menuImages[size_t(n)] = withTransparentColor(
            GetSkinBitmap(source, at.x(), at.y(), at.x() + kMenuImageSize, at.y() + kMenuImageSize),
            style.values.menu.ImgTransparentColor);
      }
      pictures.hasMenuImages = true;
      continue;
    }
    cutButtons(file, source, pictures);
  }
  if (QImage v = reader.icon(QStringLiteral("voice_info.ico"), 48); !v.isNull())
    pictures.voiceInfo = v;
  return out;
}

StylePackagePrefetch::~StylePackagePrefetch() {
  // The task captures copies, not this, but the destructor still blocks until the task has
  // finished, so no read outlives the object.
  if (m_result.valid())
    m_result.wait();
}

void StylePackagePrefetch::start(const QString &name, const QString &folder, const StylePictures &previous,
                                 const QPalette &palette) {
  // A read still running is waited for, and its outcome is thrown away when the future is
  // replaced.
  if (m_result.valid())
    m_result.wait();
  m_name = name;
  m_folder = folder;
  m_palette = palette;
  // The thread gets copies of its own; shared image data is only read there. It is one of
  // the shared pool's, which start-up has running already: a thread made here would wait
  // for any library another thread is loading meanwhile, as a new thread's set-up needs
  // the loader's lock.
  auto read = std::make_shared<std::packaged_task<StyleLoadOutcome()>>(
      [name, folder, previous, palette] { return loadStylePackage(name, folder, previous, palette); });
  m_result = read->get_future();
  // packaged_task is move-only while QThreadPool::start stores a copyable function, hence the
  // shared pointer. The future was taken before the task can run.
  QThreadPool::globalInstance()->start([read] { (*read)(); });
}

std::optional<StyleLoadOutcome> StylePackagePrefetch::take(const QString &name, const QString &folder,
                                                           const QPalette &palette) {
  if (!m_result.valid())
    return std::nullopt;
  // get blocks until the read is done and leaves the future invalid, so the read is used up even
  // when the arguments below do not match.
  StyleLoadOutcome outcome = m_result.get();
  if (name != m_name || folder != m_folder || palette != m_palette)
    return std::nullopt;
  return outcome;
}

} // namespace orlavo
