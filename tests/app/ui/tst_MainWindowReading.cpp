// Reading aloud in the main window: the real voice reads into the null sink and every
// word of the document is highlighted in order; the commands, captions, status and the
// voice toolbar follow the reading; typing speaks in Type and Read mode.
#include "../../speech/FakeVoice.h"
#include "TestEnvironment.h"

#include "app/ui/uMain.h"
#include "speech/ReadingText.h"
#include "speech/TMSpeech.h"
#include "speech/ui/ReadingCommands.h"
#include "speech/ui/uSAPI4Voice.h"
#include "widgets/UpDown.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

using namespace orlavo;

namespace {

// The text mixes punctuation, accented Latin letters, an empty line, two emoji outside the Basic
// Multilingual Plane and a last line with no line end. Each emoji takes two UTF-16 units in a
// QString, so highlight offsets after them show whether positions are counted in the editor's own
// units.
const QString kDocument = QStringLiteral("Hello there, world.\n"
                                         "Caf\u00E9 cr\u00E8me and na\u00EFve \u00FCber Stra\u00DFe.\n"
                                         "\n"
                                         "Smile \U0001F600 please \U0001F44D done.\n"
                                         "The end");

// Splits on runs of whitespace or control characters and drops empty pieces, so punctuation stays
// on its word. For example, "Hello there, world." gives "Hello", "there,", "world.", and "Smile 😀
// please" gives three words with the emoji alone. These tokens are what every highlight must
// equal, in order.
QStringList wordsOf(const QString &text) {
  return text.split(QRegularExpression(QStringLiteral("[\\s\\p{Cc}]+")), Qt::SkipEmptyParts);
}

// The next voice object is a fake; the holder points at it once the window made it.
std::shared_ptr<test::FakeVoice *> useFakeVoice() {
  // The holder is shared so the factory lambda, copied into ReadingCommands, and the test see the
  // same slot; it stays null until the window calls the factory while it is built.
  auto voice = std::make_shared<test::FakeVoice *>(nullptr);
  // The factory is global to ReadingCommands and outlives the window, so cleanup() resets it to
  // empty after every test.
  ReadingCommands::setVoiceFactory([voice](QObject *) {
    auto v = std::make_unique<test::FakeVoice>();
    *voice = v.get();
    return v;
  });
  return voice;
}

// Collects the highlighted words of a window and checks each against the overlay.
struct WordLog {
  // The editor text at each highlighted range, read when the signal arrives.
  QStringList words;
  // Start offset of each highlight, parallel to words.
  QList<int> starts;
  // Start offsets, as text, of highlights whose range the last extra selection does not cover
  // exactly.
  QStringList mismatches;

  // The ReadingCommands object is the connection context, so the connection ends with the window.
  // The lambda captures this, so the log must stay alive while the window can still highlight.
  void attach(TNotepad &w) {
    QObject::connect(&w.readingCommands().reading(), &ReadingController::wordHighlighted,
                     &w.readingCommands(), [this, &w](int start, int length) {
                       // The word is taken from the live editor, so a span that is off by one unit
                       // or past a surrogate pair shows up as a wrong word in the comparison.
                       words.append(w.ui().TEXT->toPlainText().mid(start, length));
                       starts.append(start);
                       const auto sel = w.ui().TEXT->extraSelections();
                       // Only the last extra selection is checked, so the word overlay must be the
                       // last one the editor holds.
                       if (sel.isEmpty() || sel.last().cursor.selectionStart() != start ||
                           sel.last().cursor.selectionEnd() != start + length)
                         mismatches.append(QString::number(start));
                     });
  }
};

} // namespace

class tst_Reading : public QObject {
  Q_OBJECT

public Q_SLOTS:
  // Web addresses the program opens land here instead of in a browser.
  void openedUrl(const QUrl &url) { m_opened.append(url); }

private:
  QList<QUrl> m_opened;

