#pragma once

#include "spell/SpellWords.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextEdit;

namespace orlavo {

// The spelling dialog: the misspelt word in its sentence, suggestions and the answers.
// Not modal: the editor stays usable while it shows. It only reports the answers;
// the spelling commands act on them.
class TfrmSpell : public QDialog {
  Q_OBJECT
public:
  enum class Answer { Ignore, IgnoreAll, Add, Change, ChangeAll };

  explicit TfrmSpell(QWidget *parent = nullptr);

  // Texts of the current language (lng: language text n).
  void retranslate(const std::function<QString(int)> &lng);
  // Shows the next word; the suggestions follow with showSuggestions.
  void showWord(const WordContext &context, const QString &dictionaryName);
  void showSuggestions(const QStringList &suggestions);
  QString replacement() const;

  QLabel *NotInDict_Label;
  QTextEdit *Context_Text; // the sentence, the word marked
  QLabel *ChangeTo_Label;
  QLineEdit *ChangeTo_Edit;
  QLabel *Suggestions_Label;
  QListWidget *Suggestions_List;
  QLabel *Dictionary_Label;
  QPushButton *Ignore_Button;
  QPushButton *IgnoreAll_Button;
  QPushButton *Add_Button;
  QPushButton *Change_Button;
  QPushButton *ChangeAll_Button;
  QPushButton *Options_Button;
  QPushButton *Close_Button;

Q_SIGNALS:
  void answered(TfrmSpell::Answer answer, const QString &replacement);
  void optionsRequested();
  // Closed before the last word: the answers so far stand.
  void closedEarly();

protected:
  void reject() override;

private:
  void layOut();
  QString m_noSuggestions;
  QString m_lookingUp;
  QString m_dictionaryCaption;
  bool m_suggestionsShown = false;
};

// The spelling options: which words the check passes over, and the underlining of
// misspelt words while typing. Modal.
class TfrmSpellOptions : public QDialog {
  Q_OBJECT
public:
  explicit TfrmSpellOptions(const std::function<QString(int)> &lng, QWidget *parent = nullptr);
  QCheckBox *Uppercase_CheckBox;
  QCheckBox *Digits_CheckBox;
  QCheckBox *Addresses_CheckBox;
  QPushButton *OK_Button;
  QPushButton *Cancel_Button;
};

} // namespace orlavo
