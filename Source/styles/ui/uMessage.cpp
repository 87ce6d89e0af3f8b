/*
 * Builds and runs the reusable message dialog. The constructor makes two gradient bands, a
 * dividing line, an icon holder, four hidden icon stores, the text label and four hidden buttons.
 * Style values given through setStyleValues wait until Prepare calls LoadStyleForMessageForm with
 * the restyle mark set, which copies them in and clears the mark. Prepare measures the text, gets
 * every size and place from layoutMessage, then sets the bands, the line, the chosen buttons and
 * the window. Keys reach handleKey both through the buttons' event filters and through the
 * dialog's own key handler. showEvent records the frame margins that the next layout uses.
 */
#include "styles/ui/uMessage.h"

#include "styles/StylePackage.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <climits>

namespace orlavo {

// The step count is fixed for the band's life. The colours stay default-constructed, and so
// invalid, until setColors is called.
TGradientBand::TGradientBand(int steps, QWidget *parent) : QWidget(parent), m_steps(steps) {}

void TGradientBand::setColors(const QColor &start, const QColor &end) {
  m_start = start;
  m_end = end;
  // Schedules a repaint, so the new colours show without the caller asking for one.
  update();
}

void TGradientBand::paintEvent(QPaintEvent *) {
  QPainter p(this);
  const int h = height();
  // Each step is one horizontal stripe; the stripes share the height as evenly as whole
  // pixels allow.
  for (int i = 0; i < m_steps; ++i) {
    // Each stripe's bottom is the next stripe's top, so stripes neither overlap nor leave gaps.
    // With height 10 and 4 steps the bounds are 0, 2, 5, 7, 10, giving stripes 2, 3, 2 and 3
    // pixels high.
    const int top = h * i / m_steps;
    const int bottom = h * (i + 1) / m_steps;
    // When there are more steps than pixels, some stripes have no height and their colour never
    // shows. For example, height 3 with 4 steps gives bounds 0, 0, 1, 2, 3, so the first stripe is
    // empty.
    if (bottom > top)
      p.fillRect(0, top, width(), bottom - top, gradientStep(m_start, m_end, i, m_steps));
  }
}

// A null image from readIconImage gives a null pixmap, which callers check before using it.
QPixmap loadIconPicture(const QString &fileName) {
  return QPixmap::fromImage(readIconImage(fileName, 32));
}

namespace {

// Buttons start hidden and all share one size; Prepare shows and places only the ones the message
// needs. Auto-default lets the focused button take Enter.
QPushButton *makeButton(const char *name, const char *caption, QWidget *parent) {
  auto *b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(QString::fromLatin1(name));
  b->setFixedSize(MessageLayout::kButtonSize);
  b->setAutoDefault(true);
  b->hide();
  return b;
}

// The label shows line breaks of any kind as new lines.
QString displayText(QString text) {
  // CRLF must be replaced first; otherwise a Windows line end would become two breaks once the
  // lone CR is replaced too.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(u'\r', u'\n');
  return text;
}

} // namespace

TfrmMessage::TfrmMessage(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("frmMessage"));
  // A property value of 0 means no restyle mark is set.
  setProperty("HelpContext", 0);
  setModal(true);

  TopGradient = new TGradientBand(MessageStyle::kTopSteps, this);
  TopGradient->setObjectName(QStringLiteral("TopGradient"));
  // Every place set here is only a start: Prepare sets all of them again for each message.
  TopGradient->setGeometry(0, 0, 465, 65);
  Shape1 = new QWidget(this);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->setAutoFillBackground(true);
  BottomGradient = new TGradientBand(MessageStyle::kBottomSteps, this);
  BottomGradient->setObjectName(QStringLiteral("BottomGradient"));

  DialogIcon = new QLabel(this);
  DialogIcon->setObjectName(QStringLiteral("DialogIcon"));
  DialogIcon->setGeometry(12, 12, 32, 32);
  DialogIcon->setAttribute(Qt::WA_TranslucentBackground);
  // The four stores are never shown. They only keep the style's pictures, which iconPicture reads
  // by kind.
  const char *const iconNames[] = {"Icon1", "Icon2", "Icon3", "Icon4"};
  for (size_t i = 0; i < Icons.size(); ++i) {
    Icons[i] = new QLabel(this);
    Icons[i]->setObjectName(QString::fromLatin1(iconNames[i]));
    Icons[i]->setFixedSize(32, 32);
    Icons[i]->hide();
  }