  // Returns null when FormCreate() reports failure, so every caller checks the result before using
  // it.
  std::unique_ptr<TNotepad> makeWindow() {
    auto w = std::make_unique<TNotepad>(QStringList{});
    if (!w->FormCreate())
      return nullptr;
    w->show();
    return w;
  }

  // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to pass the
  // choice on as a user pick would. With no voice starting with "English", the default voice
  // stays.
  static void selectEnglishVoice(TNotepad &w) {
    const int english = w.ui().EnginesComboBox->findText(QStringLiteral("English"), Qt::MatchStartsWith);
    if (english >= 0) {
      w.ui().EnginesComboBox->setCurrentIndex(english);
      Q_EMIT w.ui().EnginesComboBox->activated(english);
    }
  }

private Q_SLOTS:
  // Only the fake voice object speaks here: no generation-4 modes join the catalogue.
  void init() {
    // Runs before each test: the generation-4 factory yields an empty pointer.
    ReadingCommands::setSapi4Factory([](QObject *) { return std::unique_ptr<TMSpeech>(); });
  }
  // Empties both factories so a fake installed by one test never builds the voice of the next.
  void cleanup() {
    ReadingCommands::setVoiceFactory({});
    ReadingCommands::setSapi4Factory({});
  }

  // The voice factory is not replaced here, so the real engine reads the whole of kDocument.
  void readsTheDocumentHighlightingEveryWordInOrder() {
    // The trace of highlighted words goes to standard error: catch it in a file.
    QTemporaryFile trace;
    QVERIFY(trace.open());
    // The real standard error is kept in a duplicate descriptor while descriptor 2 points into the
    // temporary file; both are put back after reading.
    const int savedStderr = dup(STDERR_FILENO);
    dup2(trace.handle(), STDERR_FILENO);
    // The variable exists only while the window is created and is removed right after.
    qputenv("ORLAVO_TRACE", "words");
    auto w = makeWindow();
    qunsetenv("ORLAVO_TRACE");
    QVERIFY(w);
    QVERIFY(w->ui().EnginesComboBox->count() > 10);
    QVERIFY(w->ui().EnginesComboBox->itemText(0).endsWith(QStringLiteral(" (eSpeak NG)")));
    QCOMPARE(w->ui().SpeedEdit->text(), QStringLiteral("150"));
    selectEnglishVoice(*w);

    w->ui().TEXT->setPlainText(kDocument);
    // setPlainText counts as an edit. The session flag, the document's modified flag and the undo
    // stack are reset so the final checks prove the reading itself adds no change or undo step.
    w->session().setDocModified(false); // putting the text in is a change; reading it must not be one
    w->ui().TEXT->document()->setModified(false);
    w->ui().TEXT->document()->clearUndoRedoStacks();
    QTextCursor c = w->ui().TEXT->textCursor();
    // Position 7 lies inside "there". ReadBegin reads from the start anyway, and the final check
    // expects the caret back at 7.
    c.setPosition(7);
    w->ui().TEXT->setTextCursor(c);

    WordLog log;
    log.attach(*w);
    QSignalSpy state(&w->readingCommands().reading(), &ReadingController::readingStateChanged);
    w->ui().ReadBegin_Action->trigger(); // F10
    QVERIFY(w->readingCommands().IsReading());
    QCOMPARE(w->ui().Read_Action->text(), QStringLiteral("Pause"));
    // The status caption changes later than the trigger, hence the polling wait.
    QTRY_VERIFY_WITH_TIMEOUT(w->ui().Status_Action->text().startsWith(QStringLiteral("Reading")), 10000);
    QVERIFY(w->ui().TEXT->isReadOnly());
    // Real speech of the whole document can take long; the wait allows up to two minutes.
    QTRY_VERIFY_WITH_TIMEOUT(!w->readingCommands().IsReading(), 120000);

    // Buffered stderr output is flushed before descriptor 2 is restored, or trailing WORD lines
    // would miss the file.
    fflush(stderr);
    dup2(savedStderr, STDERR_FILENO);
    close(savedStderr);

    QCOMPARE(log.words, wordsOf(kDocument));
    QVERIFY2(log.mismatches.isEmpty(), qPrintable(log.mismatches.join(u',')));
    // Non-decreasing starts mean no word was highlighted out of order.
    QVERIFY(std::is_sorted(log.starts.begin(), log.starts.end()));

    // One trace line per highlighted word: WORD <start> <length> <text>.
    trace.seek(0);
    QStringList traced;
    for (const QByteArray &line : trace.readAll().split('\n')) {
      if (!line.startsWith("WORD "))
        continue;
      // Exactly four space-separated parts are required, so each traced word must hold no space.
      // Parts 1 and 2 index kDocument in the same QString units as the highlights.
      const QList<QByteArray> parts = line.split(' ');
      QCOMPARE(parts.size(), 4);
      const QString text = QString::fromUtf8(parts[3]);
      QCOMPARE(kDocument.mid(parts[1].toInt(), parts[2].toInt()), text);
      traced.append(text);
    }
    QCOMPARE(traced, log.words);

    // The end: caret back, captions and status idle, document untouched.
    QCOMPARE(w->ui().TEXT->textCursor().position(), 7);
    QCOMPARE(w->ui().Read_Action->text(), QStringLiteral("Read"));
    QCOMPARE(w->ui().Reading_Read_Menu_Item->text(), QStringLiteral("Read"));
    QCOMPARE(w->ui().Status_Action->text(), QStringLiteral("Editor (Type and Read)"));
    QVERIFY(!w->ui().TEXT->isReadOnly());
    QVERIFY(w->ui().TEXT->extraSelections().isEmpty());
    QCOMPARE(w->ui().TEXT->toPlainText(), kDocument);
    QVERIFY(!w->ui().TEXT->document()->isModified());
    QVERIFY(!w->ui().TEXT->document()->isUndoAvailable());
    QVERIFY(!w->session().DocModified());
    // The progress bar may return to zero after reading ends, so it is polled for up to two
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(w->ui().ReadProgress->value(), 0, 2000);
  }

