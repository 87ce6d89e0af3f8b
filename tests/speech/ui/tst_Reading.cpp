// Reading aloud in the main window: the commands, captions, status and the voice
// toolbar follow the reading; typing speaks in Type and Read mode.
#include "../FakeVoice.h"
#include "TestEnvironment.h"

#include "app/ui/UpDown.h"
#include "app/ui/uMain.h"
#include "speech/ui/ReadingCommands.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

using namespace orlavo;

class tst_Reading : public QObject {
  Q_OBJECT

private:
  // The window with its reading commands, brought up as the window's creation does.
  struct Window {
    // w is declared before rc, so rc is given a window that is already built; swapping the two
    // members would hand rc an unconstructed window.
    TNotepad w{QStringList{}};
    ReadingCommands rc{w};
  };
  // Follows the window's start-up order: probe, check, list, restore, show. It returns null when
  // no engine is found, so the caller's QVERIFY fails instead of dereferencing.
  std::unique_ptr<Window> makeWindow() {
    auto win = std::make_unique<Window>();
    win->rc.ProbeSpeechEngines();
    if (!win->rc.CheckForEnginesInstalled())
      return nullptr;
    win->rc.UpdateVoicesList(false);
    win->rc.restoreVoice({});
    win->w.show();
    return win;
  }

private Q_SLOTS:
  // Clears the factory after each test, so a later window does not get the previous test's
  // FakeVoice.
  void cleanup() { ReadingCommands::setVoiceFactory({}); }

  void voiceToolbarControlsSpeedAndPitch() {
    // The factory lambda is copied into ReadingCommands, so a shared holder is how it hands the
    // created FakeVoice back to the test. The holder is filled only when makeWindow runs the
    // factory, which is why it is dereferenced after that call.
    auto voice = std::make_shared<test::FakeVoice *>(nullptr);
    ReadingCommands::setVoiceFactory([voice](QObject *) {
      auto v = std::make_unique<test::FakeVoice>(QStringList{QStringLiteral("Zoe"), QStringLiteral("adam")});
      *voice = v.get();
      return v;
    });
    auto win = makeWindow();
    QVERIFY(win);
    TNotepad *w = &win->w;
    test::FakeVoice &fake = **voice;
    QCOMPARE(w->EnginesComboBox->count(), 2);
    // The voice first in the engine's own order is selected, and each name gets the " (SAPI5)"
    // suffix.
    QCOMPARE(w->EnginesComboBox->currentText(), QStringLiteral("Zoe (SAPI5)"));
    QCOMPARE(w->PitchEdit->text(), QStringLiteral("150"));

    // The voices-list menu: alphabetical order keeps the voice selected.
    w->VoicesListMenu_Alphabet_Action->trigger();
    // "adam" now comes before "Zoe", although 'Z' sorts before 'a' by code point, so this ordering
    // ignores case; the selection is kept by name, not by row.
    QCOMPARE(w->EnginesComboBox->itemText(0), QStringLiteral("adam (SAPI5)"));
    QCOMPARE(w->EnginesComboBox->currentText(), QStringLiteral("Zoe (SAPI5)"));

    w->EnginesComboBox->setCurrentIndex(0);
    Q_EMIT w->EnginesComboBox->activated(0);
    // The fake reports voice 1, adam's place in the FakeVoice list, even though the combo row is
    // 0.
    QCOMPARE(fake.voice(), 1);
    QCOMPARE(w->SpeedEdit->text(), QStringLiteral("150"));
    QCOMPARE(w->PitchEdit->text(), QStringLiteral("105"));

    // The three controls stay in step. Trackbar 12 shows 210 in the edit, the up button takes
    // pitch from 105 to 120 with its trackbar at 6, and Down in the speed edit moves the trackbar
    // one step, to 11.
    w->SpeedTrackbar->setValue(12);
    QCOMPARE(w->SpeedEdit->text(), QStringLiteral("210"));
    w->PitchUpDown->upButton()->click();
    QCOMPARE(w->PitchEdit->text(), QStringLiteral("120"));
    QCOMPARE(w->PitchTrackbar->value(), 6);
    QTest::keyClick(w->SpeedEdit, Qt::Key_Down);
    QCOMPARE(w->SpeedTrackbar->value(), 11);

    w->TEXT->setPlainText(QStringLiteral("abc"));
    w->Read_Action->trigger();
    // Reading wraps the text in pitch markup derived from the pitch control, and the speed reaches
    // the voice as rate 1.
    QCOMPARE(fake.spoken.last(), QStringLiteral("<pitch absmiddle=\"-4\">abc</pitch>"));
    QCOMPARE(fake.rate(), 1);
    // While the voice is part-way through speaking, the combo's base colour is changed, and it
    // turns white again once all queued speech has run.
    fake.step();
    QCOMPARE(w->EnginesComboBox->palette().color(QPalette::Base), QColor(217, 230, 244));
    fake.runAll();
    QCOMPARE(w->EnginesComboBox->palette().color(QPalette::Base), QColor(Qt::white));
  }

