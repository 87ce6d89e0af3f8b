/*
 * Applies a visual style package to the main window: it lists the style folders as a checkable
 * menu, loads the chosen style or takes one read ahead at start-up, and copies its colours, menu
 * look, button and slider pictures, hint colours and toolbar backgrounds onto controls found by
 * objectName. A load runs with window updates off and, outside start-up, a waiting window shown;
 * start-up is told apart by a marker in the window's HelpContext property. After the window is
 * done, the restyleDialogs service passes the style on. The object also keeps toolbars in step
 * with their menu commands, keeps toggled buttons in their down picture and splits two-part hints
 * between status bar and tooltip.
 */
#include "styles/ui/VisualStyles.h"

#include "styles/HintText.h"
#include "styles/StyleFolders.h"
#include "styles/ui/MenuStyle.h"
#include "styles/ui/SkinnedButton.h"
#include "styles/ui/SkinnedPanels.h"
#include "styles/ui/uWaiting.h"
#include "widgets/UiIcons.h"

#include <QAbstractButton>
#include <QActionGroup>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QSlider>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolTip>

namespace orlavo {

namespace {

// Text numbers for the messageText and languageText services: the style item hint and the waiting
// label.
constexpr int kMsgApplyStyle = 52;
constexpr int kLngPleaseWait = 19;

void setForeground(QWidget *w, const QColor &color) {
  if (!w || !color.isValid())
    return;
  QPalette p = w->palette();
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(role, color);
  w->setPalette(p);
}

void setBackground(QWidget *w, const QColor &color) {
  if (!w || !color.isValid())
    return;
  QPalette p = w->palette();
  p.setColor(QPalette::Window, color);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

} // namespace

VisualStyles::VisualStyles(QMainWindow *window, QString programFolder, Services services)
    : QObject(window), m_window(window), m_programFolder(std::move(programFolder)),
      m_services(std::move(services)) {
  setObjectName(QStringLiteral("VisualStyles"));
  // MenuStyle reads colours and pictures through these lambdas on each use, so a load that
  // replaces m_style or m_menuPictures reaches the menus without reinstalling the style.
  m_menuStyle = std::make_unique<MenuStyle>([this]() -> const MenuColors & { return m_style.values.menu; },
                                            [this]() -> const MenuPictures & { return m_menuPictures; });
  // Until a style is applied the menus show the look of no style.
  m_style.values.menu = MenuColors();
  m_waiting = new TfrmWaiting(window);
  m_waiting->hide();
  installMenuStyle();
  connectToolbarCommands();
  connectLastingStates();
  // The window filter takes its status tips; the application filter sees tooltips of any widget.
  window->installEventFilter(this);
  qApp->installEventFilter(this);
}

// Menus already deleted read as null through QPointer, and a menu whose style was changed
// elsewhere is left alone.
VisualStyles::~VisualStyles() {
  // The menus outlive this object only while the window is torn down; none may keep a
  // style that is gone.
  for (const QPointer<QWidget> &menu : std::as_const(m_styledMenus))
    if (menu && menu->style() == m_menuStyle.get())
      menu->setStyle(nullptr);
}

// True only when the style is newly set, which UpdateMenuBar counts as a change; the early return
// also keeps m_styledMenus free of repeats.
bool VisualStyles::setMenuStyle(QWidget *menu) {
  if (menu->style() == m_menuStyle.get())
    return false;
  menu->setStyle(m_menuStyle.get());
  m_styledMenus.append(menu);
  return true;
}

template <class T> T *VisualStyles::control(const char *name) const {
  return m_window->findChild<T *>(QString::fromLatin1(name));
}

// The program folder is joined without adding a separator, so it must end with one: "/opt/app/"
// gives "/opt/app/Styles/".
QString VisualStyles::stylesFolder() const {
  return m_programFolder + QStringLiteral("Styles/");
}

QString VisualStyles::folderOf(const QString &name) const {
  return stylesFolder() + name + u'/';
}

QString VisualStyles::folderFor(const QString &name) const {
  // The folder as the style list spells it when the name differs only in letter case, so
  // a name kept in the options finds its folder on a file system that tells case apart.
  const int listed = findStyleName(StyleNames, name);
  // With "Classic" listed, "classic" gives the Classic folder; an unlisted name is used as given.
  return folderOf(listed >= 0 ? StyleNames.at(listed) : name);
}

bool VisualStyles::startupMarkerSet() const {
  // A window without the property reads as 0.
  return m_window->property("HelpContext").toInt() == kStartupMarker;
}

void VisualStyles::setStartupMarker(bool on) {
  m_window->setProperty("HelpContext", on ? kStartupMarker : 0);
}

void VisualStyles::installMenuStyle() {
  auto *bar = control<QMenuBar>("ProgramMenu");
  if (bar)
    setMenuStyle(bar);
  // Every menu under the window and the menu bar share one MenuStyle; the four popups and their
  // submenus are also marked, only the text popup showing shortcuts.
  for (QMenu *menu : m_window->findChildren<QMenu *>())
    setMenuStyle(menu);
  const struct {
    const char *name;
    bool showsShortcuts;
  } popups[] = {
      {"TextPopupMenu", true}, {"BookmarksMenu", false}, {"VoicesListMenu", false}, {"URLMenu", false}};
  for (const auto &p : popups) {
    if (auto *menu = control<QMenu>(p.name)) {
      MenuStyle::markPopup(menu, p.showsShortcuts);
      for (QMenu *sub : menu->findChildren<QMenu *>())
        MenuStyle::markPopup(sub, p.showsShortcuts);
    }
  }
}

void VisualStyles::BuildStyleMenu() {
  auto *menu = control<QMenu>("View_VisualStyle_Menu_Item");
  if (!menu)
    return;
  // Old items are found by their Style_ number, which needs the old count, so this runs before
  // StyleNames is cleared.
  for (qsizetype i = 0; i < StyleNames.size(); ++i)
    delete menu->findChild<QAction *>(QStringLiteral("Style_%1").arg(i));
  StyleNames.clear();
  delete m_styleGroup;
  // A fresh exclusive group per rebuild keeps at most one style item checked.
  m_styleGroup = new QActionGroup(menu);
  m_styleGroup->setExclusive(true);
  StyleNames = listStyleFolders(stylesFolder());
  const QString hint = m_services.messageText ? m_services.messageText(kMsgApplyStyle) : QString();
  for (qsizetype i = 0; i < StyleNames.size(); ++i) {
    const QString &name = StyleNames.at(i);
    auto *item = new QAction(name, menu);
    // The number is the item's index in StyleNames, read back by StyleMenuItemClick.
    item->setObjectName(QStringLiteral("Style_%1").arg(i));
    item->setStatusTip(styleItemHint(hint, name));
    item->setToolTip(styleItemHint(hint, name));
    item->setCheckable(true);
    item->setChecked(name == CurrentStyleName);
    m_styleGroup->addAction(item);
    connect(item, &QAction::triggered, this, [this, item] { StyleMenuItemClick(item); });
    menu->addAction(item);
  }
  menu->menuAction()->setEnabled(!StyleNames.isEmpty());
}

void VisualStyles::StyleMenuItemClick(QAction *item) {
  // A number outside StyleNames is ignored; a failed selection reports the reason left in
  // m_lastError.
  const int n = styleItemNumber(item->objectName());
  if (n < 0 || n >= StyleNames.size())
    return;
  if (!SelectStyle(StyleNames.at(n), item->objectName()) && m_services.reportError)
    m_services.reportError(m_lastError);
}

bool VisualStyles::SelectStyle(const QString &name, const QString &itemName) {
  // Choosing the style in use loads nothing and succeeds, even if its menu item is missing.
  if (name == CurrentStyleName)
    return true;
  StyleFolder = folderFor(name);
  m_showWaiting = !startupMarkerSet();
  // The name is stored before loading, so it names the new style even when the load fails.
  CurrentStyleName = name;
  const bool loaded = Load_Visual_Style_ButtonClick();
  auto *menu = control<QMenu>("View_VisualStyle_Menu_Item");
  QAction *item = menu ? menu->findChild<QAction *>(itemName) : nullptr;
  // The style is already loaded and applied here, so this false means only that the menu lacks the
  // item; StartupLoadStyle with an unlisted name, for example, asks for "Style_-1".
  if (!item) {
    if (m_lastError.isEmpty())
      m_lastError = QStringLiteral("There is no visual style named \"%1\".").arg(name);
    return false;
  }
  item->setChecked(true);
  return loaded;
}

void VisualStyles::PrefetchStartupStyle() {
  // The pictures the load starts from are the current ones; they change only by a load,
  // which uses the read up (or drops it) whatever style it loads.
  m_prefetch.start(StartupStyleName, folderFor(StartupStyleName), m_style.pictures, QApplication::palette());
}

bool VisualStyles::StartupLoadStyle(bool quiet) {
  // The marker spans the whole selection so the load shows no waiting window, and is cleared
  // whatever the outcome.
  setStartupMarker(true);
  const int i = findStyleName(StyleNames, StartupStyleName);
  const bool ok = SelectStyle(StartupStyleName, QStringLiteral("Style_%1").arg(i));
  setStartupMarker(false);
  if (!ok) {
    const QString line = QStringLiteral("Unable to load visual style: ") + StartupStyleName;
    // The log line carries m_lastError; the message box, shown unless quiet, does not.
    if (m_services.writeLog)
      m_services.writeLog(line + QStringLiteral(" (") + m_lastError + u')');
    if (!quiet)
      QMessageBox::critical(nullptr, QCoreApplication::applicationName(),
                            line +
                                QStringLiteral(".\nPlease contact our support team to solve this problem."));
    return false;
  }
  UpdateMenuBar();
  return true;
}

bool VisualStyles::Load_Visual_Style_ButtonClick() {
  m_lastError.clear();
  m_waitingShown = false;
  if (!startupMarkerSet() && m_showWaiting) {
    if (m_services.languageText)
      m_waiting->PleaseWaitLabel->setText(m_services.languageText(kLngPleaseWait));
    m_waiting->showCentred();
    m_waitingShown = true;
  }
  // Cleared so a later direct call shows no waiting window unless SelectStyle asks again.
  m_showWaiting = false;
  // Everything changes at once: the window paints again only when the whole style is in.
  const bool updates = m_window->updatesEnabled();
  m_window->setUpdatesEnabled(false);
  // A read-ahead result is used only when take returns one for this name, folder and palette;
  // otherwise the package is read now, starting from the current pictures.
  std::optional<StyleLoadOutcome> readAhead =
      m_prefetch.take(CurrentStyleName, StyleFolder, QApplication::palette());
  StyleLoadOutcome outcome =
      readAhead ? std::move(*readAhead)
                : loadStylePackage(CurrentStyleName, StyleFolder, m_style.pictures, QApplication::palette());
  // The style is taken even when the outcome carries an error, so whatever the package gave is
  // applied.
  m_style = std::move(outcome.style);
  // Reset so UpdateMenuBar measures the bar again for the new style.
  m_menuBarMeasured = false;
  m_menuPictures.checkNormal = m_style.pictures.menuCheckN;
  m_menuPictures.checkSelected = m_style.pictures.menuCheckO;
  // Check pictures always follow the style; item pictures change only when the style has them,
  // else the previous ones stay.
  if (m_style.pictures.hasMenuImages)
    m_menuPictures.items = m_style.pictures.menuImages;
  applyColors();
  UpdateMenuBar();
  applyPictures();
  applyHints();
  applyBackgrounds();
  m_window->setUpdatesEnabled(updates);
  m_window->update();
  if (m_waitingShown)
    m_waiting->hide();
  if (m_services.restyleDialogs)
    m_services.restyleDialogs(m_style);
  // An error leaves the new style in place; it only makes the result false and fills m_lastError.
  if (!outcome.error.isEmpty()) {
    m_lastError = outcome.error;
    return false;
  }
  return true;
}

void VisualStyles::applyColors() {
  const StyleValues &v = m_style.values;
  for (const char *link : {"Link1", "Link2", "Link3", "Link4"})
    setForeground(control<QWidget>(link), v.LinkColor);
  if (m_services.setVoiceBoxBusyColor)
    m_services.setVoiceBoxBusyColor(v.DisabledControlColor);
  // ReadProgress takes the text colour here and again through its style sheet below.
  for (const char *name : {"Speed_Label", "Pitch_Label", "Voice_Label", "Status_Action", "ReadProgress",
                           "Descr_Label", "DoYouKnow_Label", "UsefulLinks_Label"})
    setForeground(control<QWidget>(name), v.TextColor);
  for (const char *name : {"InfoPanel_CloseButton", "Format_Bold_Style_Button", "Format_Italic_Style_Button",
                           "Format_Underline_Style_Button"})
    setForeground(control<QWidget>(name), v.FontStylesBtnsFontColor);
  setForeground(control<QWidget>("ReadTip_Button"), v.ReadTipButtonFontColor);
  // The tip's frame: only its line, not the text of the tip inside it.
  if (auto *frame = control<QWidget>("Shape14")) {
    QPalette p = frame->palette();
    p.setColor(QPalette::WindowText, v.BorderColor);
    frame->setPalette(p);
  }
  if (auto *progress = control<QProgressBar>("ReadProgress")) {
    // Each colour goes in as its #rrggbb name; the chunk fades from the start colour at its top to
    // the end colour at its bottom.
    progress->setStyleSheet(
        QStringLiteral(
            "QProgressBar{background:%1;border:1px solid %2;color:%3;text-align:center}"
            "QProgressBar::chunk{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %4,stop:1 %5)}")
            .arg(v.ReadingProgressBackground.name(), v.BorderColor.name(), v.TextColor.name(),
                 v.ReadingProgressStart.name(), v.ReadingProgressEnd.name()));
  }
  for (const char *name : {"ProgramStatusBar", "Status_Action", "Status_Cursor_Pos", "RightPanel", "Panel1"})
    setBackground(control<QWidget>(name), v.BgColor);
  if (auto *bar = control<QStatusBar>("ProgramStatusBar"))
    setForeground(bar, v.TextColor);
}

void VisualStyles::UpdateMenuBar() {
  const QColor color = m_style.values.menu.MenuColor;
  auto *bar = control<QMenuBar>("ProgramMenu");
  if (!bar)
    return;
  QList<QWidget *> menus{bar};
  for (QMenu *menu : m_window->findChildren<QMenu *>())
    menus.append(menu);
  bool changed = false;
  for (QWidget *w : menus) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, color);
    p.setColor(QPalette::Button, color);
    // Palette equality ignores which roles are set explicitly, so the resolve mask is compared
    // too; a widget whose inherited colours already match still gets the palette once and counts
    // as changed.
    if (p != w->palette() || p.resolveMask() != w->palette().resolveMask()) {
      w->setPalette(p);
      changed = true;
    }
    // setMenuStyle comes first so the || never skips it.
    changed = setMenuStyle(w) || changed;
  }
  // A bar whose menus all kept their colour and look, under the style it was measured
  // with, needs nothing more; start-up asks for this several times over.
  if (!changed && m_menuBarMeasured)
    return;
  m_menuBarMeasured = true;
  // Measured and painted anew, as when the menu is attached to the window again.
  QEvent change(QEvent::StyleChange);
  QCoreApplication::sendEvent(bar, &change);
  // updateGeometry tells the window's layout that the bar's size hint may have changed.
  bar->updateGeometry();
  bar->update();
}