  void pauseAndResumeContinueFromTheLastSpokenWord() {
    auto w = makeWindow();
    QVERIFY(w);
    selectEnglishVoice(*w);
    // Long enough to be still speaking when the test stops it, even on a fast clock.
    const QString text = QStringLiteral("one two three four five six seven eight nine ten\n").repeated(40);
    w->ui().TEXT->setPlainText(text);
    WordLog log;
    log.attach(*w);

    w->ui().Read_Action->trigger(); // F9 from the caret at the start
    QTRY_VERIFY_WITH_TIMEOUT(log.words.size() >= 3, 20000);
    // Read_Action toggles: while reading, a second trigger pauses, and the caption turns to
    // "Resume".
    w->ui().Read_Action->trigger(); // "Pause"
    QVERIFY(!w->readingCommands().IsReading());
    QCOMPARE(w->ui().Read_Action->text(), QStringLiteral("Resume"));
    const QString last = log.words.last();
    const int caret = w->ui().TEXT->textCursor().position();
    // The paused caret sits at the start of the last highlighted word.
    QCOMPARE(caret, log.starts.last());
    const int heard = log.words.size();
    // Waiting 300 ms with no new highlight shows the pause stopped the voice rather than letting
    // it run on.
    QTest::qWait(300);
    QCOMPARE(log.words.size(), heard); // nothing more after the stop

    w->ui().Read_Action->trigger(); // "Resume"
    QVERIFY(w->readingCommands().IsReading());
    QTRY_VERIFY_WITH_TIMEOUT(!w->readingCommands().IsReading(), 60000);
    // Resuming speaks the last highlighted word again, then the rest from the caret;
    // words.mid(heard) must equal the words of the text from the caret onward.
    QCOMPARE(log.words.at(heard), last);
    QCOMPARE(log.words.mid(heard), wordsOf(text.mid(caret)));
    QCOMPARE(w->ui().TEXT->textCursor().position(), caret);
  }

