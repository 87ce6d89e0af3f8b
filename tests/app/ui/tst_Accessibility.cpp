// The main window and its dialogs as a screen reader sees them: every showing control
// has a name in the current language, the voice toolbar tells the values the user sees,
// Tab stays on what is visible, and the new keys reach the commands.
#include "AccessibilityCheck.h"
#include "TestEnvironment.h"

#include "ShownMainWindow.h"
#include "app/ui/uMain.h"
#include "documents/Bookmarks.h"
#include "documents/ui/DocumentMessages.h"
#include "documents/ui/FindReplaceDialog.h"
#include "documents/ui/uBookmarks.h"
#include "documents/ui/uFileOpening.h"
#include "localisation/LanguageModule.h"
#include "localisation/TextNumbers.h"
#include "localisation/ui/uLngInfo.h"
#include "preferences/ui/uPref.h"
#include "recording/ui/uRecord.h"
#include "speech/ui/ReadingCommands.h"
#include "speech/ui/uEngines.h"
#include "speech/ui/uSAPI4Voice.h"
#include "speech/ui/uVoiceInfo.h"
#include "spell/ui/uSpell.h"
#include "styles/ui/uMessage.h"
#include "support/ui/uAbout.h"
#include "support/ui/uPlugin.h"
#include "widgets/AccessibleEventThrottle.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace orlavo;

namespace {

QString nameOf(QObject *control) {
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
  return iface ? iface->text(QAccessible::Name) : QString();
}

QAccessibleInterface *accessibleOf(QObject *control) {
  return QAccessible::queryAccessibleInterface(control);
}

// The text of one entry of a shipped language file.
QString shippedText(const QString &file, int number) {
  LanguageModule module(orlavo::test::runtimeDir() + "/");
  module.LanguageFileName = file;
  module.LoadStartupLanguageFile();
  return module.Lng(number);
}

} // namespace

class tst_Accessibility : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  static std::unique_ptr<TNotepad> shownWindow() { return orlavo::test::shownMainWindow(); }

  static void switchLanguage(TNotepad &w, const char *file) {
    w.language().LanguageFileName = QString::fromLatin1(file);
    w.LoadLanguage();
  }

  // Every dialog the program builds today, made as the program makes it, parented to w
  // so that the language reaches it.
  struct Dialogs {
    DocumentBookmarks bookmarks;
    DocumentMessages messages;
    QList<QWidget *> all;
  };
  void buildDialogs(TNotepad &w, Dialogs &d) {
    d.bookmarks.insertNamed(QStringLiteral("start"), 0);
    auto *bookmarks = new TfrmBookmarks(d.bookmarks, d.messages, m_dir.filePath("options.ini"), &w);
    bookmarks->readHelp = [](int) {};
    w.CreateMessageDialog();
    d.all = {bookmarks, new FindReplaceDialog(false, &w), new FindReplaceDialog(true, &w), w.messageDialog(),
             new TfrmSAPI4Voice(&w)};
    // The preferences are modal and made on first use: close them as soon as they show.
    QTimer::singleShot(0, &w, [&w] {
      if (w.preferences())
        w.preferences()->reject();
    });
    w.Preferences_ActionExecute();
    QTimer::singleShot(0, &w, [&w] {
      if (w.aboutBox())
        w.aboutBox()->reject();
    });
    w.About_ActionExecute();
    QTimer::singleShot(0, &w, [&w] {
      if (w.pluginDialog())
        w.pluginDialog()->reject();
    });
    w.Help_Plugin_Menu_ItemClick();
    auto *opening = new TfrmFileOpening(&w);
    opening->showOver(w.Lng(kLngFileOpeningCaption), w.Lng(kLngFileOpeningWait));
    opening->hide();
    QTimer::singleShot(0, &w, [&w] {
      if (w.voiceInfo())
        w.voiceInfo()->reject();
    });
    w.VoiceInfo_ActionExecute();
    w.CreateEnginesDialog();
    w.enginesDialog()->SpeakWelcome = false;
    d.all << w.voiceInfo() << w.enginesDialog();
    const auto lng = [&w](int n) { return w.Lng(n); };
    d.all << w.preferences() << w.recordDialog() << new TfrmSpell(&w) << new TfrmSpellOptions(lng, &w)
          << new TfrmLngInfo(&w) << w.aboutBox() << w.pluginDialog() << opening;
  }