void VisualStyles::applyPictures() {
  applyButtonPictures();
  applyElements();
  if (m_services.refreshTypeAndRead)
    m_services.refreshTypeAndRead();
}

void VisualStyles::applyButtonPictures() {
  const StylePictures &pictures = m_style.pictures;
  // Entries are keyed by objectName; a button missing from the window or an entry without a normal
  // picture is skipped, and a button the style omits keeps its earlier skin. The button is fixed
  // to the normal picture's size: a 24 by 24 picture gives a 24 by 24 button.
  for (auto it = pictures.buttons.cbegin(); it != pictures.buttons.cend(); ++it) {
    auto *button = m_window->findChild<QAbstractButton *>(it.key());
    if (!button || it.value().normal.isNull())
      continue;
    SkinnedButton *skin = SkinnedButton::of(button);
    skin->setPictures(it.value());
    button->setFixedSize(it.value().normal.size());
  }
  if (auto *named = control<QAbstractButton>("Bookmarks_Named_Button");
      named && pictures.single.contains(QStringLiteral("Bookmarks_Named_Button"))) {
    const QImage &arrow = pictures.single.value(QStringLiteral("Bookmarks_Named_Button"));
    // The same picture fills each of the three slots, so the button looks alike in each.
    SkinnedButton::of(named)->setPictures({arrow, arrow, arrow});
    named->setFixedSize(arrow.size());
  }
  const QColor letters = m_style.values.FontStylesBtnsFontColor;
  const struct {
    const char *name, *letter;
    bool italic, underline;
  } fontButtons[] = {{"Format_Bold_Style_Button", "B", false, false},
                     {"Format_Italic_Style_Button", "I", true, false},
                     {"Format_Underline_Style_Button", "U", false, true}};
  // A caption is set only where SkinnedButton::find returns a skin: the letter in the font-style
  // colour, in italic or underlined as the row says.
  for (const auto &b : fontButtons)
    if (auto *button = control<QAbstractButton>(b.name); button && SkinnedButton::find(button))
      SkinnedButton::of(button)->setCaption(QString::fromLatin1(b.letter),
                                            fontStyleLetterFont(b.italic, b.underline), letters);
  if (auto *tip = control<QAbstractButton>("ReadTip_Button"); tip && SkinnedButton::find(tip)) {
    SkinnedButton *skin = SkinnedButton::of(tip);
    skin->setDrawsButtonText(true);
    skin->setCaptionColor(m_style.values.ReadTipButtonFontColor);
  }
}

