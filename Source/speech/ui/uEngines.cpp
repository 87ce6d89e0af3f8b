/*
 * Builds the "Get more voices!" dialog: a grid of language links, explanatory labels, a
 * translators' panel and a Close button. DoFirstRun uses the command line and the options file to
 * decide whether to show it modally, and afterwards records the showing. Each non-spontaneous show
 * runs FormShow, which swaps in translated link texts and may speak the welcome, then refits the
 * height to the wrapped text. Link clicks go to the main window's URL-table lookup with a language
 * key or the translators' key.
 */
#include "speech/ui/uEngines.h"

#include "localisation/TextNumbers.h"
#include "speech/MoreVoices.h"
#include "speech/ui/EnginesWindowApi.h"
#include "widgets/HyperLabel.h"
#include "widgets/ObjectNames.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo {

namespace {

// Every long label wraps; with the dialog's fixed width, its height follows the text.
QLabel *wrapped(const QString &text, const char *name, QWidget *parent) {
  auto *l = named(new QLabel(text, parent), QLatin1String(name));
  l->setWordWrap(true);
  return l;
}

} // namespace

TfrmEngines::TfrmEngines(EnginesWindowApi &window, QWidget *parent) : QDialog(parent), m_window(window) {
  setObjectName(QStringLiteral("frmEngines"));
  setWindowTitle(QStringLiteral("Get more voices!"));
  setModal(true);

  MainText_Label =
      wrapped(QStringLiteral(
                  "Orlavo supports a lot of languages. But by default it can read texts in English only. To "
                  "read texts in other languages, you should download and install additional speech "
                  "engines. To do this, simply click on the desired language:"),
              "MainText_Label", this);
  auto *links = new QGridLayout;
  // Tags run from 1 to the number of languages, and object names are offset by one, so the first
  // link is HyperLabel2 and HyperLabel1 is left for the translators' link. Links go two per row:
  // tag 3 lands in row 1, column 0, and tag 4 in row 1, column 1.
  for (int tag = 1; tag <= int(more_voices::kLanguages.size()); ++tag) {
    auto *link = named(new HyperLabel(more_voices::languageKey(tag), this),
                       QStringLiteral("HyperLabel%1").arg(tag + 1));
    link->setTag(tag);
    connect(link, &HyperLabel::clicked, this, [this, tag] { HyperLabel12Click(tag); });
    links->addWidget(link, (tag - 1) / 2, (tag - 1) % 2);
    LanguageLinks.append(link);
  }
  Features_Label =
      wrapped(QStringLiteral(
                  "SAPI5 speech engines have higher quality of the speech syntheses! Orlavo 5 supports this "
                  "technology."),
              "Features_Label", this);
  Link_Label =
      wrapped(QStringLiteral("You can also find this links in the help file of Orlavo."), "Link_Label", this);
  UACRemark = named(new QLabel(QStringLiteral("Vista/Seven"), this), QStringLiteral("UACRemark"));
  UACRemark->hide();

  Translators_Panel = named(new QFrame(this), QStringLiteral("Translators_Panel"));
  Translators_Panel->setFrameShape(QFrame::StyledPanel);
  Want_Label = wrapped(QStringLiteral("Would you like to see Orlavo in your language? Help us translate it!"),
                       "Want_Label", Translators_Panel);
  HyperLabel1 =
      named(new HyperLabel(QStringLiteral("Write to us"), Translators_Panel), QStringLiteral("HyperLabel1"));
  connect(HyperLabel1, &HyperLabel::clicked, this, &TfrmEngines::HyperLabel1Click);
  auto *panel = new QVBoxLayout(Translators_Panel);
  panel->addWidget(Want_Label);
  panel->addWidget(HyperLabel1);

  Close_Button = named(new QPushButton(QStringLiteral("&Close"), this), QStringLiteral("Close_Button"));
  Close_Button->setDefault(true);
  connect(Close_Button, &QPushButton::clicked, this, &QDialog::accept);

  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(Close_Button);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(MainText_Label);
  layout->addLayout(links);
  layout->addWidget(Features_Label);
  layout->addWidget(Link_Label);
  layout->addWidget(UACRemark);
  layout->addWidget(Translators_Panel);
  layout->addLayout(buttons);
  setFixedWidth(460);
}

Status TfrmEngines::DoFirstRun(const QStringList &arguments, const QString &optionsFile) {
  // Registration runs and first runs already recorded return a default Status without showing
  // anything.
  if (more_voices::isRegistrationRun(arguments) || !more_voices::firstRunDue(optionsFile))
    return {};
  exec();
  // Reached only after exec returns, so the first start is recorded however the dialog was closed.
  return more_voices::firstRunDone(optionsFile);
}

void TfrmEngines::FormShow() {
  for (HyperLabel *link : std::as_const(LanguageLinks)) {
    // Text numbers for the links are consecutive from kLngMoreVoicesLanguageFirst: tag 1 uses that
    // number and tag 11 uses that number plus 10. An empty translation keeps the language key.
    const QString translated = m_window.Lng(kLngMoreVoicesLanguageFirst + link->tag() - 1);
    link->setText(translated.isEmpty() ? more_voices::languageKey(link->tag()) : translated);
  }
  const QString write = m_window.Lng(kLngTranslatorsLink);
  if (!write.isEmpty())
    HyperLabel1->setText(write);
  // FormShow never clears the flag, so every showing speaks until someone else clears it.
  if (SpeakWelcome)
    m_window.SpeakWelcome();
}

void TfrmEngines::HyperLabel12Click(int tag) {
  const QString key = more_voices::languageKey(tag);
  // A tag without a key does nothing.
  if (!key.isEmpty())
    m_window.openUrlTableLink(QString::fromLatin1(more_voices::kUrlSection), key);
}

void TfrmEngines::HyperLabel1Click() {
  m_window.openUrlTableLink(QStringLiteral("URLs"), QString::fromLatin1(more_voices::kTranslatorsKey));
}

void TfrmEngines::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  // Spontaneous shows come from the window system, such as restoring after minimising, and neither
  // redo the texts nor repeat the welcome.
  if (e->spontaneous())
    return;
  FormShow();
  // The wrapped texts may have changed with the language: fit the height to them.
  resize(width(), heightForWidth(width()));
}

void TfrmEngines::keyPressEvent(QKeyEvent *e) {
  // Esc closes with the OK result, as the Close button does.
  if (e->key() == Qt::Key_Escape) {
    Close_Button->click();
    return;
  }
  QDialog::keyPressEvent(e);
}

} // namespace orlavo
