#pragma once

#include "support/BugReport.h"

#include <QDialog>
#include <QFrame>
#include <QTimer>

#include <functional>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace orlavo {

class BugReportWindowApi;

// A blank area that only reacts to a click.
class ClickArea : public QFrame {
public:
  using QFrame::QFrame;
  std::function<void()> onClick;

protected:
  void mouseReleaseEvent(QMouseEvent *e) override;
};

// The bug report: the user describes a fault and sends it to the maker by a form post
// or through the mail program. Created on first use and kept with its contents.
class TfrmBugReport : public QDialog {
  Q_OBJECT
public:
  TfrmBugReport(BugReportWindowApi &window, QWidget *parent);

  void FormShow();
  void SendBtnClick();
  void CancelBtnClick();
  void RadioButton2Click(); // either name/e-mail choice
  // Esc and the close box cancel: the contents go.
  void reject() override { CancelBtnClick(); }

  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7;
  QLabel *Label8; // the puzzle's state, hidden
  QLabel *Status_Label;
  QPlainTextEdit *Memo1; // the steps
  QPlainTextEdit *Memo2; // the error description
  QRadioButton *RadioButton1, *RadioButton2, *RadioButton3, *RadioButton4;
  QLineEdit *Edit1, *Edit2; // name and e-mail address
  QCheckBox *AttachLog_CheckBox;
  QPushButton *SendBtn, *CancelBtn;
  ClickArea *Panel2, *Panel3; // the puzzle's right and left areas
  QTimer Timer1;

  BugReportSender &sender() { return m_sender; }
  const ClickPuzzle &puzzle() const { return m_puzzle; }

protected:
  void hideEvent(QHideEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void createControls();
  BugReportContent content() const;
  SystemFacts facts() const;
  void sendByMail(const BugReportContent &c);
  void sendByPost(BugReportContent c);
  void SenderFinished(const orlavo::SendOutcome &outcome);
  void setSending(bool sending);
  void puzzleClick(ClickPuzzle::Area area);
  void warn(int messageNumber, int icon, const QString &extra = {});

  BugReportWindowApi &m_window;
  BugReportSender m_sender;
  ClickPuzzle m_puzzle;
  QButtonGroup *m_contactGroup;
  QButtonGroup *m_wayGroup;
};

} // namespace orlavo
