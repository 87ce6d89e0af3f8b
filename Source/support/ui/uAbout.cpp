/*
 * Builds a frameless about dialog and the splash behind its easter egg. TfrmAbout paints its own
 * gradient and outline, moves when dragged anywhere, and closes by fading: closeFading() hands a
 * FadeOut to FadeTimer, which steps the opacity until done(). Mouse movement over the icon is fed
 * to m_trigger; once it answers, Timer1 recolours the name and Label4 at random. Clicking Label4
 * shows TfrmSecret, a shaped splash whose thanks line starts scrolling after a pause. FormShow()
 * puts the dialog back to its plain state before each showing.
 */
#include "support/ui/uAbout.h"

#include "base/AppFolders.h"
#include "support/ui/AboutWindowApi.h"
#include "widgets/ObjectNames.h"

#include <QApplication>
#include <QBitmap>
#include <QDate>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScreen>
#include <QStyle>

namespace orlavo {

namespace {

const QColor kGradientEnd(0xE3, 0xDF, 0xE0);
const QColor kOutline(0xA4, 0xA4, 0xA4);
const QColor kLinkColour(0x00, 0x66, 0xCC);
const char *kThanks = "Thank you for choosing Orlavo! Thanks to everyone who wrote, translated, tested and "
                      "reported: the eSpeak NG, Qt and Hunspell authors and every user who told us what to "
                      "make better.   ";
constexpr int kScrollWidth = 30;

// A link takes focus by Tab only, so ClickLabel::keyPressEvent can activate it from the keyboard;
// mouse clicks go through mouseReleaseEvent.
ClickLabel *link(const QString &text, const char *name, QWidget *parent) {
  auto *l = named(new ClickLabel(text, parent), name);
  l->setCursor(Qt::PointingHandCursor);
  l->setAlignment(Qt::AlignCenter);
  l->setFocusPolicy(Qt::TabFocus);
  QPalette p = l->palette();
  p.setColor(QPalette::WindowText, kLinkColour);
  l->setPalette(p);
  QFont f = l->font();
  f.setUnderline(false);
  l->setFont(f);
  return l;
}

void setTextColour(QWidget *w, const QColor &c) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, c);
  w->setPalette(p);
}

} // namespace

void ClickLabel::mouseReleaseEvent(QMouseEvent *e) {
  // The click counts only when released inside the label, so pressing and dragging off cancels it.
  // Without onClick the label acts as a plain QLabel.
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onClick) {
    onClick();
    return;
  }
  QLabel::mouseReleaseEvent(e);
}

void ClickLabel::keyPressEvent(QKeyEvent *e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && onClick) {
    onClick();
    return;
  }
  QLabel::keyPressEvent(e);
}

