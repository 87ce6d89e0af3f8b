#pragma once

#include <QObject>
#include <QRegion>
#include <QStringList>
#include <QTimer>

class QKeyEvent;
class QMimeData;

namespace orlavo {

class TNotepad;

// What the main window does while it lives and when it goes: the close request and
// final clean-up, files dropped on it, the keys it sees before any control, window
// translucency, the borderless full screen and ghost mode.
class MainWindowLifecycle : public QObject {
  Q_OBJECT
public:
  explicit MainWindowLifecycle(TNotepad &window);
  ~MainWindowLifecycle() override;

  // The close request; true when the window may close.
  bool FormCloseQuery();
  // The final clean-up once the close is allowed.
  void FormClose();
  // Handles a key of the window's table; true when it was one.
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // Opens the first of the dropped files. False when none is a local file.
  bool DropFiles(const QStringList &paths);

  void setAcceptingDrops(bool on) { m_acceptDrops = on; }
  bool translucent() const { return m_translucent; }
  quint8 opacity() const { return m_opacity; }
  bool ghostMode() const;

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  bool belongsToWindow(QObject *o) const;
  static QStringList localFiles(const QMimeData *mime);
  void applyOpacity();
  void toggleBorder();
  void setGhostMode(bool on);
  void refreshGhostShape();

  TNotepad &m_window;
  bool m_acceptDrops = true;
  bool m_translucent = false;
  quint8 m_opacity = 255;
  bool m_grabbing = false; // the window is being drawn for its ghost shape
  QRegion m_ghostShape;
  QTimer m_ghostTimer;
};

} // namespace orlavo