  // Read from the beginning, the voice is given the document as the editor's plain text
  // has it, in the document form, whatever the document holds: a table, a line break
  // inside a paragraph, no-break spaces, emoji.
  void readingFromTheBeginningGivesTheVoiceTheDocumentAsItReads() {
    const auto voice = useFakeVoice();
    auto w = makeWindow();
    QVERIFY(w);
    // The factory ran while the window was built, so the fake already exists.
    QVERIFY(*voice);
    QTextEdit *text = w->ui().TEXT;
    text->setHtml(QStringLiteral("<p>first\u00A0line<br>same paragraph \U0001F600</p>"
                                 "<table><tr><td>a1</td><td>b2</td></tr></table><p>last words</p>"));
    const QString plain = text->toPlainText();
    w->ui().ReadBegin_Action->trigger();
    // With the fake, the text handed to the voice is recorded at once on trigger, with no waiting.
    QVERIFY(!(*voice)->spoken.isEmpty());
    const QString spoken = (*voice)->spoken.last();
    const QString document = toCrLf(plain);
    QVERIFY2(spoken.contains(document), qPrintable(spoken));
    // Exactly 8 characters follow the document in the spoken string, the length of "</pitch>". So
    // the document is the last thing inside the pitch element, as in "<pitch
    // absmiddle=\"-4\">abc</pitch>".
    QCOMPARE(spoken.size() - spoken.indexOf(document) - document.size(), qsizetype(8)); // "</pitch>"
  }

  void aLargeDocumentIsReadFromTheBeginningAndStopsAtOnce() {
    auto w = makeWindow();
    QVERIFY(w);
    selectEnglishVoice(*w);
    QString text;
    while (text.size() < 1024 * 1024)
      text += QStringLiteral("Line %1 of a long document, read <aloud> & \"quoted\".\n").arg(text.size());
    w->ui().TEXT->setPlainText(text);
    WordLog log;
    log.attach(*w);
    w->ui().ReadBegin_Action->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(log.words.size() >= 12, 20000);
    // The first 12 highlights run into line two: the ten words of line one, including "<aloud>"
    // and "&" as written, then "Line" and "52".
    QCOMPARE(log.words.mid(0, 12), wordsOf(text).mid(0, 12));
    // Triggered while reading, Read_Action pauses; the next 200 ms must bring no further
    // highlight.
    w->ui().Read_Action->trigger();
    QVERIFY(!w->readingCommands().IsReading());
    const int heard = log.words.size();
    QTest::qWait(200);
    QCOMPARE(log.words.size(), heard);
    // Stopping leaves the megabyte of text in the editor unchanged.
    QCOMPARE(w->ui().TEXT->toPlainText().size(), text.size());
  }

