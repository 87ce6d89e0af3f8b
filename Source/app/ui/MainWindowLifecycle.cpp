#include "app/ui/MainWindowLifecycle.h"

#include "app/CloseRequest.h"
#include "app/GhostMask.h"
#include "app/TempCleanup.h"
#include "app/WindowKeys.h"
#include "app/ui/MainWindowOptions.h"
#include "app/ui/uMain.h"
#include "base/ProfileIni.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QScreen>

#include <exception>

namespace orlavo {

namespace {

// The close request's view of the main window and the subsystems behind it.
class WindowCloseHost : public CloseRequestHost {
public:
  explicit WindowCloseHost(TNotepad &w) : m_w(w) {}

  bool fileAttached() const override { return m_w.Hooks.fileAttached && m_w.Hooks.fileAttached(); }
  void storeDocumentMemory() override {
    if (m_w.Hooks.storeDocumentMemory)
      m_w.Hooks.storeDocumentMemory();
  }
  void saveOptions() override { m_w.SaveOptions(); }
  bool spellCheckRunning() const override {
    return m_w.Hooks.spellCheckRunning && m_w.Hooks.spellCheckRunning();
  }
  void warnSpellCheckRunning() override {
    m_w.MessageDialog(m_w.Lng(2015), message_icon::Warning, QStringLiteral("Orlavo Spell Checker"),
                      message_buttons::Ok);
  }
  bool docModified() const override { return m_w.DocModified; }
  bool docConverted() const override { return m_w.DocConverted; }
  int askToSave() override {
    return m_w.MessageDialog(m_w.MessageText(2), message_icon::Question, QStringLiteral("Orlavo"),
                             message_buttons::YesNoCancel);
  }
  void save() override {
    if (m_w.Hooks.save)
      m_w.Hooks.save();
  }
  bool saveCancelled() const override { return m_w.SaveCancelled; }
  bool isReading() const override { return m_w.Hooks.isReading && m_w.Hooks.isReading(); }
  void stopReading() override {
    if (m_w.Hooks.stopReading)
      m_w.Hooks.stopReading();
  }
  void focusEditor() override { m_w.TEXT->setFocus(Qt::OtherFocusReason); }

private:
  TNotepad &m_w;
};

// Ghost shape updates are gathered: a burst of repaints costs one redraw of the window.
constexpr int kGhostRefreshDelayMs = 60;

} // namespace

MainWindowLifecycle::MainWindowLifecycle(TNotepad &window) : QObject(&window), m_window(window) {
  // The window sees keys and drops before the control under them, as if it were the
  // control itself; an application-wide filter reaches every child, present or future.
  qApp->installEventFilter(this);
  m_ghostTimer.setSingleShot(true);
  m_ghostTimer.setInterval(kGhostRefreshDelayMs);
  connect(&m_ghostTimer, &QTimer::timeout, this, &MainWindowLifecycle::refreshGhostShape);
}

MainWindowLifecycle::~MainWindowLifecycle() {
  qApp->removeEventFilter(this);
}

bool MainWindowLifecycle::FormCloseQuery() {
  WindowCloseHost host(m_window);
  return runCloseRequest(host);
}

void MainWindowLifecycle::FormClose() {
  // Speech objects; a failure here must not keep the program from ending.
  if (m_window.Hooks.releaseSpeech) {
    try {
      m_window.Hooks.releaseSpeech();
    } catch (const std::exception &e) {
      m_window.WriteLog(QString::fromUtf8(e.what()));
    }
  }
  // Dialogs made on demand, style pictures, named bookmarks.
  if (m_window.Hooks.destroyDialogs)
    m_window.Hooks.destroyDialogs();
  if (m_window.Hooks.forgetNamedBookmarks)
    m_window.Hooks.forgetNamedBookmarks();
  // The converter's text output.
  deleteTempTextFiles(m_window.folders().tempFolder);
  // No more drops; help windows.
  m_acceptDrops = false;
  m_window.setAcceptDrops(false);
  if (m_window.Hooks.closeHelpWindows)
    m_window.Hooks.closeHelpWindows();
}

bool MainWindowLifecycle::DropFiles(const QStringList &paths) {
  if (paths.isEmpty())
    return false;
  // One file at a time: the first. The whole path is taken, however long.
  const QString path = paths.first();
  TNotepad &w = m_window;
  // The document being replaced keeps its memory; unsaved changes are not asked about.
  if (w.Hooks.fileAttached && w.Hooks.fileAttached()) {
    if (w.Hooks.rememberCursorAsLastPosition)
      w.Hooks.rememberCursorAsLastPosition();
    if (w.Hooks.storeDocumentMemory)
      w.Hooks.storeDocumentMemory();
  }
  const QString shownName = w.DocFileName;
  const bool shownAsHtmlSource = w.HtmlSourceMode;
  w.DocFileName = path;
  w.HtmlSourceMode = false;
  // A document that could not be opened stays out of the recent list; the one still
  // shown keeps its name and its fonts.
  const bool opened = !w.Hooks.openFile || w.Hooks.openFile(path, false);
  if (!opened) {
    w.DocFileName = shownName;
    w.HtmlSourceMode = shownAsHtmlSource;
    return true;
  }
  if (w.Hooks.addToRecent)
    w.Hooks.addToRecent(path);
  if (w.Options.fontOverride) {
    // The default font as the options file holds it now.
    TProfileIni ini(w.folders().optionsFile);
    const ProgramOptions stored = ProgramOptions::read(ini, QSize());
    applyEditorFont(*w.TEXT, stored, /*wholeText=*/true);
  }
  return true;
}

bool MainWindowLifecycle::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  switch (windowKeyCommand(key, modifiers, m_window.LanguageDebugMode)) {
  case WindowKeyCommand::None:
    return false;
  case WindowKeyCommand::OpenDataFolder: {
    const QUrl url = QUrl::fromLocalFile(m_window.folders().dataFolder);
    if (m_window.Hooks.openUrl)
      m_window.Hooks.openUrl(url);
    else
      QDesktopServices::openUrl(url);
    return true;
  }
  case WindowKeyCommand::ToggleMessageList:
    m_window.LngElements->setVisible(m_window.LngElements->isHidden());
    return true;
  case WindowKeyCommand::ToggleTranslucency:
    m_translucent = !m_translucent;
    if (m_translucent)
      m_opacity = kTranslucentOpacity;
    applyOpacity();
    return true;
  case WindowKeyCommand::OpacityDown:
    m_opacity = stepOpacity(m_opacity, -kOpacityStep);
    applyOpacity();
    return true;
  case WindowKeyCommand::OpacityUp:
    m_opacity = stepOpacity(m_opacity, kOpacityStep);
    applyOpacity();
    return true;
  case WindowKeyCommand::ToggleBorder:
    toggleBorder();
    return true;
  case WindowKeyCommand::ToggleGhost:
    setGhostMode(!m_window.GhostMode);
    m_window.UpdateWindowCaption();
    return true;
  }
  return false;
}

