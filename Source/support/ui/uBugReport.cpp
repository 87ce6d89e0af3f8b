/*
 * Collects a fault description, optional contact details and an optional log tail, then sends them
 * either as a form post to the configured server or as a mail link opened in the mail program.
 * FormShow prepares each showing, SendBtnClick validates and picks the route, and a post runs
 * asynchronously in BugReportSender until SenderFinished restores the form. setSending(true) and
 * setSending(false) must come in pairs, because they push and pop the application's override
 * cursor. CancelBtnClick is the one exit: it aborts a running post, clears the form and rejects
 * the dialog. A hidden click puzzle on two corner areas is shown through Label8 while Ctrl, Shift
 * and Alt are all held.
 */
#include "support/ui/uBugReport.h"

#include "base/AppFolders.h"
#include "base/MessageDialogApi.h"
#include "localisation/TextNumbers.h"
#include "support/ui/BugReportWindowApi.h"
#include "widgets/ObjectNames.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orlavo {

namespace {

// The event filter shows Label8 only while every one of these three modifiers is held, not just
// any of them.
constexpr auto kAllThree = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;

} // namespace

void ClickArea::mouseReleaseEvent(QMouseEvent *e) {
  QFrame::mouseReleaseEvent(e);
  if (onClick)
    onClick();
}