  void voiceToolbarControlsSpeedAndPitch() {
    auto voice = std::make_shared<test::FakeVoice *>(nullptr);
    ReadingCommands::setVoiceFactory([voice](QObject *) {
      // Mixed-case names show how the list is sorted.
      auto v = std::make_unique<test::FakeVoice>(QStringList{QStringLiteral("Zoe"), QStringLiteral("adam")});
      *voice = v.get();
      return v;
    });
    auto w = makeWindow();
    QVERIFY(w);
    test::FakeVoice &fake = **voice;
    QCOMPARE(w->ui().EnginesComboBox->count(), 2);
    QCOMPARE(w->ui().EnginesComboBox->currentText(), QStringLiteral("Zoe (eSpeak NG)"));
    // The starting pitch is 150 here; the speed box also shows 150 at trackbar position 8.
    QCOMPARE(w->ui().PitchEdit->text(), QStringLiteral("150"));

    // The voices-list menu: alphabetical order keeps the voice selected.
    w->ui().VoicesListMenu_Alphabet_Action->trigger();
    // "adam" comes before "Zoe", so the alphabetical sort ignores case; by code units 'Z' would
    // sort first.
    QCOMPARE(w->ui().EnginesComboBox->itemText(0), QStringLiteral("adam (eSpeak NG)"));
    QCOMPARE(w->ui().EnginesComboBox->currentText(), QStringLiteral("Zoe (eSpeak NG)"));

    w->ui().EnginesComboBox->setCurrentIndex(0);
    Q_EMIT w->ui().EnginesComboBox->activated(0);
    // The fake reports voice 1, the index in its own list, not the combo position 0.
    QCOMPARE(fake.voice(), 1);
    QCOMPARE(w->ui().SpeedEdit->text(), QStringLiteral("150"));
    QCOMPARE(w->ui().PitchEdit->text(), QStringLiteral("105"));

    // The observed values fit box = 30 + 15 × position: 12 gives 210, 11 gives 195, 8 gives 150.
    // Pitch uses the same scale, so 120 is position 6.
    w->ui().SpeedTrackbar->setValue(12);
    QCOMPARE(w->ui().SpeedEdit->text(), QStringLiteral("210"));
    w->ui().PitchUpDown->upButton()->click();
    QCOMPARE(w->ui().PitchEdit->text(), QStringLiteral("120"));
    QCOMPARE(w->ui().PitchTrackbar->value(), 6);
    // The Down key in the speed box steps the trackbar by one, from 12 to 11.
    QTest::keyClick(w->ui().SpeedEdit, Qt::Key_Down);
    QCOMPARE(w->ui().SpeedTrackbar->value(), 11);

    w->ui().TEXT->setPlainText(QStringLiteral("abc"));
    w->ui().Read_Action->trigger();
    // The numbers fit engine value = position − 10. The speed trackbar at 11 gives rate 1, and the
    // pitch trackbar at 6 gives absmiddle -4.
    QCOMPARE(fake.spoken.last(), QStringLiteral("<pitch absmiddle=\"-4\">abc</pitch>"));
    QCOMPARE(fake.rate(), 1);
    // After one step of the fake the voice combo is tinted light blue; once runAll has let the
    // fake finish, it is white again.
    fake.step();
    QCOMPARE(w->ui().EnginesComboBox->palette().color(QPalette::Base), QColor(217, 230, 244));
    fake.runAll();
    QCOMPARE(w->ui().EnginesComboBox->palette().color(QPalette::Base), QColor(Qt::white));
  }

  void aNumberTypedIntoTheSpeedBoxIsTakenOnEnterOrOnLeavingIt() {
    const auto voice = useFakeVoice();
    auto w = makeWindow();
    QVERIFY(w);
    // An active window is needed for the focus change further down to commit the box.
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
    test::FakeVoice &fake = **voice;
    QLineEdit *box = w->ui().SpeedEdit;
    QSlider *slider = w->ui().SpeedTrackbar;
    // Selects everything and deletes it before typing, so each call starts from an empty box.
    const auto typeInto = [box](const QString &text) {
      box->setFocus();
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Backspace);
      QTest::keyClicks(box, text);
    };

    typeInto(QStringLiteral("200"));
    // Typing alone changes nothing; the trackbar stays at 8, which is 150.
    QCOMPARE(slider->value(), 8); // nothing happens while typing
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(slider->value(), 11);
    // 200 is off the 15-step grid. (200 − 30) / 15 ≈ 11.3 rounds to 11, which shows as 195.
    QCOMPARE(box->text(), QStringLiteral("195")); // the nearest value the arrows reach
    QCOMPARE(w->ui().SpeedUpDown->position(), 11);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(slider->value(), 12);

    // Leaving the box takes the number too; below the range gives its lowest value.
    typeInto(QStringLiteral("20"));
    // Moving focus to the editor commits the box as Return does. 20 is below 30, so position 0 is
    // taken.
    w->ui().TEXT->setFocus();
    QVERIFY(w->ui().TEXT->hasFocus());
    QCOMPARE(slider->value(), 0);
    QCOMPARE(box->text(), QStringLiteral("30"));

