#include "app/ui/MainWindowLifecycle.h"

#include "app/CloseRequest.h"
#include "app/GhostMask.h"
#include "app/TempCleanup.h"
#include "app/WindowKeys.h"
#include "app/ui/MainWindowOptions.h"
#include "app/ui/uMain.h"
#include "base/ProfileIni.h"
#include "localisation/TextNumbers.h"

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

  bool fileAttached() const override { return m_w.hooks().fileAttached && m_w.hooks().fileAttached(); }
  void storeDocumentMemory() override {
    if (m_w.hooks().storeDocumentMemory)
      m_w.hooks().storeDocumentMemory();
  }
  void saveOptions() override { m_w.SaveOptions(); }
  bool spellCheckRunning() const override {
    return m_w.hooks().spellCheckRunning && m_w.hooks().spellCheckRunning();
  }
  void warnSpellCheckRunning() override {
    m_w.MessageDialog(m_w.Lng(kLngSpellCheckerRunning), message_icon::Warning,
                      QStringLiteral("Orlavo Spell Checker"), message_buttons::Ok);
  }
  bool docModified() const override { return m_w.session().DocModified(); }
  int askToSave() override {
    return m_w.MessageDialog(m_w.MessageText(kMsgAskToSave), message_icon::Question, QStringLiteral("Orlavo"),
                             message_buttons::YesNoCancel);
  }
  void save() override {
    if (m_w.hooks().save)
      m_w.hooks().save();
  }
  bool saveCancelled() const override { return m_w.session().SaveCancelled(); }
  bool isReading() const override { return m_w.hooks().isReading && m_w.hooks().isReading(); }
  void stopReading() override {
    if (m_w.hooks().stopReading)
      m_w.hooks().stopReading();
  }
  void focusEditor() override { m_w.ui().TEXT->setFocus(Qt::OtherFocusReason); }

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
  if (m_window.hooks().releaseSpeech) {
    try {
      m_window.hooks().releaseSpeech();
    } catch (const std::exception &e) {
      m_window.WriteLog(QString::fromUtf8(e.what()));
    }
  }
  // Dialogs made on demand, style pictures, named bookmarks.
  if (m_window.hooks().destroyDialogs)
    m_window.hooks().destroyDialogs();
  if (m_window.hooks().forgetNamedBookmarks)
    m_window.hooks().forgetNamedBookmarks();
  // The converter's text output.
  deleteTempTextFiles(m_window.folders().tempFolder);
  // No more drops; help windows.
  m_acceptDrops = false;
  m_window.setAcceptDrops(false);
  if (m_window.hooks().closeHelpWindows)
    m_window.hooks().closeHelpWindows();
}

bool MainWindowLifecycle::DropFiles(const QStringList &paths) {
  if (paths.isEmpty())
    return false;
  // One file at a time: the first. The whole path is taken, however long.
  const QString path = paths.first();
  TNotepad &w = m_window;
  // The document being replaced keeps its memory; unsaved changes are not asked about.
  if (w.hooks().fileAttached && w.hooks().fileAttached()) {
    if (w.hooks().rememberCursorAsLastPosition)
      w.hooks().rememberCursorAsLastPosition();
    if (w.hooks().storeDocumentMemory)
      w.hooks().storeDocumentMemory();
  }
  const QString shownName = w.session().DocFileName();
  const bool shownAsHtmlSource = w.session().HtmlSourceMode();
  w.session().setDocFileName(path);
  w.session().setHtmlSourceMode(false);
  // A document that could not be opened stays out of the recent list; the one still
  // shown keeps its name and its fonts.
  const bool opened = !w.hooks().openFile || w.hooks().openFile(path, false);
  if (!opened) {
    w.session().setDocFileName(shownName);
    w.session().setHtmlSourceMode(shownAsHtmlSource);
    return true;
  }
  if (w.hooks().addToRecent)
    w.hooks().addToRecent(path);
  if (w.options().fontOverride) {
    // The default font as the options file holds it now.
    TProfileIni ini(w.folders().optionsFile);
    const ProgramOptions stored = ProgramOptions::read(ini, QSize());
    applyEditorFont(*w.ui().TEXT, stored, /*wholeText=*/true);
  }
  return true;
}

bool MainWindowLifecycle::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  switch (windowKeyCommand(key, modifiers, m_window.languageDebugMode())) {
  case WindowKeyCommand::None:
    return false;
  case WindowKeyCommand::OpenDataFolder: {
    const QUrl url = QUrl::fromLocalFile(m_window.folders().dataFolder);
    if (m_window.hooks().openUrl)
      m_window.hooks().openUrl(url);
    else
      QDesktopServices::openUrl(url);
    return true;
  }
  case WindowKeyCommand::ToggleMessageList:
    m_window.ui().LngElements->setVisible(m_window.ui().LngElements->isHidden());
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
    setGhostMode(!m_window.ghostMode());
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
  return m_window.ghostMode();
}

void MainWindowLifecycle::setGhostMode(bool on) {
  m_window.setGhostMode(on);
  if (on) {
    refreshGhostShape();
  } else {
    m_ghostTimer.stop();
    m_ghostShape = QRegion();
    m_window.clearMask();
  }
}

void MainWindowLifecycle::refreshGhostShape() {
  if (!m_window.ghostMode())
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
    if (m_window.ghostMode() && !m_grabbing && !m_ghostTimer.isActive() && belongsToWindow(watched))
      m_ghostTimer.start();
    break;
  default:
    break;
  }
  return QObject::eventFilter(watched, event);
}

} // namespace orlavo
