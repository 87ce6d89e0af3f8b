#pragma once

#include "base/Result.h"

#include <QDialog>
#include <QList>

class QFrame;
class QLabel;
class QPushButton;

namespace orlavo {

class EnginesWindowApi;
class HyperLabel;

// "Get more voices!": links to voices for eleven languages, shown once on the first
// start with a spoken welcome, and from the Help menu without it.
class TfrmEngines : public QDialog {
  Q_OBJECT
public:
  explicit TfrmEngines(EnginesWindowApi &window, QWidget *parent = nullptr);

  // The next showing speaks the welcome; the Help menu clears it.
  bool SpeakWelcome = true;

  // Shows the dialog if this is the user's first start (not for "-REG" / "-UNREG"
  // runs), then records that it was shown. Returns the outcome of that record.
  Status DoFirstRun(const QStringList &arguments, const QString &optionsFile);

  void FormShow();
  void HyperLabel12Click(int tag);
  void HyperLabel1Click();

  QLabel *MainText_Label = nullptr;
  QList<HyperLabel *> LanguageLinks; // HyperLabel2 ... HyperLabel12, tags 1 ... 11
  QFrame *Translators_Panel = nullptr;
  QLabel *Want_Label = nullptr;
  HyperLabel *HyperLabel1 = nullptr; // the translators' link
  QLabel *Features_Label = nullptr;
  QLabel *Link_Label = nullptr;
  QLabel *UACRemark = nullptr; // a remark for another system's users: never shown here
  QPushButton *Close_Button = nullptr;

protected:
  void showEvent(QShowEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  EnginesWindowApi &m_window;
};

} // namespace orlavo