void VisualStyles::applyElements() {
  const QHash<QString, QImage> &single = m_style.pictures.single;
  // A slider is skinned only when the style has both ruler and thumb; otherwise it keeps what it
  // had.
  for (const char *name : {"SpeedTrackbar", "PitchTrackbar"})
    if (auto *slider = control<QSlider>(name); slider && single.contains(QStringLiteral("TrackbarRuler")) &&
                                               single.contains(QStringLiteral("TrackbarThumb")))
      SkinnedSlider::of(slider)->setPictures(single.value(QStringLiteral("TrackbarRuler")),
                                             single.value(QStringLiteral("TrackbarThumb")));
  // Only the changed picture is required; a missing not-changed picture gives an empty pixmap.
  // Both are stored on the label, and the one shown follows its docChanged property, false when
  // unset.
  if (auto *status = control<QLabel>("Image_Doc_Status");
      status && single.contains(QStringLiteral("Image_Doc_Changed"))) {
    const QPixmap changed = QPixmap::fromImage(single.value(QStringLiteral("Image_Doc_Changed")));
    const QPixmap unchanged = QPixmap::fromImage(single.value(QStringLiteral("Image_Doc_NotChanged")));
    status->setProperty("pictureChanged", changed);
    status->setProperty("pictureNotChanged", unchanged);
    status->setPixmap(status->property("docChanged").toBool() ? changed : unchanged);
  }
  if (const auto it = m_style.pictures.buttons.constFind(QStringLiteral("StartReading_Button"));
      it != m_style.pictures.buttons.cend())
    m_waiting->setPicture(QPixmap::fromImage(it->normal));
}

