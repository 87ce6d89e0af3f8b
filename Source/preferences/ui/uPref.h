#pragma once

#include "preferences/ui/PreferencesWindowApi.h"

#include <QDialog>
#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace orlavo {

// The preferences: four pages (General, Editor, Reading, Spell check) that work on
// copies of the settings; only OK applies them and saves the options.
class TfrmPref : public QDialog {
  Q_OBJECT
public:
  TfrmPref(const PreferencesWidgets &widgets, PreferencesWindowApi &window, QWidget *parent = nullptr);

  void FormShow();
  void OK_ButtonClick();
  void RefreshLanguagesList();
  void Lng_Load_ButtonClick();
  void Lng_Info_ButtonClick();
  void showPage(int page);
  // The file names of the listed languages, in list order.
  const QStringList &languageFiles() const { return m_languageFiles; }

  QPushButton *Page1_Button, *Page2_Button, *Page3_Button, *Page4_button;
  QStackedWidget *OptionsPages;
  // General
  QLabel *Toolbars_Label;
  QCheckBox *StandardTB, *FormatTB, *SpeechTB, *VoiceTB, *StatusTB;
  QLabel *Language_Label;
  QListWidget *LanguagesList;
  QPushButton *Lng_Info_Button, *Lng_Load_Button;
  QFrame *Shape11; // the frame round the language list
  // Editor
  QLabel *TextEditor_Label;
  QFrame *Background; // the sample's background
  QLabel *Text1, *Text2;
  QPushButton *Font_Button, *Color_Button, *Background_Button;
  QCheckBox *WordWrap_CheckBox, *DefFont_CheckBox, *Position_CheckBox;
  // Reading
  QLabel *TypeRead_Label;
  QRadioButton *Word_TR, *Sentence_TR;
  QLabel *VisualEffects_Label, *HighlightColor_Label;
  QFrame *Shape1; // the highlight colour's sample
  QPushButton *HighlightColor_Button;
  // Spell check
  QLabel *Warning_Label, *Dictionaries_Label, *Note_Label;
  QListWidget *DicsList;
  QPushButton *AddDict_Button, *AdvSpell_Button;
  QCheckBox *Changes_CheckBox, *AsYouType_CheckBox;
  // Bottom row
  QPushButton *VoiceHelpBtn;
  QLabel *Hint_Label;
  QPushButton *OK_Button, *Cancel_Button, *Help_Button;

protected:
  void showEvent(QShowEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *e) override;
  bool event(QEvent *e) override;

private:
  QWidget *buildGeneralPage();
  QWidget *buildEditorPage();
  QWidget *buildReadingPage();
  QWidget *buildSpellPage();
  void connectControls();
  void colourPageButtons();
  void applyToolbars();
  void updateAccessibleNames();
  void chooseSampleColour(bool background);
  void setSampleFont(const QFont &font, const QColor &colour);

  PreferencesWidgets m_w;
  PreferencesWindowApi &m_window;
  QStringList m_languageFiles;
  QColor BtnColor{0xFF, 0xF1, 0xE1};       // page buttons
  QColor BtnColorActive{0xFF, 0xDF, 0xBF}; // the current page's button
  QColor m_sampleColour;
  QColor m_sampleBackground;
  QColor m_highlight;
};

} // namespace orlavo
