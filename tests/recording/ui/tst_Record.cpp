// The record dialog: proposed names, pages, the text choice, recording, Cancel, the
// options it keeps and the names assistive tools read.
#include "TestEnvironment.h"

#include "../../speech/FakeVoice.h"
#include "base/MessageDialogApi.h"
#include "base/ProfileIni.h"
#include "recording/RecordingEngine.h"
#include "recording/ui/RecordWindowApi.h"
#include "recording/ui/uRecord.h"
#include "shell/HelpTopics.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace orlavo;

namespace {

// A generation-4 recording over a fake voice of its own, noting the values it selects.
struct FakeVoiceHolder {
  // Kept in a base class listed before ModeRecording, so the fake voice is constructed before
  // ModeRecording is and can be passed to its constructor. As a member of FakeModeRecording it
  // would not exist yet, because bases are built before members.
  test::FakeVoice fakeVoice;
};
// Stands in for a mode recording that owns its fake voice. The lambda given to ModeRecording
// captures the caller's list by reference, so that list must outlive the recording. Each time the
// lambda is invoked, it appends one line with the voice's index, speed and pitch.
class FakeModeRecording : private FakeVoiceHolder, public ModeRecording {
public:
  FakeModeRecording(const RecordVoice &v, quint32 realTime, QStringList &selections, test::FakeVoice *&last)
      : ModeRecording(
            fakeVoice,
            [&selections, v] {
              selections
                  << QStringLiteral("mode %1 speed %2 pitch %3").arg(v.index).arg(v.speed).arg(v.pitch);
            },
            realTime) {
    // Replaces the window's lastVoice, so after a mode recording the tests read the spoken text
    // from this object. The pointer is usable only while the dialog keeps this recording.
    last = &fakeVoice;
  }
};

// Implements RecordWindowApi for the dialog with a fixed document, selection and caret, and an
// options file in its own temporary folder. Each outward call the dialog makes (questions, help,
// links, voices) lands in a public list or counter that the tests compare afterwards.
class FakeWindow : public RecordWindowApi {
public:
  QTemporaryDir dir;
  QString document = QStringLiteral("One two three four five six seven eight nine ten.");
  // Empty by default, so hasSelection is false and the selected-text choice has nothing to record.
  QString selection;
  // The proposed file name takes its base, "letter", from this path and its extension from the
  // chosen format. It goes in the LastSavePath folder, for example /rec/letter.mp3 for MP3.
  QString docName = QStringLiteral("/docs/letter.txt");
  QStringList questions;
  QStringList opened;
  QList<int> helpSpoken;
  int voicesMade = 0;
  // The mode test sets this false and then expects createModeRecording to be called instead of
  // createVoice.
  bool voiceObject = true;
  test::FakeVoice *lastVoice = nullptr;
  QStringList modeSelections;
  // Holds the value passed to createModeRecording, which is compared with kRealTimeLowSpeed or
  // kRealTimeHighSpeed.
  quint32 realTime = 0;
  QStringList helpTopics;

  QWidget *dialogParent() override { return nullptr; }
  QString programFolder() const override { return test::runtimeDir() + u'/'; }
  QString optionsFile() const override { return dir.filePath(QStringLiteral("options.ini")); }
  QString Lng(int) const override { return {}; }
  // Numbering the text lets tests tell which message was shown, for example "message 11" after a
  // finished recording.
  QString MessageText(int n) const override { return QStringLiteral("message %1").arg(n); }
  // Every text is recorded. A Yes/No question gets No and any other button set gets Ok, so the
  // question after a recording is declined and nothing is opened.
  int MessageDialog(const QString &text, int, const QString &, int buttons) override {
    questions << text;
    return buttons == message_buttons::YesNo ? message_result::No : message_result::Ok;
  }
  void translateRecordDialog() override {}
  void SetBusyCursor(bool) override {}
  QString docFileName() const override { return docName; }
  QString documentText() const override { return document; }
  bool hasSelection() const override { return !selection.isEmpty(); }
  QString selectedText() const override { return selection; }
  // With this caret, a from-caret recording starts at index 4: mid(4) of the document is "two
  // three four five six seven eight nine ten.".
  int caretPosition() const override { return 4; }
  QString clipboardText() const override { return {}; }
  bool isReading() const override { return false; }
  void stopReading() override {}
  void setRecording(bool) override {}
  RecordVoice currentVoice() override {
    // The 1 comes back as the voice index in both paths, and the 2 becomes the fake voice's rate.
    // A mode reports 210 and 120 as speed and pitch, and the pitch element wraps the recorded
    // text.
    return {voiceObject, 1, 2, QStringLiteral("<pitch absmiddle=\"0\">"), 210, 120};
  }
  // Ownership passes to the dialog; lastVoice stays usable only while the dialog keeps the voice.
  std::unique_ptr<SpVoice> createVoice() override {
    ++voicesMade;
    auto voice = std::make_unique<test::FakeVoice>();
    lastVoice = voice.get();
    return voice;
  }
  std::unique_ptr<RecordingEngine> createModeRecording(const RecordVoice &v, quint32 time) override {
    // Counting here as well as in createVoice makes voicesMade zero only when neither recording
    // path started.
    ++voicesMade;
    realTime = time;
    return std::make_unique<FakeModeRecording>(v, time, modeSelections, lastVoice);
  }
  void readHelp(int number) override { helpSpoken << number; }
  void OpenWebLink(const QString &key, bool) override { opened << key; }
  void ShowHelpTopic(const QString &topic) override { helpTopics << topic; }
  void openWithDesktop(const QString &path) override { opened << path; }