void VisualStyles::applyBackgrounds() {
  const QImage tile = m_style.pictures.single.value(QStringLiteral("BackgroundTile"));
  for (const char *name : {"ToolBarsContents", "TopToolbarsPanel", "Speech_Toolbar", "Standard_Toolbar",
                           "Format_ToolBar", "Voice_ToolBar"}) {
    auto *w = control<QWidget>(name);
    if (!w)
      continue;
    // A style without a tile leaves the previous tile in place.
    if (!tile.isNull())
      TiledBackground::of(w)->setTile(tile);
    // Only real toolbars get the border line colour; other panels get an invalid QColor.
    const bool bar = qobject_cast<QToolBar *>(w) != nullptr;
    TiledBackground::of(w)->setBorderColor(bar ? m_style.values.BorderColor : QColor());
  }
}

void VisualStyles::applyHints() {
  // The hint windows: a gradient from the end colour at the top to the start colour at
  // the bottom (it runs from bottom to top).
  QLinearGradient gradient(0, 1, 0, 0);
  // Bounding-box coordinates stretch the gradient over each tooltip's own rectangle, whatever its
  // size.
  gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
  gradient.setColorAt(0, m_style.values.HintsStartColor);
  gradient.setColorAt(1, m_style.values.HintsEndColor);
  QPalette p = QToolTip::palette();
  p.setBrush(QPalette::ToolTipBase, QBrush(gradient));
  p.setColor(QPalette::ToolTipText, m_style.values.TextColor);
  // The tooltip palette is application-wide, so every tooltip shown afterwards uses it.
  QToolTip::setPalette(p);
}

