// The main window's side of the preferences dialog and the language information.
#include "app/ui/uMain.h"

#include "app/ui/MainWindowOptions.h"
#include "localisation/LanguageModule.h"
#include "localisation/TextNumbers.h"
#include "localisation/ui/uLngInfo.h"
#include "preferences/ui/uPref.h"
#include "spell/ui/SpellCommands.h"
#include "widgets/ColorValue.h"

#include <QTextEdit>

namespace orlavo {

// The dialog is built on the first call only, from pointers to the editor and the bar, status and
// wrap controls, and is reused on later calls. Its parent is the window, so Qt deletes it together
// with the window.
void TNotepad::Preferences_ActionExecute() {
  if (!m_frmPref) {
    PreferencesWidgets w;
    w.TEXT = m_ui.TEXT;
    w.StandardToolbar_Action = m_ui.StandardToolbar_Action;
    w.FormatToolBar_Action = m_ui.FormatToolBar_Action;
    w.SpeechToolbar_Action = m_ui.SpeechToolbar_Action;
    w.VoiceToolbar_Action = m_ui.VoiceToolbar_Action;
    w.View_Status_Menu_Item = m_ui.View_Status_Menu_Item;
    w.WordWrap_Action = m_ui.WordWrap_Action;
    w.ProgramStatusBar = m_ui.ProgramStatusBar;
    m_frmPref = new TfrmPref(w, static_cast<PreferencesWindowApi &>(*this), this);
  }
  // Runs on every showing, so a language chosen since the last showing also reaches the dialog.
  TranslateDialog(QStringLiteral("Pref"));
  m_frmPref->FormShow();
  m_frmPref->exec();
}

// Unlike loading, this gives the default font to every character of the text. If the stored
// background colour is invalid, the current palette stays. The wrap mode follows the options only,
// and the WordWrap_Action check is left as it is.
void TNotepad::applyEditorAppearance() {
  QTextEdit &editor = *m_ui.TEXT;
  applyEditorFont(editor, m_options, true);
  if (const QColor background = colorFromValue(m_options.backgroundColor); background.isValid()) {
    QPalette p = editor.palette();
    p.setColor(QPalette::Base, background);
    editor.setPalette(p);
  }
  editor.setLineWrapMode(m_options.wordWrap ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

// Loads the chosen file as if it were the current language, reads its header texts and shows them.
// On the way out it reloads the current language. When the file fails to load, the error is
// reported and the dialog is not shown.
void TNotepad::showLanguageInfo(const QString &fileName) {
  if (!m_frmLngInfo) {
    m_frmLngInfo = new TfrmLngInfo(this);
    m_frmLngInfo->openLanguagesPage = [this] {
      OpenWebLink(QStringLiteral("LanguagesPage"), true, QStringLiteral("URLs"));
    };
  }
  TranslateDialog(QStringLiteral("LngInfo"));
  LanguageModule &language = *m_language;
  if (Status s = language.LoadLanguageFile(language.languagesFolder() + fileName); !s) {
    ApplicationEventsException(s.errorMessage());
    return;
  }
  LanguageInfo info;
  info.name = language.LngStr(QStringLiteral("Name"));
  info.programVersion = language.LngStr(QStringLiteral("OLVersion"));
  info.author = language.LngStr(QStringLiteral("Author"));
  // Date and time are joined with a comma and a space, for example "Date, Time".
  info.created = language.LngStr(QStringLiteral("Date")) + QStringLiteral(", ") +
                 language.LngStr(QStringLiteral("Time"));
  info.imagePath = language.languagesFolder() + language.LngStr(QStringLiteral("Image"));
  m_frmLngInfo->fill(info, programVersion(), MessageText(kMsgLanguageOutdated),
                     MessageText(kMsgOpenLanguagesPage));
  m_frmLngInfo->exec();
  // Stopped after the modal dialog returns, so the timer does not run while the dialog is hidden.
  m_frmLngInfo->VersionsTimer.stop();
  // The inspected file and the texts read meanwhile go back to the current language.
  LoadLanguage();
}

void TNotepad::AdvancedSpellingOptions() {
  m_spellCommands->AdvancedSpellingOptions();
}

void TNotepad::AddCustomDictionary() {
  m_spellCommands->AddCustomDictionary();
}

void TNotepad::spellOptionsChanged() {
  m_spellCommands->setAsYouType(m_options.spellAsYouType);
}

// A negative index is ignored; a combo box gives -1 when nothing is selected.
void TNotepad::spellLanguageChosen(int index) {
  if (index < 0)
    return;
  // In effect at once, even when the preferences are then cancelled.
  m_options.spellerLanguage = index;
  m_spellCommands->checkLanguageAvailable(index);
}

} // namespace orlavo