  Text = new QLabel(this);
  Text->setObjectName(QStringLiteral("Text"));
  // Plain text, so a message is never read as rich-text markup.
  Text->setTextFormat(Qt::PlainText);
  Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Text->setAttribute(Qt::WA_TranslucentBackground);
  // The message font is its own: a small sans-serif face 11 pixels high.
  QFont font;
  font.setFamilies(
      {QStringLiteral("MS Sans Serif"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
  font.setPixelSize(11);
  Text->setFont(font);

  OK_Button = makeButton("OK_Button", "&OK", this);
  Yes_Button = makeButton("Yes_Button", "&Yes", this);
  No_Button = makeButton("No_Button", "&No", this);
  Cancel_Button = makeButton("Cancel_Button", "&Cancel", this);
  for (auto [button, result] :
       {std::pair{OK_Button, message_result::Ok}, std::pair{Yes_Button, message_result::Yes},
        std::pair{No_Button, message_result::No}, std::pair{Cancel_Button, message_result::Cancel}}) {
    button->installEventFilter(this);
    // The result is captured by value, so each button ends the dialog with its own code.
    connect(button, &QPushButton::clicked, this, [this, r = result] { done(r); });
  }

  // Starts from the palette's text colour, so applyLook has a valid colour before any style
  // arrives.
  m_applied.text = palette().color(QPalette::WindowText);
  applyLook();
  setFixedSize(465, 105);
}

bool TfrmMessage::restyleMarked() const {
  // Any property value other than kRestyleMark, including a missing property, counts as unmarked.
  return property("HelpContext").toInt() == kRestyleMark;
}

void TfrmMessage::setRestyleMark(bool on) {
  setProperty("HelpContext", on ? kRestyleMark : 0);
}

void TfrmMessage::setStyleValues(const MessageStyle &style, const QString &styleFolder) {
  // Only stores the values; nothing on screen changes until LoadStyleForMessageForm runs while the
  // mark is set.
  m_pending = style;
  m_pendingFolder = styleFolder;
}

void TfrmMessage::LoadStyleForMessageForm() {
  // Prepare calls this for every message, so stored values apply on the first message after the
  // mark is set.
  if (!restyleMarked())
    return;
  const char *const files[] = {"info_icon.ico", "question_icon.ico", "warning_icon.ico", "error_icon.ico"};
  for (size_t i = 0; i < Icons.size(); ++i) {
    // The folder is joined without a separator, so it must already end with one.
    const QString path = m_pendingFolder + QString::fromLatin1(files[i]);
    if (!QFile::exists(path))
      continue; // the holder keeps what it had
    const QPixmap picture = loadIconPicture(path);
    // A file that cannot be read also leaves the earlier picture in place.
    if (!picture.isNull())
      Icons[i]->setPixmap(picture);
  }
  m_applied = m_pending;
  // A style without a text colour falls back to the application's, so the text is never drawn in
  // an invalid colour.
  if (!m_applied.text.isValid())
    m_applied.text = QApplication::palette().color(QPalette::WindowText);
  applyLook();
  // Cleared last, so later messages skip the reload until the mark is set again.
  setRestyleMark(false);
}

void TfrmMessage::applyLook() {
  TopGradient->setColors(m_applied.topStart, m_applied.topEnd);
  BottomGradient->setColors(m_applied.bottomStart, m_applied.bottomEnd);
  QPalette line = Shape1->palette();
  line.setColor(QPalette::Window, m_applied.border);
  Shape1->setPalette(line);
  Shape1->setVisible(m_applied.showLine);
  QPalette back = palette();
  back.setColor(QPalette::Window, m_applied.background);
  setPalette(back);
  // Without auto-fill, the palette's Window colour would not be painted behind the child widgets.
  setAutoFillBackground(true);
  QPalette text = Text->palette();
  text.setColor(QPalette::WindowText, m_applied.text);
  Text->setPalette(text);
}

// Any code other than Yes, No or Cancel maps to OK, so every result names a real button.
QPushButton *TfrmMessage::buttonFor(int result) const {
  switch (result) {
  case message_result::Yes:
    return Yes_Button;
  case message_result::No:
    return No_Button;
  case message_result::Cancel:
    return Cancel_Button;
  default:
    return OK_Button;
  }
}

QPixmap TfrmMessage::iconPicture(int iconKind) const {
  // Kinds 1..4 map to indices 0..3; Prepare checks the range before calling.
  const QPixmap styled = Icons[static_cast<size_t>(iconKind - 1)]->pixmap();
  if (!styled.isNull())
    return styled;
  // A style without this icon file: the desktop theme's icon, so the place is never blank.
  static constexpr QStyle::StandardPixmap kThemeIcons[] = {
      QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxQuestion, QStyle::SP_MessageBoxWarning,
      QStyle::SP_MessageBoxCritical};
  // Scaled to the holder's size and the window's device pixel ratio, so it stays sharp on
  // high-density screens.
  return style()
      ->standardIcon(kThemeIcons[iconKind - 1], nullptr, this)
      .pixmap(DialogIcon->size(), devicePixelRatioF());
}

void TfrmMessage::Prepare(const QString &text, int iconKind, const QString &caption, int buttonsKind) {
  // No button from an earlier message stays. The language texts pad the captions with
  // spaces, which puts them off-centre on a centred button.
  for (QPushButton *b : {OK_Button, Yes_Button, No_Button, Cancel_Button}) {
    b->hide();
    b->move(-1000, -1000);
    b->setText(b->text().trimmed());
  }
  // Runs before measuring, so a style set since the last message applies to this one.
  LoadStyleForMessageForm();
  setWindowTitle(caption);
  m_text = text;
  const QString shown = displayText(text);
  Text->setText(shown);

  // 4, 5. The width of the whole text as one line decides about wrapping.
  const QFontMetrics fm(Text->font());
  // With the breaks removed, this measures the text as one run; layoutMessage uses that width to
  // decide whether to wrap.
  QString oneLine = shown;
  oneLine.remove(u'\n');
  MessageMeasure measure;
  measure.singleLineWidth = fm.horizontalAdvance(oneLine);
  // Reports the height the text needs at a given width, with or without wrapping. The very tall
  // bounding box never limits that height.
  measure.labelHeight = [&fm, &shown](int width, bool wrap) {
    const int flags = Qt::AlignLeft | Qt::AlignTop | (wrap ? Qt::TextWordWrap : 0);
    return fm.boundingRect(QRect(0, 0, width, INT_MAX / 2), flags, shown).height();
  };
  const QScreen *screen = QGuiApplication::primaryScreen();
  // Without a primary screen, the layout assumes a 1024×768 screen.
  const QSize screenSize = screen ? screen->geometry().size() : QSize(1024, 768);
  // m_frame comes from the last showing; before the first one it is the default, zero margins.
  m_layout = layoutMessage(measure, buttonsKind, m_frame, screenSize);

  Text->setWordWrap(m_layout.wrap);
  Text->setGeometry(m_layout.label);

  // 6, 7, 10. Bands and line.
  const int t = m_layout.bandHeight;
  const QSize client = m_layout.client;
  TopGradient->setGeometry(0, 0, client.width(), t);
  Shape1->setGeometry(0, t, client.width(), 1);
  BottomGradient->setGeometry(0, t + 1, client.width(), client.height() - t - 1);

  // Other kinds keep the icon shown last.
  if (iconKind >= 1 && iconKind <= 4)
    DialogIcon->setPixmap(iconPicture(iconKind));

  // Result codes in display order. The i-th code's button takes the i-th place from the layout,
  // and the tab order follows the same order.
  m_shown = messageButtons(buttonsKind);
  QWidget *previous = nullptr;
  for (size_t i = 0; i < m_shown.size(); ++i) {
    QPushButton *b = buttonFor(m_shown[i]);
    b->setGeometry(m_layout.buttons[i]);
    b->setFocusPolicy(Qt::StrongFocus);
    b->show();
    if (previous)
      setTabOrder(previous, b);
    previous = b;
  }
  // Lowering the bands and raising the line, icon and text keeps the fills from covering anything
  // drawn over them.
  TopGradient->lower();
  BottomGradient->lower();
  for (QWidget *w : std::initializer_list<QWidget *>{Shape1, DialogIcon, Text})
    w->raise();

  setFixedSize(client);
  // move places the window frame, so the layout supplies the frame's top-left corner, not the
  // client area's.
  move(m_layout.outerTopLeft);
  // Enter presses the first button.
  QPushButton *first = buttonFor(m_shown.front());
  first->setDefault(true);
  first->setFocus(Qt::OtherFocusReason);
}

int TfrmMessage::Execute(const QString &text, int iconKind, const QString &caption, int buttonsKind) {
  Prepare(text, iconKind, caption, buttonsKind);
  // exec blocks in its own event loop until done() sets the result.
  return exec();
}

void TfrmMessage::reject() {
  // Escape never reaches this: handleKey takes it first and ends with escapeButton's result
  // instead.
  done(message_result::ClosedByBox);
}

void TfrmMessage::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  // Focus goes again to the first shown button; if no message was prepared, it falls back to OK.
  buttonFor(m_shown.empty() ? message_result::Ok : m_shown.front())->setFocus(Qt::OtherFocusReason);
  const QRect outer = frameGeometry();
  const QRect inner = geometry();
  // The gaps between the frame and client rectangles. A frame at (100,100) with the client at
  // (103,126) gives a left margin of 3 and a top margin of 26.
  m_frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                     outer.bottom() - inner.bottom());
}

bool TfrmMessage::handleKey(QKeyEvent *e) {
  if (e->key() == Qt::Key_Escape) {
    done(escapeButton(m_shown));
    return true;
  }
  // The keypad modifier is ignored, but Shift or Alt stops the match. The copy is m_text as given,
  // with its original line breaks.
  if (e->key() == Qt::Key_C && (e->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier) {
    QGuiApplication::clipboard()->setText(m_text);
    return true;
  }
  return false;
}

bool TfrmMessage::eventFilter(QObject *watched, QEvent *e) {
  // The dialog sees the keys before its buttons.
  if (e->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent *>(e)))
    return true;
  return QDialog::eventFilter(watched, e);
}

void TfrmMessage::keyPressEvent(QKeyEvent *e) {
  // Unhandled keys go to QDialog, which still presses the default button on Enter.
  if (!handleKey(e))
    QDialog::keyPressEvent(e);
}

} // namespace orlavo
