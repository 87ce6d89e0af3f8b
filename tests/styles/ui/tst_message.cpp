/*
 * Drives the TfrmMessage dialog through Prepare and Execute and checks its layout, results, keys,
 * window flags, captions, icons and styling. Prepare lays the dialog out for a text, icon kind,
 * title and button kind without running it, so the layout tests call it directly. Execute runs the
 * dialog modally, so runAnswered queues the answer on a zero-delay timer that fires inside the
 * modal loop. The message label gets a fixed 11-pixel font so that every pixel width below follows
 * from the font metrics.
 */
#include "styles/ui/uMessage.h"

#include "TestEnvironment.h"
#include "base/Rounding.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

using namespace orlavo;

class MessageDialogTest : public QObject {
  Q_OBJECT

private:
  // A fixed font for the message text so that every width below is known.
  static QFont fixedFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(11);
    return f;
  }
  static int width(const QString &s) { return QFontMetrics(fixedFont()).horizontalAdvance(s); }

  // A text of exactly the given width in the fixed font, or empty when none is found.
  static QString textOfWidth(int target) {
    // Starts with a number of wide W's and adds narrow i's until the width reaches the target. If
    // that overshoots, the next round starts with one more W. It gives up after 200 rounds,
    // because a text of exactly the target width may not exist in this font.
    for (int wide = 0; wide < 200; ++wide) {
      QString s(wide, u'W');
      while (width(s) < target)
        s += u'i';
      if (width(s) == target)
        return s;
    }
    return {};
  }

  // Runs the dialog and answers it with an action once it is showing.
  static int runAnswered(TfrmMessage &dlg, const QString &text, int icon, int buttons,
                         std::function<void(TfrmMessage &)> answer) {
    // The timer fires only once Execute's modal loop is running. QTRY_VERIFY then polls until the
    // dialog is the active modal widget, so keys and clicks reach it. The dialog is captured by
    // reference because the lambda runs while Execute is still on the stack.
    QTimer::singleShot(0, &dlg, [&dlg, answer] {
      QTRY_VERIFY(QApplication::activeModalWidget() == &dlg);
      answer(dlg);
    });
    // The result codes the tests below expect are 990 for OK, 991 for Yes, 992 for No, 993 for
    // Cancel, and 2 for the close box.
    return dlg.Execute(text, icon, QStringLiteral("Orlavo"), buttons);
  }

  // Where a key typed into the dialog arrives: its focused button.
  static QWidget *keyTarget(TfrmMessage &d) { return d.focusWidget() ? d.focusWidget() : &d; }

  // Renders the style's standard icon at 32 by 32 at the dialog's pixel ratio and converts it to
  // ARGB32, so that it can be compared pixel for pixel with the icon the dialog shows.
  static QImage themeIcon(TfrmMessage &d, QStyle::StandardPixmap which) {
    return d.style()
        ->standardIcon(which, nullptr, &d)
        .pixmap(QSize(32, 32), d.devicePixelRatioF())
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
  }

  // Each test gets its own dialog with the fixed font on the message label, so layout from one
  // test cannot carry into the next.
  std::unique_ptr<TfrmMessage> make() {
    auto dlg = std::make_unique<TfrmMessage>();
    dlg->Text->setFont(fixedFont());
    return dlg;
  }