private Q_SLOTS:
  void mainWindowAndDialogsNameEveryControlInEveryLanguage() {
    auto w = shownWindow();
    QVERIFY(w);
    Dialogs dialogs;
    buildDialogs(*w, dialogs);
    for (const char *language : {"english.lng", "german.lng", "english.lng"}) {
      switchLanguage(*w, language);
      ORLAVO_VERIFY_ALL_NAMED(w.get());
      for (QWidget *dialog : std::as_const(dialogs.all)) {
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        ORLAVO_VERIFY_ALL_NAMED(dialog);
        dialog->hide();
      }
    }
  }

  // The names come from the language file: the German name of a button is its German
  // hint, and it goes back to English with the language.
  void namesFollowTheLanguage() {
    auto w = shownWindow();
    QVERIFY(w);
    const MainWindowUi &ui = w->ui();
    const struct {
      QObject *control;
      int number;
    } rows[] = {{ui.StartReading_Button, 1501},
                {ui.StopReading_Button, 1502},
                {ui.File_Open_Button, 1602},
                {ui.SpeedTrackbar, 1304},
                {ui.PitchEdit, 1308},
                {ui.ReadProgress, 10},
                {ui.SpeedUpDown->upButton(), 9101},
                {ui.PitchUpDown->downButton(), 9104},
                {ui.InfoPanel_CloseButton, 9108}};
    for (const char *language : {"german.lng", "english.lng"}) {
      switchLanguage(*w, language);
      for (const auto &row : rows) {
        const QString expected = shippedText(QString::fromLatin1(language), row.number);
        QVERIFY2(!expected.isEmpty(), qPrintable(QString::number(row.number)));
        QCOMPARE(nameOf(row.control), expected);
      }
    }
    QVERIFY(shippedText("german.lng", 1501) != shippedText("english.lng", 1501));

    // The editor is named after the document; labels belong to their controls.
    QCOMPARE(nameOf(ui.TEXT), QFileInfo(w->session().DocFileName()).fileName());
    w->session().setDocFileName(QStringLiteral("/tmp/letter.txt"));
    QCOMPARE(nameOf(ui.TEXT), QStringLiteral("letter.txt"));
    QCOMPARE(ui.Speed_Label->buddy(), ui.SpeedTrackbar);
    QCOMPARE(ui.Voice_Label->buddy(), ui.EnginesComboBox);
    const auto labels = accessibleOf(ui.PitchTrackbar)->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), ui.Pitch_Label);
  }

  // The speed slider tells the number in its box, not its position; the box is a spin
  // box whose value follows the arrows and can be set.
  void voiceToolbarTellsTheShownValues() {
    auto w = shownWindow();
    QVERIFY(w);
    const MainWindowUi &ui = w->ui();
    QVERIFY(ui.SpeedTrackbar->isEnabled());
    QAccessibleInterface *slider = accessibleOf(ui.SpeedTrackbar);
    QAccessibleInterface *box = accessibleOf(ui.SpeedEdit);
    QCOMPARE(slider->role(), QAccessible::Slider);
    QCOMPARE(box->role(), QAccessible::SpinBox);
    QVERIFY(slider->valueInterface() && box->valueInterface() && box->textInterface());

    for (int step = 0; step < 3; ++step) {
      const int shown = ui.SpeedEdit->text().toInt();
      QVERIFY(shown != ui.SpeedTrackbar->value());
      QCOMPARE(slider->valueInterface()->currentValue().toInt(), shown);
      QCOMPARE(slider->text(QAccessible::Value), ui.SpeedEdit->text());
      QCOMPARE(box->valueInterface()->currentValue().toInt(), shown);
      QCOMPARE(box->textInterface()->text(0, box->textInterface()->characterCount()), ui.SpeedEdit->text());
      ui.SpeedUpDown->upButton()->click();
    }
    const int low = slider->valueInterface()->minimumValue().toInt();
    const int high = slider->valueInterface()->maximumValue().toInt();
    QVERIFY2(low < high && low <= ui.SpeedEdit->text().toInt() && ui.SpeedEdit->text().toInt() <= high,
             qPrintable(QStringLiteral("%1..%2").arg(low).arg(high)));

    // A value set through assistive technology moves the controls as the arrows would.
    const int before = ui.SpeedEdit->text().toInt();
    ui.SpeedUpDown->upButton()->click();
    ui.SpeedUpDown->upButton()->click();
    const int twoUp = ui.SpeedEdit->text().toInt();
    ui.SpeedUpDown->downButton()->click();
    ui.SpeedUpDown->downButton()->click();
    QCOMPARE(ui.SpeedEdit->text().toInt(), before);
    box->valueInterface()->setCurrentValue(twoUp);
    QCOMPARE(ui.SpeedEdit->text().toInt(), twoUp);
    slider->valueInterface()->setCurrentValue(before);
    QCOMPARE(ui.SpeedEdit->text().toInt(), before);
  }

  // Tab visits only what the window shows: the closed information panel's controls are
  // no Tab stops, the open panel's are, and the editor is left with Ctrl+Tab.
  void tabStaysOnTheVisibleWindow() {
    auto w = shownWindow();
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    const MainWindowUi &ui = w->ui();
    ui.TEXT->setFocus();
    QVERIFY(ui.TEXT->hasFocus());

    const QList<QWidget *> closed = orlavo::test::tabCycle(w.get());
    QVERIFY2(closed.size() > 3, qPrintable(QString::number(closed.size())));
    const QStringList unseen = orlavo::test::tabStopsOutsideWindow(w.get(), closed);
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QStringLiteral("; "))));
    QVERIFY(closed.contains(ui.SpeedEdit));
    QVERIFY(!closed.contains(ui.TipText));
    QVERIFY(!closed.contains(ui.PrevTip_Button));
    QVERIFY(!closed.contains(ui.ToolBars));
    QCOMPARE(QApplication::focusWidget(), ui.TEXT); // the cycle came back
    QVERIFY(ui.TEXT->toPlainText().isEmpty());      // Ctrl+Tab typed nothing

    w->Help_Info_Menu_ItemClick();
    QCoreApplication::processEvents();
    ui.TEXT->setFocus();
    const QList<QWidget *> open = orlavo::test::tabCycle(w.get());
    QCOMPARE(orlavo::test::tabStopsOutsideWindow(w.get(), open).join(QStringLiteral("; ")), QString());
    QVERIFY(open.contains(ui.TipText));
    QVERIFY(open.contains(ui.ReadTip_Button));

    w->Help_Info_Menu_ItemClick();
    QVERIFY(!ui.TipText->isVisible());
    ORLAVO_VERIFY_ALL_NAMED(w.get());
  }

  // Esc and the Reading menu's Stop item stop reading; the Format menu has the text
  // colour; the existing keys keep their commands.
  void newCommandsAddKeysWithoutTakingOthers() {
    auto w = shownWindow();
    QVERIFY(w);
    const MainWindowUi &ui = w->ui();
    QVERIFY(ui.Reading_Menu_Header->actions().contains(ui.StopReading_Action));
    QVERIFY(ui.Format_Menu_Header->actions().contains(ui.Format_TextColor_Menu_Item));
    QCOMPARE(ui.StopReading_Action->shortcut(), QKeySequence(Qt::Key_Escape));
    QVERIFY(ui.Format_TextColor_Menu_Item->isEnabled());
    QSignalSpy stops(ui.StopReading_Button, &QAbstractButton::clicked);
    QSignalSpy colours(ui.Format_Text_Color_Button, &QAbstractButton::clicked);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    ui.TEXT->setFocus();
    // Esc stops a reading; without one it is no command.
    QVERIFY(!ui.StopReading_Action->isEnabled());
    QTest::keyClick(ui.TEXT, Qt::Key_Escape);
    QCOMPARE(stops.size(), 0);
    Q_EMIT w->readingCommands().reading().readingStateChanged(true);
    QVERIFY(ui.StopReading_Action->isEnabled());
    QTest::keyClick(ui.TEXT, Qt::Key_Escape);
    QCOMPARE(stops.size(), 1);
    QVERIFY(!ui.StopReading_Action->isEnabled()); // the stop ended the reading
    ui.Format_Text_Color_Button->setEnabled(false);
    QVERIFY(!ui.Format_TextColor_Menu_Item->isEnabled());
    ui.Format_Text_Color_Button->setEnabled(true);
    QVERIFY(ui.Format_TextColor_Menu_Item->isEnabled());
    QCOMPARE(colours.size(), 0);

    // No two commands of the window share a key.
    QHash<QKeySequence, QString> owners;
    for (QAction *action : ui.allActions())
      if (action->shortcutContext() != Qt::WidgetShortcut)
        for (const QKeySequence &key : action->shortcuts()) {
          QVERIFY2(!owners.contains(key),
                   qPrintable(key.toString() + ": " + owners.value(key) + ", " + action->objectName()));
          owners.insert(key, action->objectName());
        }
    QCOMPARE(owners.value(QKeySequence(Qt::Key_F9)), QStringLiteral("Read_Action"));
  }

  // While speaking, a word-by-word stream of reports becomes at most one per interval
  // per control and kind, ending on the last state; other reports pass at once.
  void speechReportsAreThrottledWhileSpeaking() {
    auto w = shownWindow();
    QVERIFY(w);
    AccessibleEventThrottle *throttle = w->speechReports();
    QVERIFY(throttle);

    QList<QPair<QObject *, QAccessible::Event>> sent;
    QVariant lastValue;
    throttle->setSink([&](QAccessibleEvent *e) {
      sent.append({e->object(), e->type()});
      if (e->type() == QAccessible::ValueChanged)
        lastValue = static_cast<QAccessibleValueChangeEvent *>(e)->value();
    });
    const MainWindowUi &ui = w->ui();
    auto word = [&](int i) {
      ui.ReadProgress->setValue(i);
      QAccessibleValueChangeEvent value(ui.ReadProgress, i);
      throttle->offer(&value);
      QAccessibleEvent name(ui.Status_Cursor_Pos, QAccessible::NameChanged);
      throttle->offer(&name);
      QAccessibleTextCursorEvent caret(ui.TEXT, i);
      throttle->offer(&caret);
    };
    auto count = [&](QObject *o, QAccessible::Event t) {
      return std::count(sent.cbegin(), sent.cend(), QPair<QObject *, QAccessible::Event>(o, t));
    };

    // Qt hands reports to an update handler only while assistive technology is there;
    // the test offers them itself and checks that the handler is in place.
    auto installedHandler = [] {
      const QAccessible::UpdateHandler handler = QAccessible::installUpdateHandler(nullptr);
      QAccessible::installUpdateHandler(handler);
      return handler;
    };
    QVERIFY(!installedHandler());
    Q_EMIT w->readingCommands().reading().readingStateChanged(true);
    QVERIFY(throttle->isActive());
    QVERIFY(installedHandler());
    QElapsedTimer clock;
    clock.start();
    int words = 0;
    while (clock.elapsed() < 1200) {
      word(++words % 100);
      QTest::qWait(20);
    }
    QVERIFY(words > 30);
    const qint64 allowed = clock.elapsed() / TNotepad::kSpeechReportIntervalMs + 2;
    for (QObject *o : {static_cast<QObject *>(ui.ReadProgress), static_cast<QObject *>(ui.TEXT)}) {
      const auto n = count(o, o == ui.TEXT ? QAccessible::TextCaretMoved : QAccessible::ValueChanged);
      QVERIFY2(n >= 2 && n <= allowed,
               qPrintable(QStringLiteral("%1 of %2 words, %3 allowed").arg(n).arg(words).arg(allowed)));
    }
    QVERIFY(count(ui.Status_Cursor_Pos, QAccessible::NameChanged) <= allowed);
    // Another control's report passes at once.
    QAccessibleEvent other(ui.SpeedEdit, QAccessible::NameChanged);
    throttle->offer(&other);
    QCOMPARE(sent.last().first, ui.SpeedEdit);

    // At the end the held-back state goes out: the reader ends on the last value.
    word(77);
    Q_EMIT w->readingCommands().reading().readingStateChanged(false);
    QVERIFY(!installedHandler());
    QCOMPARE(lastValue.toInt(), 77);
    QCOMPARE(ui.ReadProgress->value(), 77); // the control itself never waited
    const qsizetype afterEnd = sent.size();
    word(78);
    QCOMPARE(sent.size(), afterEnd + 3); // not speaking: every report passes
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_Accessibility)
#include "tst_Accessibility.moc"
