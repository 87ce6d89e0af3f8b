// The four toolbars of the main window and the strip that holds them.
#include "app/ui/MainWindowUi.h"

#include "widgets/AccessibleControls.h"
#include "widgets/ActionLink.h"
#include "widgets/ToolbarStrip.h"
#include "widgets/UiIcons.h"

#include <QMainWindow>
#include <QVBoxLayout>

namespace orlavo {

namespace {

// Every toolbar is fixed in place: it cannot be moved or floated. Its icons are square at the
// given size. Its margins are 2 pixels at the sides and 1 at the top and bottom, with 1 pixel
// between items, so the buttons fit the fixed geometry that createToolbars gives them.
QToolBar *newToolbar(QWidget *parent, int iconSize) {
  auto *bar = new QToolBar(parent);
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setIconSize(QSize(iconSize, iconSize));
  bar->setContentsMargins(0, 0, 0, 0);
  bar->layout()->setContentsMargins(2, 1, 2, 1);
  bar->layout()->setSpacing(1);
  return bar;
}

} // namespace

// Buttons appear on the bar in the order of the calls. Each gets the hint as its tool tip, status
// tip and accessible name. With NoFocus, clicking a button never takes the keyboard focus away
// from wherever it was.
QToolButton *MainWindowUi::newButton(QToolBar *bar, const char *name, const char *hint, const QIcon &icon,
                                     QAction *runs) {
  auto *button = named(new QToolButton(bar), name);
  button->setIcon(icon);
  button->setAutoRaise(true);
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolTip(QString::fromUtf8(hint));
  button->setStatusTip(QString::fromUtf8(hint));
  accessible::nameFromHint(button);
  // With a null action the button is created disabled. Nothing in this file enables it again.
  if (runs)
    ActionLink::linkButton(button, runs);
  else
    button->setEnabled(false); // its handler arrives with its subsystem
  bar->addWidget(button);
  return button;
}

// The strip's contents stack two rows with no margins or spacing: the top panel, 59 pixels high,
// and below it the voice toolbar, 30 pixels high.
void MainWindowUi::createToolbars(QMainWindow *window) {
  named(ToolBars = new ToolbarStrip(window), "ToolBars");
  auto *strip = new QWidget;
  strip->setObjectName(QStringLiteral("ToolBarsContents"));
  auto *stripLayout = new QVBoxLayout(strip);
  stripLayout->setContentsMargins(0, 0, 0, 0);
  stripLayout->setSpacing(0);

  // The top panel places its three toolbars itself: the speech toolbar two rows high on
  // the left, the standard and format toolbars stacked to its right.
  named(TopToolbarsPanel = new QWidget(strip), "TopToolbarsPanel");
  // TopToolbarsPanel must exist before these three calls, because newToolbar parents each toolbar
  // to it. The standard and format builders read actions and menus from this object, so those must
  // already be created.
  createSpeechToolbar();
  createStandardToolbar();
  createFormatToolbar();
  // The panel has no layout, so these positions are absolute. The speech toolbar covers x 2 to
  // 346, leaving a 2-pixel gap before x 348. The format row starts at y 29, overlapping the
  // standard row by one pixel.
  Speech_Toolbar->setGeometry(2, 0, 344, 59);
  Standard_Toolbar->setGeometry(348, 0, 438, 30);
  Format_ToolBar->setGeometry(348, 29, 434, 30);
  TopToolbarsPanel->setFixedHeight(59);
  // 348 + 438 + 2 = 788 is the standard toolbar's right edge plus 2 pixels, so narrowing the strip
  // never clips that toolbar.
  TopToolbarsPanel->setMinimumWidth(348 + 438 + 2);
  stripLayout->addWidget(TopToolbarsPanel);

  // This runs after createFormatToolbar because its assistive setup also names Font_List and
  // Font_Size.
  createVoiceToolbar();
  // The voice toolbar is built without a parent, so it joins the strip only here.
  Voice_ToolBar->setParent(strip);
  Voice_ToolBar->setFixedHeight(30);
  stripLayout->addWidget(Voice_ToolBar);
  ToolBars->setContents(strip);
}

// At 55 pixels each, six buttons with 1-pixel spacing and 2-pixel side margins need 6 × 55 + 5 + 4
// = 339 pixels, within the 344 given. One row of 55 plus the 1-pixel margins fits the 59-pixel
// height.
void MainWindowUi::createSpeechToolbar() {
  named(Speech_Toolbar = newToolbar(TopToolbarsPanel, 36), "Speech_Toolbar");
  // Each row writes the new button through a pointer to its member. No row carries an action, so
  // all six buttons start disabled. When the theme has no icon, the style's standard pixmap is
  // used.
  const struct {
    QToolButton **button;
    const char *name, *hint, *theme;
    QStyle::StandardPixmap fallback;
  } buttons[] = {
      {&StartReading_Button, "StartReading_Button", "Read the text aloud", "media-playback-start",
       QStyle::SP_MediaPlay},
      {&StopReading_Button, "StopReading_Button", "Stop reading", "media-playback-stop",
       QStyle::SP_MediaStop},
      {&ReadFromTheBeginning_Button, "ReadFromTheBeginning_Button", "Read the text from its beginning",
       "media-skip-backward", QStyle::SP_MediaSkipBackward},
      {&TypeAndRead_Button, "TypeAndRead_Button", "Type and Read: speak what you type",
       "accessories-character-map", QStyle::SP_MediaVolume},
      {&ReadClipboard_Button, "ReadClipboard_Button", "Read the clipboard aloud", "edit-paste",
       QStyle::SP_DialogApplyButton},
      {&ReadToFile_Button, "ReadToFile_Button", "Record speech to an audio file", "media-record",
       QStyle::SP_DriveHDIcon},
  };
  // The order of the table is the order on the bar.
  for (const auto &b : buttons) {
    *b.button = newButton(Speech_Toolbar, b.name, b.hint, themedIcon(b.theme, b.fallback));
    (*b.button)->setFixedSize(55, 55);
  }
}

// Each button takes its icon from the action it runs, so every action named here must exist before
// this call. Separators split the bar into file, clipboard, search and spelling, and bookmark
// groups.
void MainWindowUi::createStandardToolbar() {
  named(Standard_Toolbar = newToolbar(TopToolbarsPanel, 16), "Standard_Toolbar");
  QToolBar *bar = Standard_Toolbar;
  File_New_Button =
      newButton(bar, "File_New_Button", "New document", File_New_Action->icon(), File_New_Action);
  File_Open_Button =
      newButton(bar, "File_Open_Button", "Open document", File_Open_Action->icon(), File_Open_Action);
  File_Save_Button =
      newButton(bar, "File_Save_Button", "Save document", File_Save_Action->icon(), File_Save_Action);
  File_Print_Button =
      newButton(bar, "File_Print_Button", "Print", File_Print_Action->icon(), File_Print_Action);
  bar->addSeparator();
  Edit_Cut_Button = newButton(bar, "Edit_Cut_Button", "Cut", Edit_Cut_Action->icon(), Edit_Cut_Action);
  Edit_Copy_Button = newButton(bar, "Edit_Copy_Button", "Copy", Edit_Copy_Action->icon(), Edit_Copy_Action);
  Edit_Paste_Button =
      newButton(bar, "Edit_Paste_Button", "Paste", Edit_Paste_Action->icon(), Edit_Paste_Action);
  bar->addSeparator();
  Edit_Find_Button = newButton(bar, "Edit_Find_Button", "Find", Edit_Find_Action->icon(), Edit_Find_Action);
  Edit_Replace_Button =
      newButton(bar, "Edit_Replace_Button", "Replace", Edit_Replace_Action->icon(), Edit_Replace_Action);
  Edit_Speller_Button = newButton(bar, "Edit_Speller_Button", "Check spelling", Edit_Speller_Action->icon(),
                                  Edit_Speller_Action);
  bar->addSeparator();
  // The two quick-bookmark buttons run InsertQBK_Action and GoToQBK_Action. The named-bookmark
  // button below runs CustomBK_Action.
  Bookmarks_InsertQuick_Button = newButton(bar, "Bookmarks_InsertQuick_Button", "Insert quick bookmark",
                                           InsertQBK_Action->icon(), InsertQBK_Action);
  Bookmarks_JumpToQuick_Button = newButton(bar, "Bookmarks_JumpToQuick_Button", "Jump to quick bookmark",
                                           GoToQBK_Action->icon(), GoToQBK_Action);
  Bookmarks_Named_Button = newButton(bar, "Bookmarks_Named_Button", "Insert named bookmark",
                                     themedIcon("user-bookmarks", QStringLiteral("\u2630")), CustomBK_Action);
  // The arrow part drops down the list of named bookmarks.
  Bookmarks_Named_Button->setPopupMode(QToolButton::MenuButtonPopup);
  // BookmarksMenu must already exist. In MenuButtonPopup mode, the main part of the button runs
  // CustomBK_Action and only the arrow opens the menu.
  Bookmarks_Named_Button->setMenu(BookmarksMenu);
}

// The font and size boxes start disabled, like the bold, italic, underline and text-color buttons,
// which get no action. The alignment and background-color buttons run their actions.
void MainWindowUi::createFormatToolbar() {
  named(Format_ToolBar = newToolbar(TopToolbarsPanel, 16), "Format_ToolBar");
  QToolBar *bar = Format_ToolBar;
  named(Font_List = new FontFamilyBox(bar), "Font_List");
  Font_List->setToolTip(QStringLiteral("Font"));
  Font_List->setFixedWidth(150);
  Font_List->setEnabled(false);
  bar->addWidget(Font_List);
  named(Font_Size = new QComboBox(bar), "Font_Size");
  Font_Size->setEditable(true);
  // The box is editable, so sizes outside this list can be typed. The default text "10" is the
  // third entry.
  for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
    Font_Size->addItem(QString::number(size));
  Font_Size->setCurrentText(QStringLiteral("10"));
  Font_Size->setToolTip(QStringLiteral("Font size"));
  Font_Size->setFixedWidth(52);
  Font_Size->setEnabled(false);
  bar->addWidget(Font_Size);
  bar->addSeparator();

  // B, I, U are letter buttons; the style gives them their pictures later.
  Format_Bold_Style_Button = newButton(bar, "Format_Bold_Style_Button", "Bold",
                                       textIcon(QStringLiteral("B"), fontStyleLetterFont(false, false)));
  Format_Italic_Style_Button = newButton(bar, "Format_Italic_Style_Button", "Italic",
                                         textIcon(QStringLiteral("I"), fontStyleLetterFont(true, false)));
  Format_Underline_Style_Button = newButton(bar, "Format_Underline_Style_Button", "Underline",
                                            textIcon(QStringLiteral("U"), fontStyleLetterFont(false, true)));
  bar->addSeparator();
  // Format_TextColor_Menu_Item is set to run this button in connectAccessibility.
  Format_Text_Color_Button = newButton(bar, "Format_Text_Color_Button", "Text color",
                                       themedIcon("format-text-color", QStringLiteral("A")));
  Format_Background_Color_Button =
      newButton(bar, "Format_Background_Color_Button", "Background color",
                themedIcon("color-fill", QStringLiteral("\u25a7")), Format_BackgroundColor_Menu_Item);
  bar->addSeparator();
  // These run Left_, Center_ and Right_. DocumentCommands gets both these and the separate
  // LeftAlign_, CenterAlign_ and RightAlign_ actions.
  Format_Left_Align_Button =
      newButton(bar, "Format_Left_Align_Button", "Text align: Left", Left_->icon(), Left_);
  Format_Center_Align_Button =
      newButton(bar, "Format_Center_Align_Button", "Text align: Center", Center_->icon(), Center_);
  Format_Right_Align_Button =
      newButton(bar, "Format_Right_Align_Button", "Text align: Right", Right_->icon(), Right_);
}

// The bar reads, left to right: the voice label, the engine box and a speaker picture. Then come
// the speed group and the pitch group, each a label, a slider, a number box and arrows, with
// separators between the groups.
void MainWindowUi::createVoiceToolbar() {
  named(Voice_ToolBar = newToolbar(nullptr, 16), "Voice_ToolBar");
  QToolBar *bar = Voice_ToolBar;
  named(Voice_Label = new QLabel(QStringLiteral(" Voice: "), bar), "Voice_Label");
  bar->addWidget(Voice_Label);
  named(EnginesComboBox = new QComboBox(bar), "EnginesComboBox");
  EnginesComboBox->setToolTip(QStringLiteral("Voice used for reading"));
  EnginesComboBox->setMaxVisibleItems(16);
  EnginesComboBox->setMinimumWidth(220);
  EnginesComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  bar->addWidget(EnginesComboBox);
  named(Label1 = new QLabel(bar), "Label1");
  Label1->setPixmap(speakerIcon().pixmap(16, 16));
  Label1->setToolTip(QStringLiteral("Voices"));
  Label1->setContentsMargins(4, 0, 4, 0);
  bar->addWidget(Label1);
  bar->addSeparator();

  // The member is taken by reference so the lambda fills the caller's pointer. The 0 to 20 range
  // matches the arrows' range set below.
  auto slider = [bar](QSlider *&member, const char *name, MainWindowUi *ui, const char *hint) {
    member = ui->named(new QSlider(Qt::Horizontal, bar), name);
    member->setRange(0, 20);
    member->setFixedWidth(100);
    member->setToolTip(QString::fromUtf8(hint));
    bar->addWidget(member);
  };
  // Three characters are allowed, but the box is as wide as four zeros plus 8 pixels, so three
  // digits fit with room to spare.
  auto numberBox = [bar](QLineEdit *&member, const char *name, MainWindowUi *ui, const char *hint) {
    member = ui->named(new QLineEdit(bar), name);
    member->setMaxLength(3);
    member->setAlignment(Qt::AlignCenter);
    member->setFixedWidth(member->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    member->setToolTip(QString::fromUtf8(hint));
    bar->addWidget(member);
  };
  named(Speed_Label = new QLabel(QStringLiteral(" Speed: "), bar), "Speed_Label");
  bar->addWidget(Speed_Label);
  slider(SpeedTrackbar, "SpeedTrackbar", this, "Speed of speech");
  numberBox(SpeedEdit, "SpeedEdit", this, "Speed of speech");
  named(SpeedUpDown = new UpDown(bar), "SpeedUpDown");
  bar->addWidget(SpeedUpDown);
  bar->addSeparator();
  named(Pitch_Label = new QLabel(QStringLiteral(" Pitch: "), bar), "Pitch_Label");
  bar->addWidget(Pitch_Label);
  slider(PitchTrackbar, "PitchTrackbar", this, "Pitch of the voice");
  numberBox(PitchEdit, "PitchEdit", this, "Pitch of the voice");
  named(PitchUpDown = new UpDown(bar), "PitchUpDown");
  bar->addWidget(PitchUpDown);
  // The arrows share the sliders' 0 to 20 range.
  for (UpDown *arrows : {SpeedUpDown, PitchUpDown})
    arrows->setRange(0, 20);
  // This must follow the creation of every voice control, and of Font_List and Font_Size, since it
  // names or links all of them.
  connectVoiceToolbarForAssistiveTechnology();

  // Voice choice, speed and pitch come alive with the speech engines.
  for (QWidget *w : std::initializer_list<QWidget *>{EnginesComboBox, SpeedTrackbar, SpeedEdit, SpeedUpDown,
                                                     PitchTrackbar, PitchEdit, PitchUpDown})
    w->setEnabled(false);
}

// Names, labels and values as a screen reader needs them: each label belongs to the
// control after it, the sliders tell the number their box shows, each box with its arrows
// is a spin box, and the arrows are named after their hints.
void MainWindowUi::connectVoiceToolbarForAssistiveTechnology() {
  // Each label becomes the buddy of the control after it, so a screen reader announces the label
  // with that control.
  Voice_Label->setBuddy(EnginesComboBox);
  Speed_Label->setBuddy(SpeedTrackbar);
  Pitch_Label->setBuddy(PitchTrackbar);
  const struct {
    UpDown *arrows;
    const char *upName, *upHint, *downName, *downHint;
  } arrowRows[] = {{SpeedUpDown, "SpeedUp_Arrow", "Faster", "SpeedDown_Arrow", "Slower"},
                   {PitchUpDown, "PitchUp_Arrow", "Higher", "PitchDown_Arrow", "Lower"}};
  for (const auto &row : arrowRows) {
    // named returns the widget, so the tool tip is set on the same arrow button it has just named.
    named(row.arrows->upButton(), row.upName)->setToolTip(QString::fromUtf8(row.upHint));
    named(row.arrows->downButton(), row.downName)->setToolTip(QString::fromUtf8(row.downHint));
  }
  // This runs after the arrows' tool tips are set above, so each arrow is named after its hint.
  for (QWidget *control : std::initializer_list<QWidget *>{EnginesComboBox, SpeedTrackbar, SpeedEdit,
                                                           PitchTrackbar, PitchEdit, SpeedUpDown->upButton(),
                                                           SpeedUpDown->downButton(), PitchUpDown->upButton(),
                                                           PitchUpDown->downButton(), Font_List, Font_Size})
    accessible::nameFromHint(control);
  accessible::valueShownIn(SpeedTrackbar, SpeedEdit);
  accessible::valueShownIn(PitchTrackbar, PitchEdit);
  accessible::presentAsSpinBox(SpeedEdit, SpeedUpDown);
  accessible::presentAsSpinBox(PitchEdit, PitchUpDown);
}

} // namespace orlavo
