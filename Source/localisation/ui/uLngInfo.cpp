/*
 * Builds the language information dialog in code and fills it from a LanguageInfo. fill sets the
 * texts and picture, then compares the file's program version with the running one. When
 * languageFileOutdated reports the file as outdated, fill shows the update button and starts a 500
 * ms timer whose ticks toggle an underline on the bold version label. Escape goes through the
 * Close button.
 */
#include "localisation/ui/uLngInfo.h"

#include "localisation/LanguageList.h"
#include "widgets/ObjectNames.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace orlavo {

namespace {

void setFontStyle(QLabel *label, bool bold, bool underline) {
  QFont f = label->font();
  f.setBold(bold);
  f.setUnderline(underline);
  label->setFont(f);
}

} // namespace

TfrmLngInfo::TfrmLngInfo(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmLngInfo"));
  setWindowTitle(QStringLiteral("Language information"));
  // A fixed-size dialog with only a title and a close button on its frame.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                 Qt::WindowTitleHint);
  Label1 = named(new QLabel(QStringLiteral("Name:"), this), "Label1");
  Label3 = named(new QLabel(QStringLiteral("Program version:"), this), "Label3");
  Label4 = named(new QLabel(QStringLiteral("Author:"), this), "Label4");
  Label5 = named(new QLabel(QStringLiteral("Creation date:"), this), "Label5");
  Label2 = named(new QLabel(QStringLiteral("Image:"), this), "Label2");
  Lng_Name = named(new QLabel(this), "Lng_Name");
  Lng_OLVersion = named(new QLabel(this), "Lng_OLVersion");
  Lng_Author = named(new QLabel(this), "Lng_Author");
  Lng_CreationDate = named(new QLabel(this), "Lng_CreationDate");
  Lng_Image = named(new QLabel(this), "Lng_Image");
  Lng_Image->setFixedSize(24, 17);
  UpdateIcon = named(new QPushButton(this), "UpdateIcon");
  UpdateIcon->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
  UpdateIcon->setFlat(true);
  UpdateIcon->setFixedSize(20, 20);
  UpdateIcon->setCursor(Qt::PointingHandCursor);
  UpdateIcon->hide();
  Close_Button = named(new QPushButton(QStringLiteral("&Close"), this), "Close_Button");
  auto *grid = new QGridLayout(this);
  // Each pair is one grid row, with the caption in column 0 and the value in column 1; after the
  // loop r is 5, the row used for Close.
  const std::pair<QLabel *, QWidget *> rows[] = {{Label1, Lng_Name},
                                                 {Label3, Lng_OLVersion},
                                                 {Label4, Lng_Author},
                                                 {Label5, Lng_CreationDate},
                                                 {Label2, Lng_Image}};
  int r = 0;
  for (const auto &[label, value] : rows) {
    grid->addWidget(label, r, 0);
    grid->addWidget(value, r++, 1);
  }
  // Column 2 of row 1 puts the update button beside the program version.
  grid->addWidget(UpdateIcon, 1, 2);
  grid->addWidget(Close_Button, r, 1, 1, 2, Qt::AlignRight);
  resize(255, 181);
  VersionsTimer.setInterval(500);
  connect(&VersionsTimer, &QTimer::timeout, this, &TfrmLngInfo::VersionsTimerTimer);
  connect(Close_Button, &QPushButton::clicked, this, &QDialog::accept);
  // Clicking does nothing until the owner sets openLanguagesPage.
  connect(UpdateIcon, &QPushButton::clicked, this, [this] {
    if (openLanguagesPage)
      openLanguagesPage();
  });
}

void TfrmLngInfo::fill(const LanguageInfo &info, const QString &programVersion, const QString &outdatedHint,
                       const QString &updateHint) {
  Lng_Name->setText(info.name);
  Lng_OLVersion->setText(info.programVersion);
  Lng_Author->setText(info.author);
  Lng_CreationDate->setText(info.created);
  QPixmap flag;
  // A file that is absent or fails to load leaves the previous picture in place.
  if (!info.imagePath.isEmpty() && QFileInfo::exists(info.imagePath) && flag.load(info.imagePath))
    Lng_Image->setPixmap(flag);
  // Resetting first means a dialog refilled with a current file loses the bold and any underline
  // left by the blink.
  setFontStyle(Lng_OLVersion, false, false);
  const bool outdated = languageFileOutdated(info.programVersion, programVersion);
  // Starting at 0 makes the first tick underline the label.
  m_tag = 0;
  if (outdated) {
    VersionsTimer.start();
    Lng_OLVersion->setToolTip(outdatedHint);
    setFontStyle(Lng_OLVersion, true, false);
  } else {
    VersionsTimer.stop();
    Lng_OLVersion->setToolTip(QString());
  }
  UpdateIcon->setVisible(outdated);
  UpdateIcon->setToolTip(updateHint);
  UpdateIcon->setAccessibleName(updateHint);
  // The mnemonic marker is dropped for screen readers: "&Close" gives "Close".
  Close_Button->setAccessibleName(Close_Button->text().remove(u'&'));
}

void TfrmLngInfo::VersionsTimerTimer() {
  // Bold stays on every tick; the underline alternates, on when m_tag is 0 and off when it is 1.
  setFontStyle(Lng_OLVersion, true, m_tag == 0);
  m_tag = m_tag == 0 ? 1 : 0;
}

void TfrmLngInfo::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Escape) {
    // Escape would otherwise reject the dialog; clicking Close accepts it, so both ways out give
    // the same result.
    Close_Button->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

} // namespace orlavo