TfrmAbout::TfrmAbout(AboutWindowApi &window, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_window(window), m_gradientEnd(kGradientEnd) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(QStringLiteral("About Orlavo"));
  setFixedSize(220, 306);
  createControls();
  Timer1.setInterval(500);
  FadeTimer.setInterval(4);
  connect(&Timer1, &QTimer::timeout, this, &TfrmAbout::Timer1Timer);
  connect(&FadeTimer, &QTimer::timeout, this, &TfrmAbout::FadeTimerTimer);
  // OK does not close at once: closeFading() fades first, and FadeTimerTimer() calls
  // done(Accepted).
  connect(OKBtn, &QPushButton::clicked, this, &TfrmAbout::closeFading);
  FENWOLDLink->onClick = [this] { m_window.OpenWebLink(QStringLiteral("CompanyPage"), true); };
  ProductLink->onClick = [this] { m_window.OpenWebLink(QStringLiteral("ProductPage"), true); };
  SupportLink->onClick = [this] { m_window.OpenWebLink(QStringLiteral("SupportEmail"), true); };
  LicencesLink->onClick = [this] { m_window.showLicences(); };
  Label4->onClick = [this] { Label4Click(); };
  ProgramIcon->setMouseTracking(true);
  // Mouse tracking delivers moves over the icon with no button held, which eventFilter() passes to
  // m_trigger.
  ProgramIcon->installEventFilter(this);
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::createControls() {
  ProgramIcon = named(new QLabel(this), "ProgramIcon");
  ProgramIcon->setPixmap(qApp->windowIcon().isNull()
                             ? style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32)
                             : qApp->windowIcon().pixmap(32, 32));
  ProgramIcon->setGeometry(12, 12, 32, 32);
  ProgramName = named(new QLabel(QStringLiteral("Orlavo"), this), "ProgramName");
  QFont nameFont(QStringLiteral("Arial"), 16);
  nameFont.setBold(true);
  ProgramName->setFont(nameFont);
  ProgramName->setGeometry(54, 10, 110, 26);
  // The name's own colour is saved before any effect, so FormShow() can restore it.
  m_nameColour = ProgramName->palette().color(QPalette::WindowText);
  Label4 = named(new ClickLabel(QStringLiteral("^"), this), "Label4");
  // Label4 is a 3x3 label beside the name, and setEffectColour() recolours it along with the name.
  Label4->setGeometry(164, 12, 3, 3);
  Label1 = named(new QLabel(QStringLiteral("Version:"), this), "Label1");
  Label1->setGeometry(54, 36, 60, 16);
  ProgramVersionLabel = named(new QLabel(this), "ProgramVersionLabel");
  ProgramVersionLabel->setGeometry(116, 36, 90, 16);
  Description =
      named(new QLabel(QStringLiteral("Orlavo is a text editor that reads your documents aloud."), this),
            "Description");
  Description->setWordWrap(true);
  Description->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Description->setGeometry(10, 60, 200, 48);
  Company = named(new QLabel(QStringLiteral("\u00a9 2003-YEAR Fenwold"), this), "Company");
  Company->setAlignment(Qt::AlignCenter);
  Company->setGeometry(10, 110, 200, 16);
  Label5 = named(new QLabel(QStringLiteral("All rights reserved."), this), "Label5");
  Label5->setAlignment(Qt::AlignCenter);
  Label5->setGeometry(10, 126, 200, 16);
  Developer_Label = named(new QLabel(QStringLiteral("Developer:"), this), "Developer_Label");
  Developer_Label->setGeometry(10, 150, 96, 16);
  DeveloperName = named(new QLabel(QStringLiteral("Fenwold team"), this), "DeveloperName");
  DeveloperName->setGeometry(108, 150, 102, 16);
  Producer_Label = named(new QLabel(QStringLiteral("Producer:"), this), "Producer_Label");
  Producer_Label->setGeometry(10, 168, 96, 16);
  ProducerName = named(new QLabel(QStringLiteral("Fenwold"), this), "ProducerName");
  ProducerName->setGeometry(108, 168, 102, 16);
  FENWOLDLink = link(QStringLiteral("www.fenwold.com"), "FENWOLDLink", this);
  FENWOLDLink->setGeometry(10, 190, 200, 18);
  ProductLink = link(QStringLiteral("Product information"), "ProductLink", this);
  ProductLink->setGeometry(10, 208, 200, 18);
  SupportLink = link(QStringLiteral("Support"), "SupportLink", this);
  SupportLink->setGeometry(10, 226, 200, 18);
  LicencesLink = link(QStringLiteral("Licences"), "LicencesLink", this);
  LicencesLink->setGeometry(10, 244, 200, 18);
  OKBtn = named(new QPushButton(QStringLiteral("&OK"), this), "OKBtn");
  OKBtn->setDefault(true);
  OKBtn->setGeometry(72, 268, 76, 26);
}

// Stopping both timers and dropping any unfinished fade lets a dialog reused after an earlier
// close start plain.
void TfrmAbout::FormShow() {
  Timer1.stop();
  FadeTimer.stop();
  m_fade.reset();
  m_fadeSteps = 0;
  m_gradientEnd = kGradientEnd;
  setEffectColour(m_nameColour);
  Company->setText(companyLine(Company->text(), QDate::currentDate().year()));
  const QString version = programVersion();
  ProgramVersionLabel->setText(shortVersion(version));
  ProgramVersionLabel->setToolTip(versionHint(version));
  // Fully opaque again; the translucency of the last fade stays switched on.
  m_opacity = 255;
  setWindowOpacity(1.0);
  // The dialog is centred on the owner's top-level window.
  if (QWidget *owner = parentWidget())
    move(owner->window()->geometry().center() - rect().center());
  OKBtn->setFocus(Qt::OtherFocusReason);
}