void MainWindowLifecycle::applyOpacity() {
  // The value changes while translucency is off too; it shows once it is on.
  m_window.setWindowOpacity(m_translucent ? m_opacity / 255.0 : 1.0);
}

void MainWindowLifecycle::toggleBorder() {
  const bool sizeable = !m_window.windowFlags().testFlag(Qt::FramelessWindowHint);
  m_window.setWindowFlag(Qt::FramelessWindowHint, sizeable);
  if (sizeable)
    m_window.showMaximized();
  else
    m_window.showNormal();
}

bool MainWindowLifecycle::ghostMode() const {
  return m_window.GhostMode;
}

void MainWindowLifecycle::setGhostMode(bool on) {
  m_window.GhostMode = on;
  if (on) {
    refreshGhostShape();
  } else {
    m_ghostTimer.stop();
    m_ghostShape = QRegion();
    m_window.clearMask();
  }
}

void MainWindowLifecycle::refreshGhostShape() {
  if (!m_window.GhostMode)
    return;
  m_grabbing = true;
  const QImage image = m_window.grab().toImage();
  m_grabbing = false;
  const QRegion shape = ghostRegion(image);
  if (shape == m_ghostShape)
    return;
  m_ghostShape = shape;
  // A window that is white all over would vanish; it keeps its full shape instead.
  if (shape.isEmpty())
    m_window.clearMask();
  else
    m_window.setMask(shape);
}

bool MainWindowLifecycle::belongsToWindow(QObject *o) const {
  if (!o || !o->isWidgetType())
    return false;
  auto *widget = static_cast<QWidget *>(o);
  return widget->window() == &m_window;
}

QStringList MainWindowLifecycle::localFiles(const QMimeData *mime) {
  QStringList files;
  if (!mime || !mime->hasUrls())
    return files;
  for (const QUrl &url : mime->urls())
    if (url.isLocalFile())
      files.append(url.toLocalFile());
  return files;
}

bool MainWindowLifecycle::eventFilter(QObject *watched, QEvent *event) {
  switch (event->type()) {
  case QEvent::KeyPress: {
    if (!belongsToWindow(watched))
      break;
    auto *k = static_cast<QKeyEvent *>(event);
    if (FormKeyDown(k->key(), k->modifiers()))
      return true;
    break;
  }
  case QEvent::DragEnter:
  case QEvent::DragMove: {
    if (!m_acceptDrops || !belongsToWindow(watched))
      break;
    auto *d = static_cast<QDropEvent *>(event);
    if (localFiles(d->mimeData()).isEmpty())
      break;
    d->acceptProposedAction();
    return true;
  }
  case QEvent::Drop: {
    if (!m_acceptDrops || !belongsToWindow(watched))
      break;
    auto *d = static_cast<QDropEvent *>(event);
    const QStringList files = localFiles(d->mimeData());
    if (files.isEmpty())
      break;
    d->acceptProposedAction();
    DropFiles(files);
    return true;
  }
  case QEvent::Paint:
  case QEvent::Resize:
    // Whatever is drawn anew may change which parts are white.
    if (m_window.GhostMode && !m_grabbing && !m_ghostTimer.isActive() && belongsToWindow(watched))
      m_ghostTimer.start();
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

} // namespace orlavo