  void typingSpeaksInTypeAndReadMode() {
    auto voice = std::make_shared<test::FakeVoice *>(nullptr);
    ReadingCommands::setVoiceFactory([voice](QObject *) {
      auto v = std::make_unique<test::FakeVoice>();
      *voice = v.get();
      return v;
    });
    auto win = makeWindow();
    QVERIFY(win);
    TNotepad *w = &win->w;
    test::FakeVoice &fake = **voice;
    QVERIFY(w->MainMenu_TypeAndRead_Action->isChecked());
    w->TEXT->setFocus();
    // The typed keys produce "Hello w", but only "Hello " is spoken; a word is spoken when a space
    // ends it, so the trailing "w" is not yet.
    QTest::keyClicks(w->TEXT, QStringLiteral("Helo"));
    QTest::keyClick(w->TEXT, Qt::Key_Backspace);
    QTest::keyClicks(w->TEXT, QStringLiteral("lo w"));
    QCOMPARE(w->TEXT->toPlainText(), QStringLiteral("Hello w"));
    QCOMPARE(fake.spoken, QStringList{QStringLiteral("<pitch absmiddle=\"-2\">Hello </pitch>")});
    fake.step();
    // In this mode the editor stays writable while speech is running.
    QVERIFY(!w->TEXT->isReadOnly());
    QCOMPARE(w->Status_Action->text(), QStringLiteral("Reading (Type and Read)"));
    fake.runAll();
    QCOMPARE(w->Status_Action->text(), QStringLiteral("Editor (Type and Read)"));

    // Turning the mode off removes it from the status text and stops speech on typing; "orld "
    // completes a word, yet the spoken count stays 1.
    w->MainMenu_TypeAndRead_Action->trigger(); // F11: off
    QVERIFY(!w->MainMenu_TypeAndRead_Action->isChecked());
    QCOMPARE(w->Status_Action->text(), QStringLiteral("Editor"));
    QTest::keyClicks(w->TEXT, QStringLiteral("orld "));
    QCOMPARE(fake.spoken.size(), 1);
  }

  void noVoiceAtAllEndsTheStart() {
    ReadingCommands::setVoiceFactory(
        [](QObject *) { return std::make_unique<test::FakeVoice>(QStringList{}); });
    QString caption, text;
    // The box is modal, so a zero-delay timer catches it inside its own exec, records its caption
    // and text, and accepts it; without this the test would block.
    QTimer::singleShot(0, [&] {
      auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
      if (!box)
        return;
      caption = box->windowTitle();
      text = box->text();
      box->accept();
    });
    TNotepad w({});
    ReadingCommands rc(w);
    rc.ProbeSpeechEngines();
    // The check returns false only after the message box has been shown and closed.
    QVERIFY(!rc.CheckForEnginesInstalled());
    QCOMPARE(caption, QStringLiteral("Orlavo - No speech engines found"));
    QVERIFY(text.startsWith(
        QStringLiteral("Sorry, but there are no speech engines installed in your system.\r\n")));
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_Reading)
#include "tst_Reading.moc"