void TfrmAbout::closeFading() {
  if (m_fade)
    return;
  // FadeOut receives whether translucency was already on and the current opacity, from 0 to 255. A
  // click while a fade runs is ignored.
  m_fade = std::make_unique<FadeOut>(m_translucent, m_opacity);
  m_translucent = true;
  m_fadeSteps = 0;
  FadeTimer.start();
}

void TfrmAbout::FadeTimerTimer() {
  // When step() returns false the fade is over, and the dialog closes as accepted.
  if (!m_fade || !m_fade->step()) {
    FadeTimer.stop();
    m_fade.reset();
    QDialog::done(QDialog::Accepted);
    return;
  }
  ++m_fadeSteps;
  m_opacity = m_fade->opacity();
  setWindowOpacity(m_opacity / 255.0);
  // repaint() paints at once instead of queuing, so each 4 ms step shows.
  repaint();
}

void TfrmAbout::Timer1Timer() {
  // Each tick picks a new random colour for the gradient end, the name and Label4; FormShow()
  // undoes it.
  m_gradientEnd = effectColour(*QRandomGenerator::global());
  setEffectColour(m_gradientEnd);
}

void TfrmAbout::setEffectColour(const QColor &c) {
  setTextColour(ProgramName, c);
  setTextColour(Label4, c);
  update();
}

void TfrmAbout::Label4Click() {
  // The splash is made once and reused. The about box fades out while it shows.
  if (!m_secret)
    m_secret = std::make_unique<TfrmSecret>(m_window);
  m_secret->FormShow();
  closeFading();
}

void TfrmAbout::paintEvent(QPaintEvent *) {
  QPainter p(this);
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, Qt::white);
  g.setColorAt(1, m_gradientEnd);
  p.fillRect(rect(), g);
  p.setPen(kOutline);
  // The outline is inset one pixel so that its right and bottom edges fall inside the widget.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfrmAbout::mousePressEvent(QMouseEvent *e) {
  if (e->button() == Qt::LeftButton)
    m_dragFrom = e->globalPosition().toPoint() - frameGeometry().topLeft();
  QDialog::mousePressEvent(e);
}

void TfrmAbout::mouseMoveEvent(QMouseEvent *e) {
  if (e->buttons() & Qt::LeftButton)
    move(e->globalPosition().toPoint() - m_dragFrom);
  QDialog::mouseMoveEvent(e);
}

bool TfrmAbout::eventFilter(QObject *watched, QEvent *event) {
  // Timer1 starts only when m_trigger.moved() agrees and it is not running; it then runs until the
  // next FormShow().
  if (watched == ProgramIcon && event->type() == QEvent::MouseMove && m_trigger.moved() && !Timer1.isActive())
    Timer1.start();
  return QDialog::eventFilter(watched, event);
}

void TfrmAbout::changeEvent(QEvent *e) {
  if (e->type() == QEvent::LanguageChange || e->type() == QEvent::FontChange)
    update();
  QDialog::changeEvent(e);
}

