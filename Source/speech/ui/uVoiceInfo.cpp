/*
 * Builds and fills the voice information dialog and saves its contents to a text file. Each
 * non-spontaneous show asks the main window for the selected voice's description and copies it
 * into m_shown, from which both the seven read-only boxes and the saved file are built. Saving
 * runs a save dialog and collects the field captions plus the speaker, mode and engine labels.
 * voiceInfoFileLines turns them into lines with the program version and the current time, and
 * saveVoiceInfoFile writes them. A failure goes to the main window's error handler, a success to
 * its information dialog.
 */
#include "speech/ui/uVoiceInfo.h"

#include "localisation/TextNumbers.h"
#include "speech/ui/VoiceInfoWindowApi.h"
#include "widgets/AccessibleControls.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

namespace orlavo {

namespace {

// Falls back to the built-in English text when the current language has no message n.
QString messageOr(const VoiceInfoWindowApi &w, int n, const char *english) {
  const QString text = w.MessageText(n);
  return text.isEmpty() ? QString::fromLatin1(english) : text;
}

} // namespace

TfrmVoiceInfo::TfrmVoiceInfo(VoiceInfoWindowApi &window, QWidget *parent)
    : QDialog(parent), m_window(window) {
  setObjectName(QStringLiteral("frmVoiceInfo"));
  setWindowTitle(QStringLiteral("Information about voice"));
  setModal(true);

  Title_Label = new QLabel(this);
  Title_Label->setObjectName(QStringLiteral("Title_Label"));
  Title_Label->setToolTip(QStringLiteral("Description of the voice"));
  QFont big = Title_Label->font();
  big.setBold(true);
  // The title is bold at one and a half times the dialog font, so a 10-point font gives 15 points.
  big.setPointSizeF(big.pointSizeF() * 1.5);
  Title_Label->setFont(big);
  Title_Label->setWordWrap(true);

  // References to the member pointers let one loop create each caption and box and store them in
  // the members; row order here is the order on screen.
  const struct {
    QLabel *&label;
    QLineEdit *&box;
    const char *labelName;
    const char *caption;
    const char *boxName;
  } rows[] = {{Name_Label, Edit1, "Name_Label", "Name:", "Edit1"},
              {Language_Label, Edit2, "Language_Label", "Language:", "Edit2"},
              {Style_Label, Edit3, "Style_Label", "Style:", "Edit3"},
              {Gender_Label, Edit4, "Gender_Label", "Gender:", "Edit4"},
              {Product_Label, Edit5, "Product_Label", "Product:", "Edit5"},
              {Manufacturer_Label, Edit6, "Manufacturer_Label", "Manufacturer:", "Edit6"},
              {Age_Label, Edit7, "Age_Label", "Age:", "Edit7"}};
  auto *grid = new QGridLayout;
  int row = 0;
  for (const auto &r : rows) {
    r.label = new QLabel(QString::fromLatin1(r.caption), this);
    r.label->setObjectName(QLatin1String(r.labelName));
    r.box = new QLineEdit(this);
    r.box->setObjectName(QLatin1String(r.boxName));
    // Read-only: the user can select and copy a value but not change it.
    r.box->setReadOnly(true);
    r.label->setBuddy(r.box);
    grid->addWidget(r.label, row, 0);
    grid->addWidget(r.box, row, 1);
    ++row;
  }

  OK_Button = new QPushButton(QStringLiteral("&OK"), this);
  OK_Button->setObjectName(QStringLiteral("OK_Button"));
  OK_Button->setDefault(true);
  connect(OK_Button, &QPushButton::clicked, this, &QDialog::accept);
  Save_Button = new QPushButton(this);
  Save_Button->setObjectName(QStringLiteral("Save_Button"));
  Save_Button->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
  Save_Button->setToolTip(QStringLiteral("Save information about current voice to text file..."));
  // The button has only an icon and a tool tip, no text.
  accessible::nameFromHint(Save_Button);
  connect(Save_Button, &QPushButton::clicked, this, &TfrmVoiceInfo::Save_ButtonClick);

  SaveInfoDialog = new QFileDialog(this, QStringLiteral("Save information about current voice"));
  SaveInfoDialog->setObjectName(QStringLiteral("SaveInfoDialog"));
  SaveInfoDialog->setAcceptMode(QFileDialog::AcceptSave);
  SaveInfoDialog->setNameFilter(QStringLiteral("Text files (*.txt)"));
  // A name typed without an extension gets .txt appended.
  SaveInfoDialog->setDefaultSuffix(QStringLiteral("txt"));

  auto *buttons = new QHBoxLayout;
  buttons->addWidget(Save_Button);
  buttons->addStretch(1);
  buttons->addWidget(OK_Button);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(Title_Label);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  setMinimumWidth(380);
}

void TfrmVoiceInfo::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  if (!e->spontaneous())
    FormShow();
}

void TfrmVoiceInfo::FormShow() {
  // A voice that cannot be described leaves what was shown last.
  if (const std::optional<VoiceInformation> info = m_window.selectedVoiceInformation())
    m_shown = *info;
  Title_Label->setText(m_shown.title);
  const std::pair<QLineEdit *, const QString *> boxes[] = {
      {Edit1, &m_shown.name},   {Edit2, &m_shown.language}, {Edit3, &m_shown.style},
      {Edit4, &m_shown.gender}, {Edit5, &m_shown.product},  {Edit6, &m_shown.manufacturer},
      {Edit7, &m_shown.age}};
  for (const auto &[box, text] : boxes) {
    box->setText(*text);
    // Putting the cursor at 0 shows the start of a long value rather than its end.
    box->setCursorPosition(0);
  }
}

void TfrmVoiceInfo::Save_ButtonClick() {
  // The language routines keep the save dialog's title on the window until it exists.
  const QVariant title = property("SaveInfoDialogTitle");
  if (title.isValid())
    SaveInfoDialog->setWindowTitle(title.toString());
  // Cancelling, or accepting with no file chosen, writes nothing.
  if (SaveInfoDialog->exec() != QDialog::Accepted || SaveInfoDialog->selectedFiles().isEmpty())
    return;
  saveTo(SaveInfoDialog->selectedFiles().constFirst());
}

void TfrmVoiceInfo::saveTo(const QString &fileName) {
  VoiceInfoFileLabels labels;
  labels.caption = windowTitle();
  labels.speaker = messageOr(m_window, kMsgVoiceInfoSpeaker, "Speaker:");
  // The captions go in this fixed order, which differs from the screen's: Age comes before Product
  // and Manufacturer.
  for (const QLabel *l :
       {Name_Label, Language_Label, Style_Label, Gender_Label, Age_Label, Product_Label, Manufacturer_Label})
    labels.fields << l->text();
  labels.modeId = messageOr(m_window, kMsgVoiceInfoModeId, "ModeID:");
  labels.engineId = messageOr(m_window, kMsgVoiceInfoEngineId, "EngineID:");
  // The file shows the boxes as they are on the screen.
  VoiceInformation shown = m_shown;
  shown.title = Title_Label->text();
  const QStringList lines =
      voiceInfoFileLines(shown, labels, m_window.programVersion(), QDateTime::currentDateTime());
  // A failed write goes to the general error handler, and no success message is shown.
  if (const Status saved = saveVoiceInfoFile(fileName, lines); !saved) {
    m_window.ApplicationEventsException(saved.errorMessage());
    return;
  }
  m_window.showInformation(messageOr(m_window, kMsgVoiceInfoSaved, "Information about voice saved to file."),
                           QStringLiteral("Orlavo"));
}

} // namespace orlavo
