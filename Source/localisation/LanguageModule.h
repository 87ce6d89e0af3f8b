#pragma once

#include "localisation/LanguageText.h"
#include "localisation/MessageList.h"
#include "localisation/TranslationTarget.h"

#include <QString>

#include <vector>

namespace orlavo {

// One assignment of a numbered entry: to a control's text, or (slot Message) to a
// message text of LngElements.
struct TextAssignment {
  enum Kind : unsigned char { Control, Message } kind;
  int entry;
  const char *window;  // "" for the main window
  const char *control; // objectName; "" for the window itself
  TextSlot slot;
  int index; // page number for TextSlot::Page; message number for Message
};

// The language texts, the message list and the routines that apply a language to the
// windows. Owned by the main window for the whole run.
class LanguageModule {
public:
  // programFolder ends with "/"; language files live in its "Languages/".
  explicit LanguageModule(QString programFolder);

  void setProgramFolder(const QString &programFolder) { m_programFolder = programFolder; }
  QString languagesFolder() const { return m_programFolder + QStringLiteral("Languages/"); }
  QString currentLanguagePath() const { return languagesFolder() + LanguageFileName; }
  // "tips_" + the part of LanguageFileName before its first "." + ".txt".
  QString tipsFilePath() const;

  QString Lng(int n) { return texts.Lng(n); }
  QString LngStr(const QString &key) const { return texts.LngStr(key); }
  Status LoadLanguageFile(const QString &fileName) { return texts.LoadLanguageFile(fileName); }

  // Creation of the main window: loads the current language file and fills message
  // texts 5 and 4 from entries 2004 and 2005. A file that cannot be read leaves both
  // messages as they are and returns the error text (empty on success).
  QString LoadStartupLanguageFile();

  // Reads english.lng and the current language file and applies them to every window
  // that exists for the whole run. A file that cannot be read ends the application at
  // once with the log line "Error loading language module."; the menu bar is refreshed
  // in every case.
  void LoadLanguage(TranslationTarget &target);

  // Translates one dialog created on demand ("About", "Record", "Plugin", "Bookmarks",
  // "LngInfo", "VoiceInfo", "SendBugReport", "SAPI4Voice", "Pref"; any letter case).
  // Nothing happens for another name or a dialog that does not exist yet.
  void TranslateDialog(const QString &name, TranslationTarget &target);

  // Every control assignment LoadLanguage makes, in order (for checks of the windows).
  static std::vector<TextAssignment> loadLanguageAssignments();
  // The assignments of one TranslateDialog list; empty for an unknown name.
  static std::vector<TextAssignment> dialogAssignments(const QString &name);
  // The class name of the dialog a TranslateDialog name stands for; empty when unknown.
  static QString dialogWindowName(const QString &name);

  LanguageTexts texts;
  MessageList LngElements;
  QString LanguageFileName = QStringLiteral("english.lng");

private:
  // Reads english.lng and the current language file into texts; false when one of them
  // cannot be read.
  bool loadBothTexts();
  void applyToWindows(TranslationTarget &target);
  void apply(const std::vector<TextAssignment> &list, TranslationTarget &target);
  QString m_programFolder;
};

} // namespace orlavo