TfrmSecret::TfrmSecret(AboutWindowApi &window, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_window(window) {
  setObjectName(QStringLiteral("frmSecret"));
  setWindowTitle(QStringLiteral("Orlavo"));
  setFixedSize(392, 366);
  NameLabel = named(new QLabel(QStringLiteral("Orlavo"), this), "NameLabel");
  QFont big(QStringLiteral("Arial"), 22);
  big.setBold(true);
  NameLabel->setFont(big);
  NameLabel->setAlignment(Qt::AlignCenter);
  NameLabel->setGeometry(40, 90, 312, 40);
  VersionLabel =
      named(new QLabel(QStringLiteral("version ") + shortVersion(programVersion()), this), "VersionLabel");
  VersionLabel->setAlignment(Qt::AlignCenter);
  VersionLabel->setGeometry(40, 134, 312, 18);
  TeachLabel = named(new QLabel(QStringLiteral("Teach your computer speak!"), this), "TeachLabel");
  TeachLabel->setAlignment(Qt::AlignCenter);
  TeachLabel->setGeometry(40, 160, 312, 18);
  WebLink = link(QStringLiteral("www.fenwold.com"), "WebLink", this);
  WebLink->setFocusPolicy(Qt::NoFocus);
  WebLink->setGeometry(40, 190, 312, 18);
  WebLink->onClick = [this] { m_window.OpenWebLink(QStringLiteral("CompanyPage"), true); };
  ThanksLabel = named(new QLabel(this), "ThanksLabel");
  ThanksLabel->setAlignment(Qt::AlignCenter);
  ThanksLabel->setFont(QFont(QStringLiteral("Monospace")));
  ThanksLabel->setGeometry(40, 230, 312, 18);
  StartTimer.setSingleShot(true);
  StartTimer.setInterval(3000);
  ScrollTimer.setInterval(100);
  // After the 3 s single shot, ScrollTimer advances the thanks line by one position every 100 ms.
  connect(&StartTimer, &QTimer::timeout, &ScrollTimer, qOverload<>(&QTimer::start));
  connect(&ScrollTimer, &QTimer::timeout, this, [this] {
    ThanksLabel->setText(scrolledText(QString::fromUtf8(kThanks), ++m_position, kScrollWidth));
  });
  loadPictures(m_window.programFolder());
}

// The outline and the background are plain pictures whatever their names end in; a
// missing or unreadable one leaves the splash without it.
void TfrmSecret::loadPictures(const QString &programFolder) {
  const QString folder = programFolder + QStringLiteral("Styles/_Internal/");
  QImageReader shape(folder + QStringLiteral("form_1.olimg"));
  shape.setDecideFormatFromContent(true);
  if (const QImage outline = shape.read(); !outline.isNull()) {
    const QImage scaled = outline.scaled(size());
    // The outline is scaled to the splash's size, and its heuristic mask gives the window that
    // shape.
    setMask(QBitmap::fromImage(scaled.createHeuristicMask()));
  }
  QImageReader ink(folder + QStringLiteral("inkblot_1.olimg"));
  ink.setDecideFormatFromContent(true);
  m_background = ink.read();
}

void TfrmSecret::FormShow() {
  ScrollTimer.stop();
  m_position = 0;
  // Each showing restarts the scroll from position 0 and centres the splash on the primary
  // screen's free area.
  ThanksLabel->setText(scrolledText(QString::fromUtf8(kThanks), 0, kScrollWidth));
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  raise();
  StartTimer.start();
}

void TfrmSecret::paintEvent(QPaintEvent *) {
  QPainter p(this);
  // A loaded background fills the splash; without one it falls back to the about box's gradient
  // and outline.
  if (!m_background.isNull()) {
    p.drawImage(rect(), m_background);
    return;
  }
  QLinearGradient g(0, 0, 0, height());
  g.setColorAt(0, Qt::white);
  g.setColorAt(1, kGradientEnd);
  p.fillRect(rect(), g);
  p.setPen(kOutline);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfrmSecret::mousePressEvent(QMouseEvent *e) {
  // Any click outside WebLink hides the splash and stops both timers, so the scroll does not run
  // while it is hidden.
  if (!WebLink->geometry().contains(e->position().toPoint())) {
    StartTimer.stop();
    ScrollTimer.stop();
    hide();
    return;
  }
  QWidget::mousePressEvent(e);
}

void TfrmSecret::keyPressEvent(QKeyEvent *e) {
  // Escape closes the splash the same way as a click outside the link.
  if (e->key() == Qt::Key_Escape) {
    StartTimer.stop();
    ScrollTimer.stop();
    hide();
    return;
  }
  QWidget::keyPressEvent(e);
}

} // namespace orlavo