void VisualStyles::connectToolbarCommands() {
  for (const char *name :
       {"StandardToolbar_Action", "FormatToolBar_Action", "SpeechToolbar_Action", "VoiceToolbar_Action"}) {
    auto *command = m_window->findChild<QAction *>(QString::fromLatin1(name));
    if (!command)
      continue;
    command->setEnabled(true);
    connect(command, &QAction::triggered, this, [this, command] { ToggleToolbar(command); });
  }
}

void VisualStyles::ToggleToolbar(QAction *command) {
  // The command's check mark has flipped already; the toolbar follows it.
  static const QHash<QString, QString> bars = {
      {QStringLiteral("StandardToolbar_Action"), QStringLiteral("Standard_Toolbar")},
      {QStringLiteral("FormatToolBar_Action"), QStringLiteral("Format_ToolBar")},
      {QStringLiteral("SpeechToolbar_Action"), QStringLiteral("Speech_Toolbar")},
      {QStringLiteral("VoiceToolbar_Action"), QStringLiteral("Voice_ToolBar")}};
  // Each connected command is one of the four keys, so the lookup always yields a toolbar name.
  auto *bar = m_window->findChild<QWidget *>(bars.value(command->objectName()));
  if (!bar)
    return;
  bar->setVisible(command->isChecked());
  AlignToolbars();
}

