/*
 * Offers to download the converter plugin and shows the download. Next either closes the dialog or
 * creates a ConverterPluginInstaller whose progress signal updates the bar and label, and whose
 * finished signal ends the dialog. Failure reports the error and rejects. Success steps through
 * two timed messages, then accepts and calls converterInstalled. Closing or rejecting destroys any
 * running installer, and FormShow resets the choice before each showing.
 */
#include "support/ui/uPlugin.h"

#include "base/MessageDialogApi.h"
#include "localisation/TextNumbers.h"
#include "support/ConverterPlugin.h"
#include "support/ui/PluginWindowApi.h"
#include "support/ui/uAbout.h"
#include "widgets/ObjectNames.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace orlavo {

TfrmPlugin::TfrmPlugin(PluginWindowApi &window, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      m_window(window) {
  setObjectName(QStringLiteral("frmPlugin"));
  setWindowTitle(QStringLiteral("Plugin for DOC, HTML and PDF support"));
  setFixedSize(360, 155);
  createControls();
}

TfrmPlugin::~TfrmPlugin() = default;

void TfrmPlugin::createControls() {
  Label1 = named(new QLabel(this), "Label1");
  Label1->setWordWrap(true);
  Label1->setGeometry(12, 8, 336, 48);
  RadioButton1 = named(new QRadioButton(QStringLiteral("Download plugin now"), this), "RadioButton1");
  RadioButton1->setGeometry(12, 60, 336, 20);
  RadioButton2 =
      named(new QRadioButton(QStringLiteral("I don't need DOC, HTML and PDF support"), this), "RadioButton2");
  RadioButton2->setGeometry(12, 82, 336, 20);
  // The choice can be taken back to none when the dialog is shown again.
  auto *choice = new QButtonGroup(this);
  choice->addButton(RadioButton1);
  choice->addButton(RadioButton2);
  btnNext = named(new QPushButton(QStringLiteral("Next >"), this), "btnNext");
  btnNext->setGeometry(268, 118, 80, 26);
  btnNext->setDefault(true);
  Label4 = named(new ClickLabel(QStringLiteral("Plug-in support page"), this), "Label4");
  Label4->setGeometry(12, 122, 240, 20);
  // The underline, blue colour and hand cursor make the caption look like a link. Tab focus lets
  // the keyboard reach it, and ClickLabel then reacts to Enter or Space.
  Label4->setCursor(Qt::PointingHandCursor);
  Label4->setFocusPolicy(Qt::TabFocus);
  QFont underlined = Label4->font();
  underlined.setUnderline(true);
  Label4->setFont(underlined);
  QPalette blue = Label4->palette();
  blue.setColor(QPalette::WindowText, Qt::blue);
  Label4->setPalette(blue);
  // These overlap the radio buttons' area and stay hidden until a download starts.
  Label2 = named(new QLabel(QStringLiteral("Downloading plugin..."), this), "Label2");
  Label2->setGeometry(12, 60, 336, 20);
  pbDownload = named(new QProgressBar(this), "pbDownload");
  pbDownload->setRange(0, 100);
  pbDownload->setTextVisible(false);
  pbDownload->setGeometry(12, 84, 336, 18);
  Label3 = named(new QLabel(QStringLiteral("0%"), this), "Label3");
  Label3->setGeometry(12, 106, 336, 20);
  for (QWidget *w : std::initializer_list<QWidget *>{pbDownload, Label2, Label3})
    w->hide();

  connect(RadioButton1, &QRadioButton::clicked, this, &TfrmPlugin::RadioButton1Click);
  connect(RadioButton2, &QRadioButton::clicked, this, &TfrmPlugin::RadioButton1Click);
  connect(btnNext, &QPushButton::clicked, this, &TfrmPlugin::btnNextClick);
  Label4->onClick = [this] { Label4Click(); };
}

void TfrmPlugin::nameControls() {
  // The bar has no caption of its own: it is named after what it shows.
  pbDownload->setAccessibleName(Label2->text());
  Label3->setAccessibleName(Label3->text().isEmpty() ? Label2->text() : Label3->text());
}

void TfrmPlugin::FormShow() {
  // An exclusive group won't let its checked button be cleared, so exclusivity is turned off while
  // both are unchecked.
  RadioButton1->group()->setExclusive(false);
  RadioButton1->setChecked(false);
  RadioButton2->setChecked(false);
  RadioButton1->group()->setExclusive(true);
  // Next stays disabled until one choice is made.
  btnNext->setEnabled(false);
  nameControls();
}

bool TfrmPlugin::installing() const {
  return m_installer && m_installer->running();
}

void TfrmPlugin::RadioButton1Click() {
  btnNext->setEnabled(RadioButton1->isChecked() || RadioButton2->isChecked());
}

void TfrmPlugin::Label4Click() {
  m_window.OpenWebLink(QStringLiteral("DocHtmlPdfPluginAuthor"), true);
}

void TfrmPlugin::btnNextClick() {
  // RadioButton2 means no plugin is wanted, so the dialog just closes.
  if (!RadioButton1->isChecked()) {
    close();
    return;
  }
  Label4->hide();
  // Hiding Next and locking the choice stops a second download from starting.
  btnNext->hide();
  RadioButton1->setEnabled(false);
  RadioButton2->setEnabled(false);
  pbDownload->setValue(0);
  pbDownload->show();
  Label2->setText(m_window.Lng(kLngPluginDownloading));
  Label2->show();
  Label3->setText(QStringLiteral("0%"));
  Label3->show();
  nameControls();
  pbDownload->setFocus();
  m_installer = std::make_unique<ConverterPluginInstaller>(m_window.pluginAddress(), m_window.dataFolder());
  connect(m_installer.get(), &ConverterPluginInstaller::progress, this, &TfrmPlugin::showProgress);
  connect(m_installer.get(), &ConverterPluginInstaller::finished, this, &TfrmPlugin::installFinished);
  m_installer->start();
}

void TfrmPlugin::showProgress(int fileNumber, int fileCount, qint64 written, qint64 total) {
  // Example: 150 of 600 bytes gives 25. An unknown total (0) shows 0, and the value never goes
  // above 100.
  pbDownload->setValue(total > 0 ? int(std::min<qint64>(written * 100 / total, 100)) : 0);
  Label3->setText(pluginProgressText(m_window.Lng(kLngPluginProgress), m_window.Lng(kLngPluginSize),
                                     fileNumber, fileCount, written, total));
  nameControls();
}

void TfrmPlugin::installFinished(bool installed, const QString &error) {
  // The installer is inside its own signal: it goes once it has returned.
  if (m_installer)
    m_installer.release()->deleteLater();
  // On failure the dialog ends as rejected once the error has been told.
  if (!installed) {
    m_window.tell(m_window.Lng(kLngPluginFailed) + QStringLiteral("\n\n") + error, message_icon::Error);
    done(QDialog::Rejected);
    return;
  }
  pbDownload->setValue(100);
  // Each state stays readable for a moment before the next.
  QTimer::singleShot(settleMs, this, [this] {
    Label3->clear();
    Label2->setText(m_window.Lng(kLngPluginDownloadComplete));
    nameControls();
    QTimer::singleShot(2 * settleMs, this, [this] {
      Label2->setText(m_window.Lng(kLngPluginInstalled));
      nameControls();
      m_window.tell(m_window.Lng(kLngPluginInstalledMessage), message_icon::Information);
      // The dialog is finished before converterInstalled is called. Both timers use this dialog as
      // their context, so they are dropped if it is destroyed first.
      done(QDialog::Accepted);
      m_window.converterInstalled();
    });
  });
}

void TfrmPlugin::closeEvent(QCloseEvent *e) {
  // Closing during the download stops it; the installer leaves nothing behind.
  m_installer.reset();
  QDialog::closeEvent(e);
}

void TfrmPlugin::reject() {
  // Esc follows the same path as closing: any running installer is destroyed first.
  m_installer.reset();
  QDialog::reject();
}

} // namespace orlavo