  // Writes each pair under the Record section. Tests call this before constructing TfrmRecord, so
  // the dialog starts from these values; QVERIFY returns from this function early if the write
  // fails.
  void storeOptions(const QList<std::pair<const char *, QString>> &values) {
    TProfileIni ini(optionsFile());
    for (const auto &[key, value] : values)
      ini.WriteString(QStringLiteral("Record"), QString::fromLatin1(key), value);
    QVERIFY(ini.UpdateFile().ok());
  }
};

} // namespace

// Each slot builds its own FakeWindow and dialog, so options and recorded calls never carry over
// between tests.
class tst_Record : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void proposesTheNameAndFollowsTheFormat() {
    FakeWindow w;
    // FileFormat 1 selects MP3, and every other Record option is left at the dialog's defaults.
    w.storeOptions(
        {{"LastSavePath", w.dir.path() + QStringLiteral("/rec/")}, {"FileFormat", QStringLiteral("1")}});
    TfrmRecord dialog(w);
    dialog.show();
    QCOMPARE(dialog.FName->text(), w.dir.path() + QStringLiteral("/rec/letter.mp3"));
    QCOMPARE(dialog.FormatSelector->currentText(), QStringLiteral("MP3"));
    // The format row, bitrate and frequency below come from defaults, because only the path and
    // the format were stored.
    QCOMPARE(dialog.FormatsList->currentRow(), 31);
    QCOMPARE(dialog.FormatsList->currentItem()->text(), QStringLiteral("44 kHz; 16 Bit; Stereo"));
    QCOMPARE(dialog.Bitrate->currentText(), QStringLiteral("192"));
    QCOMPARE(dialog.Frequency->currentText(), QStringLiteral("44.1"));
    QVERIFY(dialog.Record_All_Text->isChecked());
    QCOMPARE(w.helpSpoken, QList<int>{6}); // once, the first time
    dialog.FormatSettings_Button->click();
    // For MP3 the settings button opens page 2, and the back button returns to page 0, the main
    // page.
    QCOMPARE(dialog.RecordSettingsPages->currentIndex(), 2);
    dialog.BackButton2->click();
    QCOMPARE(dialog.RecordSettingsPages->currentIndex(), 0);
    dialog.FormatSelector->setCurrentIndex(2);
    // Setting the index alone does not emit activated, which Qt emits only for user choices. The
    // signal is invoked by hand so that the dialog's handler renames the file to .wma.
    QMetaObject::invokeMethod(dialog.FormatSelector, "activated", Q_ARG(int, 2));
    QCOMPARE(dialog.FName->text(), w.dir.path() + QStringLiteral("/rec/letter.wma"));
    // The codec list comes from the encoder front end beside the program.
    dialog.FormatSettings_Button->click();
    // The format at index 2 opens page 3 instead of page 2.
    QCOMPARE(dialog.RecordSettingsPages->currentIndex(), 3);
    QVERIFY(dialog.WMACodecSelect->count() >= 1);
    QCOMPARE(dialog.WMACodecSelect->currentText(), QStringLiteral("Windows Media Audio 2"));
    QVERIFY(dialog.WMACodecSelect->isVisible());
    // Cancel hides the dialog but still saves the choices: FileFormat becomes 2, the combo index
    // picked above, and the codec name is stored beside it.
    dialog.Cancel_Btn->click();
    QVERIFY(!dialog.isVisible());
    TProfileIni ini(w.optionsFile());
    QCOMPARE(ini.ReadInteger(QStringLiteral("Record"), QStringLiteral("FileFormat"), -1), 2);
    QCOMPARE(ini.ReadString(QStringLiteral("Record"), QStringLiteral("WMAAudioCodec"), {}),
             QStringLiteral("Windows Media Audio 2"));
    dialog.show();
    // A second show leaves the help count at 1, so the help number is read on the first show only.
    QCOMPARE(w.helpSpoken.size(), 1);
  }

  void startDoesNothingWithoutText() {
    FakeWindow w;
    // RecordText 2 chooses selected text, which is empty here.
    w.storeOptions({{"RecordText", QStringLiteral("2")}, {"LastSavePath", w.dir.path() + u'/'}});
    TfrmRecord dialog(w);
    dialog.show();
    QVERIFY(dialog.Record_Selected_Text->isChecked());
    dialog.Record_Btn->click();
    // Zero means neither createVoice nor createModeRecording ran, so Record with nothing to record
    // starts no recording.
    QCOMPARE(w.voicesMade, 0);
    QVERIFY(dialog.isVisible());
    QVERIFY(QDir(w.dir.path()).entryList({QStringLiteral("*.wav")}).isEmpty());
  }

  void recordsTheChosenTextAndAsksToPlay() {
    FakeWindow w;
    // RecordText 3 is the from-caret choice, as the spoken text checked below shows.
    w.storeOptions({{"RecordText", QStringLiteral("3")}, {"LastSavePath", w.dir.path() + u'/'}});
    TfrmRecord dialog(w);
    dialog.show();
    dialog.Record_Btn->click();
    // A set lastVoice means the voice-object path ran, because voiceObject is true.
    QVERIFY(w.lastVoice);
    // From the caret (4) to the end, in the pitch element, at the window's voice and speed.
    QCOMPARE(w.lastVoice->spoken, QStringList{QStringLiteral("<pitch absmiddle=\"0\">") + w.document.mid(4) +
                                              QStringLiteral("</pitch>")});
    QCOMPARE(w.lastVoice->voice(), 1);
    QCOMPARE(w.lastVoice->rate(), 2);
    // The only question after a successful recording is message 11. FakeWindow answers No, the
    // dialog closes and the progress bar returns to 0.
    QCOMPARE(w.questions, QStringList{QStringLiteral("message 11")});
    QVERIFY(QFile::exists(w.dir.filePath(QStringLiteral("letter.wav"))));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.RecordProgress->value(), 0);
  }

  void aFailedEncodingIsShownAndTheDialogStays() {
    FakeWindow w;
    w.storeOptions({{"FileFormat", QStringLiteral("1")}, {"LastSavePath", w.dir.path() + u'/'}});
    TfrmRecord dialog(w);
    dialog.show();
    // With PATH pointing at a folder that does not exist, the MP3 encoding step fails. PATH is
    // restored right after the click because recording and encoding have ended by the time click()
    // returns.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/nonexistent");
    dialog.Record_Btn->click();
    qputenv("PATH", path);
    QCOMPARE(w.questions.size(), 1);
    // The error message names the WAV file that was recorded before the encoding failed; the
    // dialog stays open with Record enabled so the user can try again.
    QVERIFY2(w.questions.first().contains(w.dir.filePath(QStringLiteral("letter.wav"))),
             qPrintable(w.questions.first()));
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.Record_Btn->isEnabled());
  }

  void cancelLeavesNoFilesAndKeepsTheDialogUsable() {
    FakeWindow w;
    // Sixty extra sentences make the text long enough to be spoken in several chunks, so a Cancel
    // can arrive between them.
    for (int i = 0; i < 60; ++i)
      w.document += QStringLiteral(" More words to speak in another chunk.");
    w.storeOptions({{"LastSavePath", w.dir.path() + u'/'}});
    TfrmRecord dialog(w);
    dialog.show();
    bool cancelClicked = false;
    // The first positive progress value marks the first finished chunk. The click is queued with a
    // zero timer, so it runs only if the recording processes events between chunks, which the
    // spoken-count check below confirms.
    connect(dialog.RecordProgress, &QProgressBar::valueChanged, &dialog, [&](int v) {
      if (v > 0 && !cancelClicked) {
        cancelClicked = true;
        // Record is disabled while a recording runs.
        QVERIFY(!dialog.Record_Btn->isEnabled());
        QTimer::singleShot(0, dialog.Cancel_Btn, &QPushButton::click);
      }
    });
    dialog.Record_Btn->click();
    QVERIFY(cancelClicked);
    // Fewer than five speak calls shows the recording stopped soon after the Cancel.
    QVERIFY(w.lastVoice->spoken.size() < 5);
    // Cancel on the voice-object path asks nothing and keeps the dialog open with its controls
    // enabled. It also resets the progress bar and leaves no WAV file.
    QVERIFY(w.questions.isEmpty());
    QVERIFY(dialog.isVisible());
    QVERIFY(dialog.Record_Btn->isEnabled());
    QVERIFY(dialog.FName->isEnabled());
    QCOMPARE(dialog.RecordProgress->value(), 0);
    QVERIFY(QDir(w.dir.path()).entryList({QStringLiteral("*.wav")}).isEmpty());
  }

  void recordsAModeAtItsSpeedAndCancelClosesTheDialog() {
    FakeWindow w;
    w.voiceObject = false;
    // Forty copies of a 21-character sentence give 840 characters, which are spoken in groups of
    // up to 250 characters, as sentenceGroups computes.
    w.document = QStringLiteral("First sentence here. ").repeated(40);
    // RecSpeed 0 checks Speed_Low when the dialog opens.
    w.storeOptions({{"LastSavePath", w.dir.path() + u'/'}, {"RecSpeed", QStringLiteral("0")}});
    TfrmRecord dialog(w);
    dialog.show();
    QVERIFY(dialog.Speed_Low->isEnabled());
    QVERIFY(dialog.Speed_Low->isChecked());
    // A mode writes its own WAV format: there is nothing to set for WAV.
    QVERIFY(!dialog.FormatSettings_Button->isEnabled());
    dialog.Record_Btn->click();
    QCOMPARE(w.realTime, kRealTimeLowSpeed);
    // One selection line for the one mode recording, carrying the index, speed and pitch from
    // currentVoice.
    QCOMPARE(w.modeSelections, QStringList{QStringLiteral("mode 1 speed 210 pitch 120")});
    QCOMPARE(w.lastVoice->spoken, sentenceGroups(w.document, 250));
    QCOMPARE(w.questions, QStringList{QStringLiteral("message 11")});
    QVERIFY(QFile::exists(w.dir.filePath(QStringLiteral("letter.wav"))));
    QVERIFY(!dialog.isVisible());

    // High speed, then Cancel while the first group is spoken: the dialog closes, no file.
    QFile::remove(w.dir.filePath(QStringLiteral("letter.wav")));
    dialog.show();
    dialog.Speed_High->setChecked(true);
    bool cancelClicked = false;
    connect(dialog.RecordProgress, &QProgressBar::valueChanged, &dialog, [&](int v) {
      if (v > 0 && !cancelClicked) {
        cancelClicked = true;
        // A queued invocation works like the zero timer above: the click runs from the event loop
        // during recording.
        QMetaObject::invokeMethod(dialog.Cancel_Btn, &QPushButton::click, Qt::QueuedConnection);
      }
    });
    dialog.Record_Btn->click();
    QCOMPARE(w.realTime, kRealTimeHighSpeed);
    QVERIFY(cancelClicked);
    // Exactly one group was spoken before the Cancel took effect.
    QCOMPARE(w.lastVoice->spoken.size(), 1);
    // The count stays at 1 from the first run, so Cancel on the mode path asks nothing. Unlike the
    // voice-object path, though, it closes the dialog.
    QCOMPARE(w.questions.size(), 1);
    QVERIFY(!dialog.isVisible());
    QVERIFY(dialog.Record_Btn->isEnabled());
    QVERIFY(QDir(w.dir.path()).entryList({QStringLiteral("*.wav")}).isEmpty());
  }

  // The Help button and F1 each call ShowHelpTopic with the recording topic, which gives two
  // identical entries.
  void helpButtonAndF1ShowTheRecordingTopic() {
    FakeWindow w;
    TfrmRecord dialog(w);
    dialog.show();
    dialog.Help_Btn->click();
    QTest::keyClick(&dialog, Qt::Key_F1);
    QCOMPARE(w.helpTopics, QStringList(2, QString::fromLatin1(kRecordTopic)));
  }

  void everyControlHasANameAndLabelsHaveBuddies() {
    FakeWindow w;
    TfrmRecord dialog(w);
    dialog.show();
    // Each of the four settings pages is shown in turn, and every visible widget that can take
    // focus must have a non-blank accessible name. A failure prints the widget's objectName.
    for (int page = 0; page < 4; ++page) {
      dialog.RecordSettingsPages->setCurrentIndex(page);
      // findChildren also returns widgets on the other pages; the visibility check skips them.
      for (QWidget *c : dialog.findChildren<QWidget *>()) {
        if (!c->isVisible() || c->focusPolicy() == Qt::NoFocus)
          continue;
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(c);
        QVERIFY(a);
        QVERIFY2(!a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(c->objectName()));
      }
    }
    // Each listed label must have a buddy widget set.
    for (QLabel *l : {dialog.StaticText4, dialog.StaticText3, dialog.Label2, dialog.Label3, dialog.Label5,
                      dialog.TntLabel2, dialog.TntLabel3, dialog.StaticText2})
      QVERIFY2(l->buddy(), qPrintable(l->objectName()));
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_Record)
#include "tst_Record.moc"