void VisualStyles::AlignToolbars() {
  auto *panel = control<QWidget>("TopToolbarsPanel");
  auto *standard = control<QWidget>("Standard_Toolbar");
  auto *format = control<QWidget>("Format_ToolBar");
  auto *speech = control<QWidget>("Speech_Toolbar");
  if (!panel || !standard || !format || !speech)
    return;
  // isHidden treats a bar as shown unless hidden explicitly, so this works before the window
  // itself is visible.
  const ToolbarVisibility shown{!standard->isHidden(), !format->isHidden(), !speech->isHidden()};
  // The bars' present positions go in with the visibility; alignToolbars returns the panel state
  // and the new positions.
  m_arrangement.standardTop = standard->y();
  m_arrangement.formatTop = format->y();
  m_arrangement = alignToolbars(shown, m_arrangement);
  panel->setVisible(m_arrangement.panelVisible);
  panel->setFixedHeight(m_arrangement.panelHeight);
  standard->move(m_arrangement.barsLeft, m_arrangement.standardTop);
  format->move(m_arrangement.barsLeft, m_arrangement.formatTop);
  // Wide enough for the wider bar past its left offset plus 2 pixels: barsLeft 4 with bars 300 and
  // 250 wide gives 306.
  panel->setMinimumWidth(m_arrangement.barsLeft + std::max(standard->width(), format->width()) + 2);
}

void VisualStyles::connectLastingStates() {
  // While toggled on, these buttons keep their down picture through setLasting; the font-style
  // buttons below do the same through their own handler.
  for (const char *name : {"Format_Left_Align_Button", "Format_Center_Align_Button",
                           "Format_Right_Align_Button", "TypeAndRead_Button"}) {
    if (auto *button = control<QAbstractButton>(name))
      connect(button, &QAbstractButton::toggled, this, [this, button](bool on) { SetDownState(button, on); });
  }
  for (const char *name :
       {"Format_Bold_Style_Button", "Format_Italic_Style_Button", "Format_Underline_Style_Button"}) {
    if (auto *button = control<QAbstractButton>(name))
      connect(button, &QAbstractButton::toggled, this,
              [this, button](bool on) { SetStyleButtonDownState(button, on); });
  }
}

void VisualStyles::SetDownState(QAbstractButton *button, bool down) {
  SkinnedButton::of(button)->setLasting(down);
}

void VisualStyles::SetStyleButtonDownState(QAbstractButton *button, bool on) {
  SkinnedButton::of(button)->setLasting(on);
}

} // namespace orlavo

namespace orlavo {

bool VisualStyles::eventFilter(QObject *watched, QEvent *event) {
  // Status tips to the main window are consumed, empty ones too, so the window's own status
  // handling never runs; a non-empty tip shows its status part after a leading space.
  if (event->type() == QEvent::StatusTip && watched == m_window) {
    const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
    if (m_services.setStatusText && !tip.isEmpty())
      m_services.setStatusText(QStringLiteral(" ") + splitHint(tip).status);
    return true;
  }
  if (event->type() == QEvent::ToolTip && watched->isWidgetType()) {
    auto *w = static_cast<QWidget *>(watched);
    // Only tooltips of widgets in the main window that contain a | separator are taken: the
    // floating part is shown at the pointer and the event consumed; others go on as usual.
    if (w->window() == m_window && w->toolTip().contains(u'|')) {
      const auto *help = static_cast<QHelpEvent *>(event);
      QToolTip::showText(help->globalPos(), splitHint(w->toolTip()).floating, w);
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

} // namespace orlavo
