/*
 * Builds every control of the main window once and keeps a registry of them by object name. Each
 * control passes through named, which sets its objectName and records it both in a
 * creation-ordered list and in a name lookup, so control(), controls() and allActions() all answer
 * from those two containers. setupUi builds the editor first, then the actions, menus, pop-up
 * menus, toolbars, information panel and status bar in that order. Only after that does it lay out
 * the client area, connect the status item and add window-wide shortcuts, because those steps use
 * members the create calls fill. The information panel's children sit at fixed pixel places
 * computed from the panel's open width.
 */
#include "app/ui/MainWindowUi.h"

#include "widgets/AccessibleControls.h"
#include "widgets/ActionLink.h"
#include "widgets/SteadyPanel.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QPalette>
#include <QVBoxLayout>

namespace orlavo {

// Names must be unique. A duplicate trips the assertion in debug builds. Without assertions the
// list keeps both objects while the hash keeps only the later one, so control() returns whichever
// was registered last.
void MainWindowUi::registerControl(QObject *object, const char *name) {
  const QString key = QString::fromLatin1(name);
  Q_ASSERT_X(!m_byName.contains(key), "MainWindowUi", name);
  object->setObjectName(key);
  m_controls.append(object);
  m_byName.insert(key, object);
}

// Returns nullptr for an unknown name, and also for objects named directly with setObjectName
// rather than through named.
QObject *MainWindowUi::control(const QString &name) const {
  return m_byName.value(name, nullptr);
}

// Filters the registry instead of keeping a separate list, so every registered QAction, linked
// menu items included, comes out in registration order. qobject_cast skips menus and widgets.
QList<QAction *> MainWindowUi::allActions() const {
  QList<QAction *> actions;
  for (QObject *object : m_controls)
    if (auto *action = qobject_cast<QAction *>(object))
      actions.append(action);
  return actions;
}

// A null or empty hint leaves both the status tip and the tooltip unset; a non-empty one fills
// both. The caption and the hint are read as UTF-8.
QAction *MainWindowUi::newAction(QObject *parent, const char *name, const char *caption, const char *hint) {
  auto *action = named(new QAction(QString::fromUtf8(caption), parent), name);
  if (hint && *hint) {
    action->setStatusTip(QString::fromUtf8(hint));
    action->setToolTip(QString::fromUtf8(hint));
  }
  return action;
}

// The item starts with no caption of its own and is parented to the menu, so it is destroyed with
// the menu. It is linked to linkedTo before it joins the menu, so the menu never shows it
// unlinked.
QAction *MainWindowUi::newMenuItem(QMenu *menu, const char *name, QAction *linkedTo) {
  auto *item = named(new QAction(menu), name);
  ActionLink::linkItem(item, linkedTo);
  menu->addAction(item);
  return item;
}

void MainWindowUi::setupUi(QMainWindow *window) {
  // The client area: the toolbar strip on top, below it the editor with the information
  // panel on its right.
  auto *client = new QWidget(window);
  // Named with setObjectName rather than named, so the client area stays out of the registry and
  // control() cannot find it.
  client->setObjectName(QStringLiteral("ClientArea"));
  auto *clientLayout = new QVBoxLayout(client);
  // Zero margins and spacing make the toolbar strip, the editor and the panel meet edge to edge.
  clientLayout->setContentsMargins(0, 0, 0, 0);
  clientLayout->setSpacing(0);

  named(TEXT = new QTextEdit(client), "TEXT");
  TEXT->setAcceptRichText(true);
  TEXT->setFrameShape(QFrame::NoFrame);
  // Tab types a tab character in the editor rather than moving the focus.
  TEXT->setTabChangesFocus(false);
  // The vertical bar is always shown so that the text width does not jump when a document grows
  // past one screen. The horizontal bar stays off because wrapping at the widget width keeps lines
  // from overflowing.
  TEXT->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TEXT->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // word wrap is on at start
  TEXT->setLineWrapMode(QTextEdit::WidgetWidth);
  accessible::leaveWithControlTab(TEXT);
  {
    QFont font(QStringLiteral("Verdana"));
    // The size is in pixels, not points, so the text height does not follow the screen's
    // point-to-pixel conversion.
    font.setPixelSize(13);
    TEXT->setFont(font);
    // The font is set on the widget and as the document default, so text inserted without its own
    // format uses the same 13-pixel face.
    TEXT->document()->setDefaultFont(font);
    QPalette palette = TEXT->palette();
    // A fixed white background and black text, independent of the desktop colour scheme.
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    // The selection stays visible when the editor loses the focus.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
      palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    TEXT->setPalette(palette);
  }

  // These calls fill the members the rest of setupUi reads: ToolBars and InfoPanel for the layout,
  // View_Status_Menu_Item and ProgramStatusBar for the connect, and the registered actions for the
  // shortcut loop.
  createActions(window);
  createMenus(window);
  createPopupMenus(window);
  createToolbars(window);
  createInfoPanel();
  createStatusBar(window);

  clientLayout->addWidget(ToolBars);
  auto *editorRow = new QHBoxLayout;
  editorRow->setContentsMargins(0, 0, 0, 0);
  editorRow->setSpacing(0);
  // Stretch 1 gives all spare width to the editor while the panel keeps its fixed width. The row
  // itself takes all spare height below the toolbar strip.
  editorRow->addWidget(TEXT, 1);
  editorRow->addWidget(InfoPanel);
  clientLayout->addLayout(editorRow, 1);

  // The list is a child of the client area but is kept out of every layout, so showing it never
  // moves the editor.
  named(LngElements = new QListWidget(client), "LngElements");
  LngElements->hide();
  named(SetTextFocusButton = new QPushButton(client), "SetTextFocusButton");
  // A zero rectangle as well as hide keeps the button from taking space or being seen even if it
  // is shown. It stays registered, so it can still be found and clicked by code.
  SetTextFocusButton->setGeometry(0, 0, 0, 0);
  SetTextFocusButton->hide();

  window->setCentralWidget(client);
  // Only changes of the checked state are followed; the starting visibility is whatever the bar
  // and the item already have.
  QObject::connect(View_Status_Menu_Item, &QAction::toggled, ProgramStatusBar, &QWidget::setVisible);
  // Every command answers its keys wherever the focus is in the window, also when it
  // lives only in a pop-up menu. Linked menu items only show their action's keys.
  for (QAction *action : allActions())
    if (action->shortcutContext() != Qt::WidgetShortcut)
      window->addAction(action);
}

// The panel is built without a parent. Adding it to the editor row, which then joins the client
// layout, reparents it into the client area.
void MainWindowUi::createInfoPanel() {
  named(InfoPanel = new QFrame, "InfoPanel");
  InfoPanel->setFrameShape(QFrame::NoFrame);
  InfoPanel->setFixedWidth(kInfoPanelClosedWidth);
  auto *panelLayout = new QVBoxLayout(InfoPanel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  named(RightPanel = new QWidget(InfoPanel), "RightPanel");
  RightPanel->setAutoFillBackground(true);
  // A minimum width of 0 lets the panel shrink to the 6-pixel closed strip while its children keep
  // their open-panel positions, clipped.
  RightPanel->setMinimumWidth(0);
  panelLayout->addWidget(RightPanel);

  // Fixed places inside the open panel; the panel's resize handler moves the tip row.
  const int w = kInfoPanelOpenWidth;
  named(InfoPanel_CloseButton = new QToolButton(RightPanel), "InfoPanel_CloseButton");
  InfoPanel_CloseButton->setText(QStringLiteral("X"));
  InfoPanel_CloseButton->setAutoRaise(true);
  // With w = 169, the button's x is 149, and its 17-pixel square ends 3 pixels short of the right
  // edge.
  InfoPanel_CloseButton->setGeometry(w - 20, 3, 17, 17);
  InfoPanel_CloseButton->setToolTip(QStringLiteral("Close the information panel"));
  accessible::nameFromHint(InfoPanel_CloseButton);
  InfoPanel_CloseButton->setEnabled(false);

  named(Descr_Label = new QLabel(RightPanel), "Descr_Label");
  Descr_Label->setText(QStringLiteral("Orlavo reads your texts aloud and records them to audio files."));
  Descr_Label->setWordWrap(true);
  Descr_Label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // The label has 8-pixel margins on each side, so it is 169 − 16 = 153 wide. It spans y 22 to 88,
  // which leaves room for wrapped lines.
  Descr_Label->setGeometry(8, 22, w - 16, 66);

  // The headings take the description's font with bold added, so they match the panel's face and
  // size.
  QFont bold = Descr_Label->font();
  bold.setBold(true);
  named(UsefulLinks_Label = new QLabel(QStringLiteral("Useful links:"), RightPanel), "UsefulLinks_Label");
  UsefulLinks_Label->setFont(bold);
  UsefulLinks_Label->setGeometry(8, 94, w - 16, 16);

  // Each entry holds the address of the member to fill, so a single loop creates the four labels
  // and stores each into its Link member.
  const struct {
    QLabel **label;
    const char *name;
    const char *caption;
  } links[] = {{&Link1, "Link1", "Fenwold \u00a9 website"},
               {&Link2, "Link2", "Orlavo on the web"},
               {&Link3, "Link3", "Additional voices"},
               {&Link4, "Link4", "Cepstral voices"}};
  // The rows are 16 pixels high and spaced 17 apart, at y 112, 129, 146 and 163. The last one ends
  // at 179, above the heading at 188.
  int top = 112;
  for (const auto &link : links) {
    QLabel *label = named(new QLabel(QString::fromUtf8(link.caption), RightPanel), link.name);
    QFont font = label->font();
    font.setUnderline(true);
    label->setFont(font);
    // The labels only look like links, with an underline and a pointing-hand cursor; no click
    // handling is attached here.
    label->setCursor(Qt::PointingHandCursor);
    // Indented to x 16 and 169 − 24 = 145 wide, so the right margin stays at 8 pixels.
    label->setGeometry(16, top, w - 24, 16);
    *link.label = label;
    top += 17;
  }

  named(DoYouKnow_Label = new QLabel(QStringLiteral("Do you know that..."), RightPanel), "DoYouKnow_Label");
  DoYouKnow_Label->setFont(bold);
  DoYouKnow_Label->setGeometry(8, 188, w - 16, 16);
  createTipControls();
}

// The tip's frame, its text and the three buttons below it.
void MainWindowUi::createTipControls() {
  const int w = kInfoPanelOpenWidth;

  // The frame spans y 211 to 283 and is 153 wide, 8 pixels below the heading's bottom at 204.
  named(Shape14 = new QFrame(RightPanel), "Shape14");
  Shape14->setFrameShape(QFrame::Box);
  Shape14->setGeometry(8, 211, w - 16, 72);
  named(TipText = new QPlainTextEdit(Shape14), "TipText");
  TipText->setReadOnly(true);
  TipText->setFrameShape(QFrame::NoFrame);
  TipText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  TipText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  TipText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Placed inside the frame's 1-pixel border: 169 − 18 = 151 wide and 70 high, against the frame's
  // 153 × 72.
  TipText->setGeometry(1, 1, w - 18, 70);
  TipText->setToolTip(QStringLiteral("Tip"));
  accessible::nameFromHint(TipText);

  // The buttons row sits 8 pixels below the frame's bottom: 211 + 72 + 8 = 291.
  const int buttonsTop = 211 + 72 + 8;
  named(PrevTip_Button = new QToolButton(RightPanel), "PrevTip_Button");
  PrevTip_Button->setArrowType(Qt::LeftArrow);
  PrevTip_Button->setToolTip(QStringLiteral("Previous tip"));
  PrevTip_Button->setGeometry(8, buttonsTop, 25, 25);
  named(ReadTip_Button = new QPushButton(QStringLiteral("Read it!"), RightPanel), "ReadTip_Button");
  ReadTip_Button->setToolTip(QStringLiteral("Read this tip aloud"));
  // Centred with integer division: (169 − 90) / 2 = 39.
  ReadTip_Button->setGeometry((w - 90) / 2, buttonsTop, 90, 25);
  named(NextTip_Button = new QToolButton(RightPanel), "NextTip_Button");
  NextTip_Button->setArrowType(Qt::RightArrow);
  NextTip_Button->setToolTip(QStringLiteral("Next tip"));
  // Right-aligned with the 8-pixel margin: 169 − 8 − 25 = 136.
  NextTip_Button->setGeometry(w - 8 - 25, buttonsTop, 25, 25);
  for (QWidget *button : {static_cast<QWidget *>(PrevTip_Button), static_cast<QWidget *>(ReadTip_Button),
                          static_cast<QWidget *>(NextTip_Button)})
    button->setEnabled(false);
  // The arrows have no caption; "Read it!" keeps its caption as its name.
  accessible::nameFromHint(PrevTip_Button);
  accessible::nameFromHint(NextTip_Button);
}

void MainWindowUi::createStatusBar(QMainWindow *window) {
  named(ProgramStatusBar = new QStatusBar(window), "ProgramStatusBar");
  window->setStatusBar(ProgramStatusBar);
  // These panels are created as children of the status bar; the add calls at the end place them,
  // in call order, left to right.
  named(StatusBar_MainText = new QLabel(ProgramStatusBar), "StatusBar_MainText");
  named(Status_Action = new QLabel(ProgramStatusBar), "Status_Action");
  Status_Action->setText(QStringLiteral("Editor"));
  Status_Action->setToolTip(QStringLiteral("Program state"));
  named(Status_Reading_Progress = new QWidget(ProgramStatusBar), "Status_Reading_Progress");
  named(Status_Cursor_Pos = new QLabel(ProgramStatusBar), "Status_Cursor_Pos");
  Status_Cursor_Pos->setToolTip(QStringLiteral("Cursor position: column : line"));
  // The document-state picture is a child of the position label, not a panel of its own, so it
  // moves with the label and sits in the label's left indent.
  named(Image_Doc_Status = new QLabel(Status_Cursor_Pos), "Image_Doc_Status");
  // The label's indent is taken from this width, 15 + 2 = 17 pixels, so the position text starts
  // after the picture.
  Image_Doc_Status->setGeometry(0, 2, 15, 15);
  named(ReadProgress = new QProgressBar(Status_Reading_Progress), "ReadProgress");
  ReadProgress->setToolTip(QStringLiteral("Reading progress"));
  accessible::nameFromHint(ReadProgress);
  auto *progressLayout = new QHBoxLayout(Status_Reading_Progress);
  progressLayout->setContentsMargins(0, 0, 0, 0);
  progressLayout->addWidget(ReadProgress);
  // A 0–100 range shown as a percentage, for example 42 as "42%".
  ReadProgress->setRange(0, 100);
  ReadProgress->setValue(0);
  ReadProgress->setFormat(QStringLiteral("%p%"));
  // The widths of the state and position panels are minimums: a panel grows to show its
  // whole text (a long translation, a position past line 999), the picture left of the
  // position keeps its place.
  Status_Cursor_Pos->setIndent(Image_Doc_Status->width() + 2);
  Status_Cursor_Pos->setMinimumWidth(59);
  // Only the progress panel has a fixed width; the state and position panels have minimums only.
  Status_Reading_Progress->setFixedWidth(135);
  // Stretch 1 lets the main text take all free width; the permanent widgets stay on the right in
  // the order added.
  ProgramStatusBar->addWidget(StatusBar_MainText, 1);
  ProgramStatusBar->addPermanentWidget(Status_Action);
  // The position changes at every key and every spoken word, its width seldom.
  ProgramStatusBar->addPermanentWidget(new SteadyPanel(Status_Cursor_Pos, ProgramStatusBar));
  ProgramStatusBar->addPermanentWidget(Status_Reading_Progress);
}

} // namespace orlavo