    // Digits only; above the range gives its highest value.
    typeInto(QStringLiteral("9x9"));
    // The letter is refused, leaving "99"; another 9 makes 999, past the top, so position 20 (330)
    // is taken. The keypad Enter key commits too.
    QCOMPARE(box->text(), QStringLiteral("99"));
    QTest::keyClick(box, Qt::Key_9);
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(slider->value(), 20);
    QCOMPARE(box->text(), QStringLiteral("330"));

    // An emptied box shows the current value again.
    typeInto(QString());
    QCOMPARE(box->text(), QString());
    QTest::keyClick(box, Qt::Key_Return);
    // Committing an empty box restores the text of the current position and leaves the trackbar
    // where it was.
    QCOMPARE(box->text(), QStringLiteral("330"));
    QCOMPARE(slider->value(), 20);
    typeInto(QStringLiteral("105"));
    QTest::keyClick(box, Qt::Key_Return);
    // 105 is on the grid: (105 − 30) / 15 = 5.
    QCOMPARE(slider->value(), 5);

    // The voice speaks at the typed speed.
    w->ui().TEXT->setPlainText(QStringLiteral("abc"));
    w->ui().Read_Action->trigger();
    // Position 5 gives rate 5 − 10 = −5.
    QCOMPARE(fake.rate(), -5);
    fake.runAll();
  }

  void typingSpeaksInTypeAndReadMode() {
    const auto voice = useFakeVoice();
    auto w = makeWindow();
    QVERIFY(w);
    test::FakeVoice &fake = **voice;
    // Type and Read is on from the start.
    QVERIFY(w->ui().MainMenu_TypeAndRead_Action->isChecked());
    w->ui().TEXT->setFocus();
    QTest::keyClicks(w->ui().TEXT, QStringLiteral("Helo"));
    QTest::keyClick(w->ui().TEXT, Qt::Key_Backspace);
    QTest::keyClicks(w->ui().TEXT, QStringLiteral("lo w"));
    QCOMPARE(w->ui().TEXT->toPlainText(), QStringLiteral("Hello w"));
    // A word is spoken only when the space after it is typed, and that space is spoken with it.
    // The backspace speaks nothing and the unfinished "w" is not spoken yet. The pitch of -2 comes
    // from the starting 150, position 8.
    QCOMPARE(fake.spoken, QStringList{QStringLiteral("<pitch absmiddle=\"-2\">Hello </pitch>")});
    fake.step();
    // Unlike reading a document, speaking typed words leaves the editor writable.
    QVERIFY(!w->ui().TEXT->isReadOnly());
    QCOMPARE(w->ui().Status_Action->text(), QStringLiteral("Reading (Type and Read)"));
    fake.runAll();
    QCOMPARE(w->ui().Status_Action->text(), QStringLiteral("Editor (Type and Read)"));

    // What the voice must tell the user shows in the status bar.
    Q_EMIT fake.Problem(QStringLiteral("No audio output device was found; speech is not heard."));
    QCOMPARE(w->ui().StatusBar_MainText->text(),
             QStringLiteral("No audio output device was found; speech is not heard."));

    // The context-menu key opens the editor's pop-up menu when it is released.
    QTest::keyRelease(w->ui().TEXT, Qt::Key_Menu);
    // The menu opens on key release, possibly after the event, so it is polled.
    QTRY_VERIFY(w->ui().TextPopupMenu->isVisible());
    w->ui().TextPopupMenu->hide();

    w->ui().MainMenu_TypeAndRead_Action->trigger(); // F11: off
    QVERIFY(!w->ui().MainMenu_TypeAndRead_Action->isChecked());
    QCOMPARE(w->ui().Status_Action->text(), QStringLiteral("Editor"));
    QTest::keyClicks(w->ui().TEXT, QStringLiteral("orld "));
    // With Type and Read off, typing "orld " speaks nothing more.
    QCOMPARE(fake.spoken.size(), 1);
  }

  void generationFourVoiceAsksForTheBetterVoice() {
    // Modes of the generation-4 component, as the catalogue sees them.
    struct Modes : Sapi4ModeSource {
      // One mode only; its ranges later set the speed trackbar to maximum 100 and value 50.
      QStringList modeNames() const override { return {QStringLiteral("Old Mode")}; }
      void selectEngine(const QString &) override {}
      QString speakerName() const override { return QStringLiteral("Old Mode"); }
      std::optional<Sapi4Ranges> ranges() const override { return Sapi4Ranges{0, 100, 50, 0, 200, 100}; }
    } modes;
    // The default fake's list holds a voice shown as "Alpha (eSpeak NG)"; it stays selected after
    // the re-sort.
    ReadingCommands::setVoiceFactory([](QObject *) { return std::make_unique<test::FakeVoice>(); });
    auto w = makeWindow();
    QVERIFY(w);
    ReadingCommands &rc = w->readingCommands();
    // The mode source is given after the window is built; re-sorting with generation 4 first then
    // lists "Old Mode (Flite)" at index 0.
    rc.setSapi4Source(&modes);
    w->ui().VoicesListMenu_SAPI4First_Action->trigger();
    QCOMPARE(w->ui().EnginesComboBox->itemText(0), QStringLiteral("Old Mode (Flite)"));
    QCOMPARE(w->ui().EnginesComboBox->currentText(), QStringLiteral("Alpha (eSpeak NG)"));

    // The warning, answered No with "do not show again": the mode stays.
    const auto answer = [](bool yes, bool never) {
      QTimer::singleShot(0, [yes, never] {
        auto *dialog = qobject_cast<TfrmSAPI4Voice *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Warning: SAPI4 voice selected"));
        dialog->DoNotShow_CheckBox->setChecked(never);
        (yes ? dialog->Yes_Button : dialog->No_Button)->click();
      });
    };
    // Answering Yes swaps to the better voice: the combo returns to Alpha and the toolbar state
    // marks the other family selected.
    answer(true, false);
    w->ui().EnginesComboBox->setCurrentIndex(0);
    Q_EMIT w->ui().EnginesComboBox->activated(0);
    QCOMPARE(w->ui().EnginesComboBox->currentText(),
             QStringLiteral("Alpha (eSpeak NG)")); // Yes: the better voice
    QVERIFY(rc.state().toolbar.Sapi5Selected);

    // Answering No keeps the old mode and takes its speed range; with "do not show again" checked,
    // SAPI4SelConf ends false.
    answer(false, true);
    w->ui().EnginesComboBox->setCurrentIndex(0);
    Q_EMIT w->ui().EnginesComboBox->activated(0);
    QCOMPARE(w->ui().EnginesComboBox->currentText(), QStringLiteral("Old Mode (Flite)"));
    QCOMPARE(w->ui().SpeedTrackbar->maximum(), 100);
    QCOMPARE(w->ui().SpeedTrackbar->value(), 50);
    QVERIFY(!rc.state().SAPI4SelConf);
  }

  void noVoiceAtAllEndsTheStart() {
    ReadingCommands::setVoiceFactory(
        [](QObject *) { return std::make_unique<test::FakeVoice>(QStringList{}); });
    QString caption, text;
    // The timer runs inside the message box's modal loop. With no box open it records nothing, and
    // the caption check below fails.
    QTimer::singleShot(0, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box)
        return;
      caption = box->windowTitle();
      text = box->text();
      box->accept();
    });
    // Both schemes are caught so opening the voices page never starts a browser; they are released
    // at once so later tests keep the default handlers.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openedUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openedUrl");
    TNotepad w({});
    QVERIFY(!w.FormCreate());
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(m_opened.size(), 1); // the voices page
    QCOMPARE(caption, QStringLiteral("Orlavo - No speech engines found"));
    QVERIFY(text.startsWith(
        QStringLiteral("Sorry, but there are no speech engines installed in your system.\r\n")));
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_Reading)
#include "tst_MainWindowReading.moc"
