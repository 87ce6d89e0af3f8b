#pragma once

#include "styles/MenuPainter.h"
#include "styles/StylePackage.h"
#include "styles/ToolbarArrangement.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class QAbstractButton;
class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;

namespace orlavo {

class MenuStyle;
class TfrmWaiting;

// The visual styles of the main window: the style submenu, loading a style folder and
// applying it to the window's controls at once, the owner-drawn menus, the toolbars'
// arrangement and the lasting states of their buttons. Controls are found by the names
// the main window gives them.
class VisualStyles : public QObject {
  Q_OBJECT
public:
  struct Services {
    std::function<QString(int)> messageText;  // the message list's text n
    std::function<QString(int)> languageText; // Lng(n)
    std::function<void(const QString &)> writeLog;
    std::function<void(const QString &)> reportError; // the general error handler
    std::function<void(const QColor &)> setVoiceBoxBusyColor;
    std::function<void()> refreshTypeAndRead;                // shows the Type and Read picture anew
    std::function<void(const LoadedStyle &)> restyleDialogs; // sets the restyle marks
    std::function<void(const QString &)> setStatusText;
  };

  VisualStyles(QMainWindow *window, QString programFolder, Services services);
  ~VisualStyles() override;

  // Run-wide style state.
  QStringList StyleNames;
  QString StartupStyleName;
  QString CurrentStyleName = QStringLiteral("-");
  QString StyleFolder;

  QString stylesFolder() const;
  QString folderOf(const QString &name) const;

  void BuildStyleMenu();
  void StyleMenuItemClick(QAction *item);
  // Switches to a style and checks its item; false when the load failed (the reason is
  // lastError()).
  bool SelectStyle(const QString &name, const QString &itemName);
  // The start-up load; false when it failed and the program must end (after the error
  // box, which this shows unless quiet).
  bool StartupLoadStyle(bool quiet = false);
  // Starts reading the start-up style's folder on a thread of its own, so that the
  // start-up load finds it read; a load of any other style reads its folder itself.
  void PrefetchStartupStyle();
  // The loader: reads StyleFolder and applies it; false when a file could not be read.
  bool Load_Visual_Style_ButtonClick();
  void UpdateMenuBar();
  const QString &lastError() const { return m_lastError; }

  // The toolbars.
  void AlignToolbars();
  void ToggleToolbar(QAction *command);
  void SetDownState(QAbstractButton *button, bool down);
  void SetStyleButtonDownState(QAbstractButton *button, bool on);
  ToolbarArrangement arrangement() const { return m_arrangement; }

  const LoadedStyle &current() const { return m_style; }
  MenuStyle *menuStyle() const { return m_menuStyle.get(); }
  TfrmWaiting *waitingWindow() const { return m_waiting; }
  bool waitingShownDuringLastLoad() const { return m_waitingShown; }

  // The start-up marker (the main window's help-context value 77 while the start-up
  // load runs).
  static constexpr int kStartupMarker = 77;
  bool startupMarkerSet() const;

protected:
  // ShowHintPlus: hints reach the status bar (the part after "|") and the hint window
  // (the part before it).
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  template <class T> T *control(const char *name) const;
  void applyColors();
  void applyPictures();
  void applyButtonPictures();
  void applyElements();
  void applyBackgrounds();
  void applyHints();
  void installMenuStyle();
  void connectToolbarCommands();
  void connectLastingStates();
  void setStartupMarker(bool on);
  QString folderFor(const QString &name) const;

  QMainWindow *m_window;
  QString m_programFolder;
  Services m_services;
  LoadedStyle m_style;
  MenuPictures m_menuPictures;
  StylePackagePrefetch m_prefetch;
  std::unique_ptr<MenuStyle> m_menuStyle;
  QList<QPointer<QWidget>> m_styledMenus; // the menus that carry m_menuStyle
  bool m_menuBarMeasured = false;         // the bar laid out since the style last changed
  // Gives the menu our menu style; false when it had it already.
  bool setMenuStyle(QWidget *menu);
  QActionGroup *m_styleGroup = nullptr;
  TfrmWaiting *m_waiting = nullptr; // child window
  bool m_showWaiting = false;
  bool m_waitingShown = false;
  QString m_lastError;
  ToolbarArrangement m_arrangement;
};

} // namespace orlavo
