#pragma once

#include "speech/VoiceInformation.h"

#include <QDialog>

class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace orlavo {

class VoiceInfoWindowApi;

// "Information about voice": what the engine tells of the voice selected in the voice
// box, read-only, with a button that saves it to a text file.
class TfrmVoiceInfo : public QDialog {
  Q_OBJECT
public:
  explicit TfrmVoiceInfo(VoiceInfoWindowApi &window, QWidget *parent = nullptr);

  static constexpr int HelpContext = 99;

  void FormShow();
  void Save_ButtonClick();
  // Writes the shown information to fileName and says so (the save dialog's work done).
  void saveTo(const QString &fileName);

  QLabel *Title_Label = nullptr;
  QLabel *Name_Label = nullptr, *Language_Label = nullptr, *Style_Label = nullptr, *Gender_Label = nullptr,
         *Product_Label = nullptr, *Manufacturer_Label = nullptr, *Age_Label = nullptr;
  // Name, Language, Style, Gender, Product, Manufacturer, Age.
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr, *Edit5 = nullptr,
            *Edit6 = nullptr, *Edit7 = nullptr;
  QPushButton *OK_Button = nullptr;
  QPushButton *Save_Button = nullptr;
  QFileDialog *SaveInfoDialog = nullptr;

protected:
  void showEvent(QShowEvent *e) override;

private:
  VoiceInfoWindowApi &m_window;
  VoiceInformation m_shown;
};

} // namespace orlavo