// m_sender gets this dialog as its parent. The fixed-size hint matches FormShow, which pins the
// size for each showing.
TfrmBugReport::TfrmBugReport(BugReportWindowApi &window, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                          Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_window(window), m_sender(this) {
  setObjectName(QStringLiteral("frmBugReport"));
  setWindowTitle(QStringLiteral("Send bug report"));
  createControls();
  Timer1.setInterval(200);
  // Label8 is refreshed every 200 ms while the dialog is shown; hideEvent stops the timer and
  // FormShow starts it again.
  connect(&Timer1, &QTimer::timeout, this, [this] { Label8->setText(QString::number(m_puzzle.state())); });
  connect(SendBtn, &QPushButton::clicked, this, &TfrmBugReport::SendBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TfrmBugReport::CancelBtnClick);
  // Both buttons of the contact pair go to one handler, which reads only RadioButton2, so it gives
  // the same result whichever toggle fires. The bool from toggled is dropped.
  connect(RadioButton1, &QRadioButton::toggled, this, &TfrmBugReport::RadioButton2Click);
  connect(RadioButton2, &QRadioButton::toggled, this, &TfrmBugReport::RadioButton2Click);
  connect(&m_sender, &BugReportSender::finished, this, &TfrmBugReport::SenderFinished);
  Panel2->onClick = [this] { puzzleClick(ClickPuzzle::Area::Right); };
  Panel3->onClick = [this] { puzzleClick(ClickPuzzle::Area::Left); };
  // The window sees every key first, to show the puzzle's state while Ctrl, Shift and Alt
  // are held.
  for (QWidget *w : findChildren<QWidget *>())
    w->installEventFilter(this);
  installEventFilter(this);
}

void TfrmBugReport::createControls() {
  Label1 = named(
      new QLabel(QStringLiteral("If you found an error, bug or other incorrect element in Orlavo, send us "
                                "bug report or error information and we fix this in nearest versions of "
                                "program!"),
                 this),
      "Label1");
  Label1->setWordWrap(true);
  Label3 = named(new QLabel(QStringLiteral("Error description:"), this), "Label3");
  Memo2 = named(new QPlainTextEdit(this), "Memo2");
  Label2 = named(new QLabel(QStringLiteral("Reproducing error by steps:"), this), "Label2");
  Memo1 = named(new QPlainTextEdit(this), "Memo1");
  // With tab-changes-focus on, Tab leaves the memo instead of typing a tab character.
  for (QPlainTextEdit *memo : {Memo1, Memo2}) {
    memo->setTabChangesFocus(true);
    memo->setFixedHeight(58);
  }
  Label3->setBuddy(Memo2);
  Label2->setBuddy(Memo1);
  Label5 = named(
      new QLabel(QStringLiteral("If you type your e-mail, we inform you as soon as error will be fixed! "
                                "Do you agree?"),
                 this),
      "Label5");
  Label5->setWordWrap(true);
  RadioButton2 = named(new QRadioButton(QStringLiteral("Yes, I agree to type my name and e-mail:"), this),
                       "RadioButton2");
  RadioButton1 = named(new QRadioButton(QStringLiteral("No, I will check new versions by itself"), this),
                       "RadioButton1");
  // Every radio button here has the same parent, so auto-exclusivity alone would join all four
  // into one set. The two button groups make contact choice and send route separate choices.
  m_contactGroup = new QButtonGroup(this);
  m_contactGroup->addButton(RadioButton2);
  m_contactGroup->addButton(RadioButton1);
  Label4 = named(new QLabel(QStringLiteral("Your name:"), this), "Label4");
  Edit1 = named(new QLineEdit(this), "Edit1");
  Label6 = named(new QLabel(QStringLiteral("E-mail:"), this), "Label6");
  Edit2 = named(new QLineEdit(this), "Edit2");
  Label4->setBuddy(Edit1);
  Label6->setBuddy(Edit2);
  Label7 = named(new QLabel(QStringLiteral("Send report by:"), this), "Label7");
  RadioButton3 =
      named(new QRadioButton(QStringLiteral("Internet (connection required)"), this), "RadioButton3");
  RadioButton4 = named(new QRadioButton(QStringLiteral("E-mail client"), this), "RadioButton4");
  m_wayGroup = new QButtonGroup(this);
  m_wayGroup->addButton(RadioButton3);
  m_wayGroup->addButton(RadioButton4);
  AttachLog_CheckBox = named(new QCheckBox(this), "AttachLog_CheckBox");
  Status_Label = named(new QLabel(this), "Status_Label");
  SendBtn = named(new QPushButton(QStringLiteral("&Send"), this), "SendBtn");
  CancelBtn = named(new QPushButton(QStringLiteral("&Cancel"), this), "CancelBtn");
  SendBtn->setDefault(true);
  Panel2 = named(new ClickArea(this), "Panel2");
  Panel3 = named(new ClickArea(this), "Panel3");
  Panel2->setFixedSize(25, 25);
  Panel3->setFixedSize(25, 25);
  Label8 = named(new QLabel(QStringLiteral("0"), this), "Label8");
  Label8->hide();

  auto *contact = new QGridLayout;
  contact->addWidget(Label4, 0, 0);
  contact->addWidget(Edit1, 0, 1);
  contact->addWidget(Label6, 0, 2);
  contact->addWidget(Edit2, 0, 3);
  auto *ways = new QHBoxLayout;
  ways->addWidget(Label7);
  ways->addWidget(RadioButton3);
  ways->addWidget(RadioButton4);
  ways->addStretch();
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(Panel3);
  buttons->addWidget(Label8);
  buttons->addWidget(Status_Label, 1);
  buttons->addWidget(SendBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(Panel2);
  auto *layout = new QVBoxLayout(this);
  for (QWidget *w :
       {static_cast<QWidget *>(Label1), static_cast<QWidget *>(Label3), static_cast<QWidget *>(Memo2),
        static_cast<QWidget *>(Label2), static_cast<QWidget *>(Memo1), static_cast<QWidget *>(Label5),
        static_cast<QWidget *>(RadioButton2)})
    layout->addWidget(w);
  layout->addLayout(contact);
  layout->addWidget(RadioButton1);
  layout->addLayout(ways);
  layout->addWidget(AttachLog_CheckBox);
  layout->addLayout(buttons);
  // Label1 wraps its text, so this minimum width keeps the layout from squeezing it into many
  // short lines.
  Label1->setMinimumWidth(426);
}

void TfrmBugReport::FormShow() {
  RadioButton2->setChecked(true);
  RadioButton2Click();
  // An empty result means there is no log file. The checkbox is then disabled and its text says
  // so; otherwise the text names the newest log file.
  const QString log = newestLogFile(m_window.dataFolder());
  AttachLog_CheckBox->setEnabled(!log.isEmpty());
  AttachLog_CheckBox->setText(log.isEmpty() ? m_window.Lng(kLngAttachLogNone)
                                            : m_window.Lng(kLngAttachLog).arg(QFileInfo(log).fileName()));
  Status_Label->clear();
  // A fixed size, fitted to the texts of the current language.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  adjustSize();
  setFixedSize(size().expandedTo(QSize(450, 320)));
  Timer1.start();
  // screen() can be null; the window is then left where it is instead of being centred.
  if (QScreen *s = screen())
    move(s->availableGeometry().center() - rect().center());
}

void TfrmBugReport::hideEvent(QHideEvent *e) {
  Timer1.stop();
  QDialog::hideEvent(e);
}

void TfrmBugReport::RadioButton2Click() {
  const bool give = RadioButton2->isChecked();
  Edit1->setEnabled(give);
  Edit2->setEnabled(give);
}

BugReportContent TfrmBugReport::content() const {
  BugReportContent c;
  c.description = Memo2->toPlainText();
  c.steps = Memo1->toPlainText();
  c.name = Edit1->text();
  c.email = Edit2->text();
  c.giveContact = RadioButton2->isChecked();
  return c;
}

SystemFacts TfrmBugReport::facts() const {
  // Before the window is placed it may have no screen, so the primary screen is used, and an empty
  // size if there is none.
  const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
  return SystemFacts::gather(programVersion(), m_window.programFolder(), s ? s->size() : QSize());
}

// Returns void so that callers can write `return warn(...)`. Any extra text follows the message
// after a blank line.
void TfrmBugReport::warn(int messageNumber, int icon, const QString &extra) {
  QString text = m_window.messageText(messageNumber);
  if (!extra.isEmpty())
    text += QStringLiteral("\n\n") + extra;
  m_window.MessageDialog(text, icon, m_window.messageText(kMsgBugReportCaption), message_buttons::Ok);
}

void TfrmBugReport::SendBtnClick() {
  const BugReportContent c = content();
  switch (checkReport(c)) {
  case ReportProblem::NothingDescribed:
    return warn(kMsgBugReportNothingDescribed, message_icon::Warning);
  case ReportProblem::ContactMissing:
    return warn(kMsgBugReportContactMissing, message_icon::Warning);
  case ReportProblem::None:
    break;
  }
  // If neither route button is checked, the click does nothing.
  if (RadioButton4->isChecked())
    sendByMail(c);
  else if (RadioButton3->isChecked())
    sendByPost(c);
}

// The mail route never adds the log; when the log box is ticked, the status line tells the user
// this instead.
void TfrmBugReport::sendByMail(const BugReportContent &c) {
  m_window.openAddress(mailtoUrl(m_window.urlAddress(QStringLiteral("SupportEmail")), c, facts()));
  if (AttachLog_CheckBox->isChecked())
    Status_Label->setText(m_window.Lng(kLngMailHasNoLog));
}

// c is taken by value so the log can be added to this copy only.
void TfrmBugReport::sendByPost(BugReportContent c) {
  const QUrl endpoint = bugReportEndpoint(m_window.urlAddress(QStringLiteral("BugReportServer")));
  const EndpointKind kind = endpointKind(endpoint);
  // An unusable address stops here, and the error shows the configured value so it can be checked.
  if (kind == EndpointKind::Invalid)
    return warn(kMsgBugReportFailed, message_icon::Error,
                QStringLiteral("BugReportServer = \"%1\"")
                    .arg(m_window.urlAddress(QStringLiteral("BugReportServer"))));
  // Nothing travels in the clear unless the user says so.
  const bool plainAllowed =
      kind == EndpointKind::Plain &&
      m_window.MessageDialog(m_window.Lng(kLngPlainHttpQuestion).arg(endpoint.toDisplayString()),
                             message_icon::Warning, m_window.messageText(kMsgBugReportCaption),
                             message_buttons::YesNo) == message_result::Yes;
  // If the user answers No to plain HTTP, the send stops without any further message.
  if (kind == EndpointKind::Plain && !plainAllowed)
    return;
  // The log is only read when the box is both enabled (a log exists) and ticked. A failed read
  // cancels the whole send.
  if (AttachLog_CheckBox->isEnabled() && AttachLog_CheckBox->isChecked()) {
    Result<QByteArray> log = logTail(newestLogFile(m_window.dataFolder()));
    if (!log)
      return warn(kMsgBugReportFailed, message_icon::Error, log.errorMessage());
    c.log = std::move(log).value();
  }
  setSending(true);
  // plainAllowed tells the sender that an unencrypted address was approved by the user.
  m_sender.send(endpoint, formBody(c, facts()), plainAllowed);
}

void TfrmBugReport::SenderFinished(const SendOutcome &outcome) {
  setSending(false);
  // On failure the form keeps its contents for another try. On success CancelBtnClick clears the
  // form and closes it.
  if (!outcome.delivered)
    return warn(kMsgBugReportFailed, message_icon::Error, outcome.detail);
  warn(kMsgBugReportSent, message_icon::Information);
  CancelBtnClick();
}

void TfrmBugReport::setSending(bool sending) {
  Status_Label->setText(sending ? m_window.Lng(kLngSendingReport) : QString());
  // Edit1 and Edit2 are not in this list; when sending ends, RadioButton2Click works out their
  // state again from the contact choice.
  for (QWidget *w : {static_cast<QWidget *>(SendBtn), static_cast<QWidget *>(Memo1),
                     static_cast<QWidget *>(Memo2), static_cast<QWidget *>(RadioButton1),
                     static_cast<QWidget *>(RadioButton2), static_cast<QWidget *>(RadioButton3),
                     static_cast<QWidget *>(RadioButton4), static_cast<QWidget *>(AttachLog_CheckBox)})
    w->setEnabled(!sending);
  // Each setSending(true) pushes a cursor and each false pops one, so calls must stay paired.
  if (sending)
    QApplication::setOverrideCursor(Qt::BusyCursor);
  else
    QApplication::restoreOverrideCursor();
  if (!sending)
    RadioButton2Click();
}

void TfrmBugReport::CancelBtnClick() {
  // setSending(false) is only called when a post was running, which keeps the cursor push and pop
  // balanced.
  if (m_sender.busy()) {
    m_sender.abort();
    setSending(false);
  }
  Memo1->clear();
  Memo2->clear();
  Edit1->clear();
  Edit2->clear();
  AttachLog_CheckBox->setChecked(false);
  // The form goes back to its defaults: no contact and the Internet route.
  RadioButton1->setChecked(true);
  RadioButton3->setChecked(true);
  // This calls the base class directly, because this class's reject() calls CancelBtnClick and
  // would recurse.
  QDialog::reject();
}

void TfrmBugReport::puzzleClick(ClickPuzzle::Area area) {
  const ClickPuzzle::Effect effect = m_puzzle.click(area);
  // Every click beeps. A start-over beeps a second time 250 ms later, after the reset, so the two
  // sounds can be told apart.
  QApplication::beep();
  if (effect.speakHidden)
    m_window.readHelp(8);
  if (effect.startedOver)
    QTimer::singleShot(250, this, [this] {
      m_puzzle.reset();
      QApplication::beep();
    });
}

bool TfrmBugReport::eventFilter(QObject *watched, QEvent *event) {
  // The filter sees key events from the dialog and every child, so the state holds wherever the
  // focus is.
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
    const auto *key = static_cast<QKeyEvent *>(event);
    // Platforms differ in whether a modifier key's own event names that modifier: the
    // key itself says whether it is now held.
    Qt::KeyboardModifiers held = key->modifiers();
    const Qt::KeyboardModifier own = key->key() == Qt::Key_Control ? Qt::ControlModifier
                                     : key->key() == Qt::Key_Shift ? Qt::ShiftModifier
                                     : key->key() == Qt::Key_Alt   ? Qt::AltModifier
                                                                   : Qt::NoModifier;
    // Example: with Ctrl and Shift held, pressing Alt adds AltModifier even if the event leaves it
    // out, so all three are set and Label8 appears. Releasing Shift removes it again.
    if (event->type() == QEvent::KeyPress)
      held |= own;
    else
      held &= ~own;
    Label8->setVisible((held & kAllThree) == kAllThree);
  }
  // The event is never consumed here; it goes on to its target.
  return QDialog::eventFilter(watched, event);
}

} // namespace orlavo
