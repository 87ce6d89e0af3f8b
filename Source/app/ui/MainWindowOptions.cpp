#include "app/ui/MainWindowOptions.h"
#include "localisation/TextNumbers.h"

#include "app/WindowPlacement.h"
#include "app/ui/uMain.h"
#include "base/ProfileIni.h"
#include "base/ProgramOptions.h"
#include "widgets/ColorValue.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>

namespace orlavo {

namespace {

// Standard and format toolbars stand to the right of the speech toolbar when it shows.
constexpr int kLeftBesideSpeechBar = 348;
constexpr int kLeftAlone = 2;

void showBar(QWidget *bar, QAction *command, bool visible) {
  bar->setVisible(visible);
  command->setChecked(visible);
}

// Without a voice to set them on, the stored values are brought onto the scale that
// the SAPI 5 sliders would give them.
void keepVoiceValues(ProgramOptions &o) {
  if (o.sapi != 5)
    return;
  o.speed = sapi5ValueFromSlider(sapi5SliderFromValue(o.speed.value_or(150)));
  o.pitch = sapi5ValueFromSlider(sapi5SliderFromValue(o.pitch.value_or(150)));
}

void placeWindow(TNotepad &w, const ProgramOptions &o) {
  QList<QRect> screens;
  int primary = 0;
  const QScreen *primaryScreen = QGuiApplication::primaryScreen();
  const QList<QScreen *> all = QGuiApplication::screens();
  for (int i = 0; i < all.size(); ++i) {
    screens.append(all.at(i)->availableGeometry());
    if (all.at(i) == primaryScreen)
      primary = i;
  }
  const QRect bounds = bringOntoScreen(o.left, o.top, o.width, o.height, screens, primary);
  // Position of the frame, size of the inside: what SaveOptions reads back.
  w.move(bounds.topLeft());
  w.resize(bounds.size());
  if (o.maximized)
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
}

} // namespace

void applyEditorFont(QTextEdit &editor, const ProgramOptions &options, bool wholeText) {
  QFont font(options.fontName);
  font.setPointSize(options.fontSize);
  font.setBold(options.fontStyle.bold);
  font.setItalic(options.fontStyle.italic);
  font.setUnderline(options.fontStyle.underline);
  font.setStrikeOut(options.fontStyle.strikeOut);
  const QColor colour = colorFromValue(options.fontColor);

  QTextCharFormat format;
  format.setFont(font, QTextCharFormat::FontPropertiesAll);
  if (colour.isValid())
    format.setForeground(colour);

  const int position = editor.textCursor().position();
  if (wholeText) {
    QTextCursor all(editor.document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(format);
  }
  editor.setFont(font);
  if (colour.isValid()) {
    QPalette p = editor.palette();
    p.setColor(QPalette::Text, colour);
    editor.setPalette(p);
  }
  QTextCursor cursor = editor.textCursor();
  cursor.setPosition(position);
  editor.setTextCursor(cursor);
  editor.setCurrentCharFormat(format);
}

void loadMainWindowOptions(TNotepad &w) {
  TProfileIni ini(w.folders().optionsFile);
  const QScreen *screen = QGuiApplication::primaryScreen();
  w.options() = ProgramOptions::read(ini, screen ? screen->geometry().size() : QSize());
  ProgramOptions &o = w.options();

  // Voice, speed and pitch.
  if (w.hooks().restoreVoice)
    w.hooks().restoreVoice(o);
  else
    keepVoiceValues(o);

  // Status bar, through its menu item (which shows or hides it).
  if (w.ui().View_Status_Menu_Item->isChecked() != o.statusBar)
    w.ui().View_Status_Menu_Item->trigger();

  // The style is loaded later under the name kept in the options.
  // Toolbars.
  showBar(w.ui().Standard_Toolbar, w.ui().StandardToolbar_Action, o.standardToolbar);
  showBar(w.ui().Format_ToolBar, w.ui().FormatToolBar_Action, o.formatToolbar);
  showBar(w.ui().Speech_Toolbar, w.ui().SpeechToolbar_Action, o.speechToolbar);
  showBar(w.ui().Voice_ToolBar, w.ui().VoiceToolbar_Action, o.voiceToolbar);
  const int left = o.speechToolbar ? kLeftBesideSpeechBar : kLeftAlone;
  for (QWidget *b :
       {static_cast<QWidget *>(w.ui().Standard_Toolbar), static_cast<QWidget *>(w.ui().Format_ToolBar)})
    b->move(left, b->y());

  // Type and Read, then the toolbars' arrangement.
  if (w.hooks().restoreTypeAndRead)
    w.hooks().restoreTypeAndRead(o.typeAndRead);
  if (w.hooks().alignToolbars)
    w.hooks().alignToolbars();

  // Editor.
  w.ui().TEXT->setLineWrapMode(o.wordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
  w.ui().WordWrap_Action->setChecked(o.wordWrap);
  if (const QColor background = colorFromValue(o.backgroundColor); background.isValid()) {
    QPalette p = w.ui().TEXT->palette();
    p.setColor(QPalette::Base, background);
    w.ui().TEXT->setPalette(p);
  }

  // Default font.
  applyEditorFont(*w.ui().TEXT, o, o.fontOverride);

  // Window bounds.
  placeWindow(w, o);

  // State panel.
  w.ui().Status_Action->setText(w.MessageText(kMsgEditor) + w.TypeAndReadStatus());
}

void saveMainWindowOptions(TNotepad &w) {
  ProgramOptions &o = w.options();
  // Type and Read, voice.
  if (w.hooks().typeAndReadOn)
    o.typeAndRead = w.hooks().typeAndReadOn();
  if (w.hooks().saveVoice)
    w.hooks().saveVoice(o);
  // Bars and style.
  o.statusBar = !w.ui().ProgramStatusBar->isHidden();
  o.standardToolbar = !w.ui().Standard_Toolbar->isHidden();
  o.formatToolbar = !w.ui().Format_ToolBar->isHidden();
  o.speechToolbar = !w.ui().Speech_Toolbar->isHidden();
  o.voiceToolbar = !w.ui().Voice_ToolBar->isHidden();
  if (w.hooks().loadedStyleName)
    o.style = w.hooks().loadedStyleName();
  if (w.hooks().languageFileName)
    o.language = w.hooks().languageFileName();
  // Editor and its font.
  // The user's choice: a document shown unwrapped for its own sake does not change it.
  o.wordWrap = w.ui().WordWrap_Action->isChecked();
  const QFont font = w.ui().TEXT->font();
  o.fontName = font.family();
  if (font.pointSize() > 0)
    o.fontSize = font.pointSize();
  o.fontStyle = FontStyleFlags{font.bold(), font.italic(), font.underline(), font.strikeOut()};
  // Window bounds: when maximized, the maximized ones.
  o.left = w.x();
  o.top = w.y();
  o.width = w.width();
  o.height = w.height();
  o.maximized = w.isMaximized();

  TProfileIni ini(w.folders().optionsFile);
  o.write(ini);
  // Options that cannot be written are not reported; the program goes on.
  logIgnoredSettingsFailure(ini.UpdateFile());
  if (w.hooks().writeRecentList)
    w.hooks().writeRecentList();
}

} // namespace orlavo