private Q_SLOTS:
  // With icon kind 1 and button kind 1, the text sits at (64, 14) and the dialog is max(64 + text
  // width + 12, 98) wide. Below the 52-pixel top band come a one-pixel line at y 52 and a 40-pixel
  // bottom band from y 53, for a total height of 93. The 75 by 25 OK button is at y 60, with its
  // left edge at half the width, rounded half to even, minus 41.
  void oneWordIsNarrowButAtLeastOneButtonWide() {
    auto dlg = make();
    dlg->Prepare(QStringLiteral("Hi"), 1, QStringLiteral("Orlavo"), 1);
    QCOMPARE(dlg->frameMargins(), QMargins());
    const int w = width(QStringLiteral("Hi"));
    QCOMPARE(dlg->Text->geometry().topLeft(), QPoint(64, 14));
    QCOMPARE(dlg->Text->width(), w);
    QCOMPARE(dlg->width(), std::max(64 + w + 12, 98));
    QCOMPARE(dlg->TopGradient->height(), 52);
    QCOMPARE(dlg->Shape1->geometry(), QRect(0, 52, dlg->width(), 1));
    QCOMPARE(dlg->BottomGradient->geometry(), QRect(0, 53, dlg->width(), 40));
    QCOMPARE(dlg->height(), 93);
    QVERIFY(dlg->OK_Button->isVisibleTo(dlg.get()));
    QVERIFY(!dlg->Yes_Button->isVisibleTo(dlg.get()));
    QCOMPARE(dlg->OK_Button->geometry(), QRect(roundHalfEven(dlg->width() / 2.0) - 41, 60, 75, 25));
    QCOMPARE(dlg->windowTitle(), QStringLiteral("Orlavo"));
  }

  void wrapsOnlyBeyond500Pixels() {
    auto dlg = make();
    // Text exactly 500 pixels wide stays on one line and 501 wraps. In both cases the label is 500
    // wide and the dialog 576 = 64 + 500 + 12. The text is built with a " end" suffix that is then
    // cut off again, which leaves exactly the target width.
    for (int target : {500, 501}) {
      const QString text = textOfWidth(target) + QStringLiteral(" end");
      QString exact = text.left(text.size() - 4);
      QVERIFY2(width(exact) == target, "no text of that width in the test font");
      dlg->Prepare(exact, 2, QStringLiteral("Orlavo"), 1);
      QCOMPARE(dlg->Text->wordWrap(), target > 500);
      QCOMPARE(dlg->Text->width(), 500);
      QCOMPARE(dlg->width(), 576);
    }
    // Far wider text wraps into several lines, each within 500 pixels.
    const QString longText = QStringLiteral("word ").repeated(60).trimmed();
    dlg->Prepare(longText, 1, QStringLiteral("Orlavo"), 1);
    QVERIFY(dlg->Text->wordWrap());
    QCOMPARE(dlg->width(), 576);
    // Counts lines as the label height divided by the line spacing.
    const int lines = dlg->Text->height() / QFontMetrics(fixedFont()).lineSpacing();
    QVERIFY(lines >= 3);
    // The top band grows with the text: 14 pixels above it and 8 below.
    QCOMPARE(dlg->TopGradient->height(), 14 + dlg->Text->height() + 8);
  }

  // Four CRLF lines are shown in the label with plain line feeds, while messageText keeps the text
  // as given. The top band is max(14 + text height + 8, 52) and the buttons sit 8 below it. The
  // height adds the one-pixel line and the 40-pixel bottom band.
  void lineBreaksMakeTheBandTaller() {
    auto dlg = make();
    dlg->Prepare(QStringLiteral("first\r\nsecond\r\nthird\r\nfourth"), 3, QStringLiteral("Orlavo"), 2);
    const int h = dlg->Text->height();
    QVERIFY(h >= 4 * QFontMetrics(fixedFont()).height());
    const int t = std::max(14 + h + 8, 52);
    QCOMPARE(dlg->TopGradient->height(), t);
    QCOMPARE(dlg->Yes_Button->y(), t + 8);
    QCOMPARE(dlg->height(), t + 41);
    QCOMPARE(dlg->Text->text(), QStringLiteral("first\nsecond\nthird\nfourth"));
    QCOMPARE(dlg->messageText(), QStringLiteral("first\r\nsecond\r\nthird\r\nfourth"));
  }

  void threeButtonsAre83Apart() {
    auto dlg = make();
    dlg->Prepare(QStringLiteral("Save?"), 2, QStringLiteral("Orlavo"), 3);
    // The width is 3 * 83 + 15 = 264. The first button is at x 8 (132 - 124), and the others
    // follow at 91 and 174.
    QCOMPARE(dlg->width(), 264); // 3 * 83 + 15
    const int o = 132 - 124;
    QCOMPARE(dlg->Yes_Button->pos(), QPoint(o, 60));
    QCOMPARE(dlg->No_Button->pos(), QPoint(o + 83, 60));
    QCOMPARE(dlg->Cancel_Button->pos(), QPoint(o + 166, 60));
    QVERIFY(!dlg->OK_Button->isVisibleTo(dlg.get()));
    QCOMPARE(dlg->Yes_Button->nextInFocusChain(), dlg->No_Button);
    // The next message hides what this one showed.
    dlg->Prepare(QStringLiteral("Done"), 1, QStringLiteral("Orlavo"), 990);
    // Button kind 990 gives OK alone, like kind 1.
    QVERIFY(dlg->OK_Button->isVisibleTo(dlg.get()));
    for (QPushButton *b : {dlg->Yes_Button, dlg->No_Button, dlg->Cancel_Button})
      QVERIFY(!b->isVisibleTo(dlg.get()));
  }

  // Each half is rounded half to even on its own before subtracting, so odd sizes put the dialog a
  // known pixel off the exact centre.
  void centredOnThePrimaryScreen() {
    auto dlg = make();
    dlg->Prepare(QStringLiteral("Centre me"), 1, QStringLiteral("Orlavo"), 1);
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    QCOMPARE(dlg->pos(), QPoint(roundHalfEven(screen.width() / 2.0) - roundHalfEven(dlg->width() / 2.0),
                                roundHalfEven(screen.height() / 2.0) - roundHalfEven(dlg->height() / 2.0)));
  }

  // Escape gives the Cancel result wherever there is a Cancel button, the No result for Yes and
  // No, and the OK result where OK is the only button, including button kind 990.
  void escapePressesTheRightButton_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("result");
    QTest::newRow("OK") << 1 << 990;
    QTest::newRow("Yes No") << 2 << 992;
    QTest::newRow("Yes No Cancel") << 3 << 993;
    QTest::newRow("OK Cancel") << 4 << 993;
    QTest::newRow("kind 990") << 990 << 990;
  }
  void escapePressesTheRightButton() {
    QFETCH(int, buttons);
    QFETCH(int, result);
    auto dlg = make();
    const int got = runAnswered(*dlg, QStringLiteral("Question"), 2, buttons,
                                [](TfrmMessage &d) { QTest::keyClick(keyTarget(d), Qt::Key_Escape); });
    QCOMPARE(got, result);
  }

  // Enter presses the first button, Yes, which gives 991; a click gives the code of the button
  // clicked. The same dialog is run three times in a row.
  void enterPressesTheFirstButtonAndClicksGiveTheirResult() {
    auto dlg = make();
    QCOMPARE(runAnswered(*dlg, QStringLiteral("Q"), 2, 3,
                         [](TfrmMessage &d) { QTest::keyClick(keyTarget(d), Qt::Key_Return); }),
             991);
    QCOMPARE(runAnswered(*dlg, QStringLiteral("Q"), 2, 3,
                         [](TfrmMessage &d) { QTest::mouseClick(d.No_Button, Qt::LeftButton); }),
             992);
    QCOMPARE(runAnswered(*dlg, QStringLiteral("Q"), 2, 4,
                         [](TfrmMessage &d) { QTest::mouseClick(d.Cancel_Button, Qt::LeftButton); }),
             993);
  }

  // Closing the window by its close box gives 2, which is none of the button codes.
  void closeBoxGivesTwo() {
    auto dlg = make();
    QCOMPARE(runAnswered(*dlg, QStringLiteral("Q"), 2, 3, [](TfrmMessage &d) { d.close(); }), 2);
  }

  // Ctrl+C copies the message with its CRLF line ends and leaves the dialog open. Ctrl+Shift+C is
  // sent as well, and the clipboard still holds the same text afterwards. Escape then ends the
  // dialog with the OK result. The clipboard is cleared first so that an old text cannot pass the
  // check.
  void ctrlCCopiesTheTextAndStaysOpen() {
    auto dlg = make();
    QGuiApplication::clipboard()->clear();
    bool stillOpen = false;
    const int got =
        runAnswered(*dlg, QStringLiteral("Line one\r\nLine two"), 4, 1, [&stillOpen](TfrmMessage &d) {
          QTest::keyClick(keyTarget(d), Qt::Key_C, Qt::ControlModifier);
          stillOpen = d.isVisible();
          QTest::keyClick(keyTarget(d), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
          QTest::keyClick(keyTarget(d), Qt::Key_Escape);
        });
    QVERIFY(stillOpen);
    QCOMPARE(got, 990);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Line one\r\nLine two"));
  }

  // A fixed-size message has nothing to minimise or maximise: title and close box only.
  void isAFixedSizeDialogWithOnlyACloseBox() {
    auto dlg = make();
    dlg->Prepare(QStringLiteral("Q"), 2, QStringLiteral("Orlavo"), 3);
    const Qt::WindowFlags flags = dlg->windowFlags();
    QCOMPARE(dlg->windowType(), Qt::Dialog);
    for (Qt::WindowType wanted :
         {Qt::WindowTitleHint, Qt::WindowCloseButtonHint, Qt::MSWindowsFixedSizeDialogHint})
      QVERIFY2(flags.testFlag(wanted), qPrintable(QString::number(int(wanted), 16)));
    for (Qt::WindowType unwanted :
         {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
      QVERIFY2(!flags.testFlag(unwanted), qPrintable(QString::number(int(unwanted), 16)));
    // Equal minimum and maximum sizes keep the dialog from being resized.
    QCOMPARE(dlg->minimumSize(), dlg->maximumSize());
  }

  // Captions come without the padding the language texts carry, with their mnemonics,
  // and Alt with the mnemonic presses the button.
  void captionsAreUnpaddedAndKeepTheirMnemonics() {
    auto dlg = make();
    // The default captions carry & mnemonics.
    const std::pair<QPushButton *, QString> buttons[] = {{dlg->OK_Button, QStringLiteral("&OK")},
                                                         {dlg->Yes_Button, QStringLiteral("&Yes")},
                                                         {dlg->No_Button, QStringLiteral("&No")},
                                                         {dlg->Cancel_Button, QStringLiteral("&Cancel")}};
    for (const auto &[button, caption] : buttons)
      QCOMPARE(button->text(), caption);
    // A language gives its captions padded with spaces.
    for (const auto &[button, caption] : buttons)
      button->setText(QStringLiteral("     ") + caption + QStringLiteral("  "));
    dlg->Prepare(QStringLiteral("Q"), 2, QStringLiteral("Orlavo"), 3);
    for (const auto &[button, caption] : buttons)
      QCOMPARE(button->text(), caption);
    // Alt with the mnemonic presses the button; a dialog left open ends with the close box.
    const auto altN = [](TfrmMessage &d) {
      // Alt+N only reaches the button once the dialog's window is active. If the dialog has not
      // closed within two seconds it is rejected, so a key press that fails ends with a wrong
      // result instead of a hang.
      QVERIFY(QTest::qWaitForWindowActive(&d));
      QTest::keyClick(keyTarget(d), Qt::Key_N, Qt::AltModifier);
      // The button shows itself pressed for a moment before it clicks.
      if (!QTest::qWaitFor([&d] { return !d.isVisible(); }, 2000))
        d.reject();
    };
    QCOMPARE(runAnswered(*dlg, QStringLiteral("Q"), 2, 3, altN), 992);
    // A padded caption with another word is trimmed on Execute, and Alt+N still answers No when
    // only Yes and No are shown.
    dlg->No_Button->setText(QStringLiteral("    &Nein"));
    QCOMPARE(runAnswered(*dlg, QStringLiteral("Q"), 2, 2, altN), 992);
    QCOMPARE(dlg->No_Button->text(), QStringLiteral("&Nein"));
  }

  // Without a style's icon file every icon kind shows the desktop theme's icon.
  void themeIconsFillWhatTheStyleLeavesEmpty_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("standard");
    QTest::newRow("information") << 1 << int(QStyle::SP_MessageBoxInformation);
    QTest::newRow("question") << 2 << int(QStyle::SP_MessageBoxQuestion);
    QTest::newRow("warning") << 3 << int(QStyle::SP_MessageBoxWarning);
    QTest::newRow("error") << 4 << int(QStyle::SP_MessageBoxCritical);
  }
  // The shown icon must equal the theme's standard icon for the kind and differ from the icon
  // shown before it. The style's holder label, Icons[kind - 1], stays empty.
  void themeIconsFillWhatTheStyleLeavesEmpty() {
    QFETCH(int, kind);
    QFETCH(int, standard);
    auto dlg = make();
    // Show another kind first so that a kept picture cannot pass for the right one.
    dlg->Prepare(QStringLiteral("Before"), kind % 4 + 1, QStringLiteral("Orlavo"), 1);
    // The earlier kind is kind % 4 + 1, so 1 gives 2, 3 gives 4 and 4 gives 1; it always differs
    // from kind.
    const QImage before = dlg->DialogIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    dlg->Prepare(QStringLiteral("Icon"), kind, QStringLiteral("Orlavo"), 1);
    const QPixmap shown = dlg->DialogIcon->pixmap();
    QVERIFY(!shown.isNull());
    const QImage expected = themeIcon(*dlg, QStyle::StandardPixmap(standard));
    QVERIFY(!expected.isNull());
    QVERIFY(expected != before);
    QCOMPARE(shown.toImage().convertToFormat(QImage::Format_ARGB32), expected);
    // The holder itself stays as the style left it.
    QVERIFY(dlg->Icons[static_cast<size_t>(kind - 1)]->pixmap().isNull());
  }

  // Before setStyleValues the dialog uses built-in greys and background, shows the line, takes its
  // text colour from the application palette, is not marked for restyling and holds no style
  // icons.
  void lookBeforeAnyStyle() {
    auto dlg = make();
    const MessageStyle &s = dlg->currentStyle();
    QCOMPARE(dlg->TopGradient->startColor(), QColor(0xF8, 0xF8, 0xF8));
    QCOMPARE(dlg->TopGradient->endColor(), QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(dlg->BottomGradient->startColor(), QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(dlg->BottomGradient->endColor(), QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(dlg->Shape1->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(dlg->palette().color(QPalette::Window), QColor(0xFF, 0xF9, 0xF2));
    QCOMPARE(dlg->Text->palette().color(QPalette::WindowText),
             QApplication::palette().color(QPalette::WindowText));
    QVERIFY(s.showLine);
    QVERIFY(!dlg->restyleMarked());
    for (QLabel *icon : dlg->Icons)
      QVERIFY(icon->pixmap().isNull());
  }

  // setStyleValues only stores a style and its folder. Prepare applies the style only after
  // setRestyleMark(true), and then clears the mark. Icons are taken from files such as
  // warning_icon.ico and info_icon.ico in that folder. The question kind has no file here, so it
  // falls back to the theme icon.
  void styleIsTakenOnlyWhenMarked() {
    auto dlg = make();
    QTemporaryDir styleDir;
    QImage warning(32, 32, QImage::Format_ARGB32);
    warning.fill(QColor(200, 30, 30));
    QVERIFY(warning.save(styleDir.filePath("warning_icon.ico"), "ICO"));
    QImage info(32, 32, QImage::Format_ARGB32);
    info.fill(QColor(30, 30, 200));
    QVERIFY(info.save(styleDir.filePath("info_icon.ico"), "ICO"));

    MessageStyle style;
    style.topStart = QColor(1, 2, 3);
    style.topEnd = QColor(4, 5, 6);
    style.bottomStart = QColor(7, 8, 9);
    style.bottomEnd = QColor(10, 11, 12);
    style.border = QColor(13, 14, 15);
    style.showLine = false;
    style.background = QColor(16, 17, 18);
    style.text = QColor(19, 20, 21);
    // The folder path is passed with a trailing slash.
    dlg->setStyleValues(style, styleDir.path() + "/");

    dlg->Prepare(QStringLiteral("Unmarked"), 3, QStringLiteral("Orlavo"), 1);
    QCOMPARE(dlg->TopGradient->startColor(), QColor(0xF8, 0xF8, 0xF8));
    QVERIFY(dlg->Icons[2]->pixmap().isNull());
    // Not the style's picture yet but the theme's.
    QCOMPARE(dlg->DialogIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             themeIcon(*dlg, QStyle::SP_MessageBoxWarning));

    dlg->setRestyleMark(true);
    QCOMPARE(dlg->property("HelpContext").toInt(), 99);
    dlg->Prepare(QStringLiteral("Marked"), 3, QStringLiteral("Orlavo"), 1);
    QVERIFY(!dlg->restyleMarked());
    QCOMPARE(dlg->TopGradient->startColor(), QColor(1, 2, 3));
    QCOMPARE(dlg->BottomGradient->endColor(), QColor(10, 11, 12));
    QCOMPARE(dlg->Shape1->palette().color(QPalette::Window), QColor(13, 14, 15));
    // With showLine false, the line is hidden even though its colour is still set.
    QVERIFY(!dlg->Shape1->isVisibleTo(dlg.get()));
    QCOMPARE(dlg->palette().color(QPalette::Window), QColor(16, 17, 18));
    QCOMPARE(dlg->Text->palette().color(QPalette::WindowText), QColor(19, 20, 21));
    QCOMPARE(dlg->DialogIcon->pixmap().toImage().pixelColor(16, 16), QColor(200, 30, 30));
    QVERIFY(dlg->Icons[1]->pixmap().isNull()); // no question icon file: the holder stays empty
    dlg->Prepare(QStringLiteral("Question"), 2, QStringLiteral("Orlavo"), 1);
    QCOMPARE(dlg->DialogIcon->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
             themeIcon(*dlg, QStyle::SP_MessageBoxQuestion));
    dlg->Prepare(QStringLiteral("Info"), 1, QStringLiteral("Orlavo"), 1);
    QCOMPARE(dlg->DialogIcon->pixmap().toImage().pixelColor(16, 16), QColor(30, 30, 200));
    // An icon kind outside 1..4 keeps the icon shown last.
    dlg->Prepare(QStringLiteral("Other"), 9, QStringLiteral("Orlavo"), 1);
    QCOMPARE(dlg->DialogIcon->pixmap().toImage().pixelColor(16, 16), QColor(30, 30, 200));
  }
};

ORLAVO_WIDGET_TEST_MAIN(MessageDialogTest)
#include "tst_message.moc"
