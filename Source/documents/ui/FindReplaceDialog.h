#pragma once

#include "documents/TextSearch.h"

#include "localisation/TextNumbers.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace orlavo {

// The modeless find dialog, and with replacing switched on the replace dialog: the
// search text, whole word, match case, direction; Find Next, and Replace, Replace All.
// It only asks; the editor side searches and replaces.
class FindReplaceDialog : public QDialog {
  Q_OBJECT
public:
  // The texts of the current language by language-file number (empty: English).
  using TextLookup = std::function<QString(int)>;
  FindReplaceDialog(bool replacing, QWidget *parent = nullptr, TextLookup text = {});

  SearchOptions options() const;
  QString replacement() const;
  void setFindText(const QString &text);
  bool replacing() const { return m_replacing; }

  QLineEdit *FindText_Edit = nullptr;
  QLineEdit *ReplaceText_Edit = nullptr; // replace dialog only
  QCheckBox *WholeWord_Check = nullptr;
  QCheckBox *MatchCase_Check = nullptr;
  QRadioButton *Up_Radio = nullptr;
  QRadioButton *Down_Radio = nullptr;
  QPushButton *FindNext_Button = nullptr;
  QPushButton *Replace_Button = nullptr;    // replace dialog only
  QPushButton *ReplaceAll_Button = nullptr; // replace dialog only
  QPushButton *Cancel_Button = nullptr;

Q_SIGNALS:
  void findNextRequested();
  void replaceRequested();
  void replaceAllRequested();
  void closed();

protected:
  void hideEvent(QHideEvent *e) override;
  void showEvent(QShowEvent *e) override;

private:
  void updateButtons();
  void retranslate();
  QString text(int number) const;

  bool m_replacing;
  TextLookup m_text;
  QLabel *m_findWhat = nullptr;
  QLabel *m_replaceWith = nullptr; // replace dialog only
  QGroupBox *m_direction = nullptr;
};

} // namespace orlavo
