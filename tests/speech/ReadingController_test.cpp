/*
 * Tests the reading controller, which turns the editor's text, a selection, the clipboard, a tip
 * or a help page into pitch markup for a voice and follows the voice's events back into the
 * editor. A fake view keeps everything the controller shows as plain fields, and the fake voice
 * delivers stream events only when the test steps it, so each test can stop between any two words.
 * The fixture fills the voice catalogue with two entries of one engine and selects the second, so
 * a read must set token 1 on the voice. Tests cover the caret and highlighting, pause and resume,
 * speed and pitch changes, length limits, Type and Read, the progress bar's rate, closing after
 * reading, the welcome, and a Flite reading mode when one is installed.
 */
#include "FakeVoice.h"
#include "TestEnvironment.h"
#include "speech/ReadingController.h"
#include "speech/ReadingText.h"
#include "speech/TMSpeech.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace orlavo {
namespace {

// The main window as the controller sees it, kept as plain values.
class FakeView : public ReadingView {
public:
  QString text;
  int caret = 0;
  int selStart = 0;
  int selLength = 0;
  bool readOnly = false;
  bool voiceBoxBusy = false;
  QString caption;
  QString status;
  int progress = 0;
  int progressUpdates = 0;
  QString clipboard;
  int closed = 0;
  bool closedSpoken = false;
  QList<QPair<int, int>> highlights; // every word marked, in order
  QPair<int, int> marked{0, 0};      // the mark shown now

  QString editorText() const override { return text; }
  QString documentFormText(QStringView before, QStringView after) const override {
    return toCrLf(text, before, after);
  }
  QChar editorCharacter(int position) const override { return text.at(position); }
  int editorLength() const override { return static_cast<int>(text.size()); }
  int caretPosition() const override { return caret; }
  // With no selection the start is the caret, so reading starts from there.
  int selectionStart() const override { return selLength ? selStart : caret; }
  int selectionLength() const override { return selLength; }
  void setCaretPosition(int p) override {
    caret = p;
    selLength = 0;
  }
  // A zero length clears the mark without being recorded, so highlights holds only real words.
  void showSpokenWord(int start, int length) override {
    marked = {start, length};
    if (length > 0)
      highlights.append({start, length});
  }
  void setEditorReadOnly(bool ro) override { readOnly = ro; }
  void focusEditor() override {}
  void setVoiceBoxBusy(bool busy) override { voiceBoxBusy = busy; }
  void setReadCaption(const QString &c) override { caption = c; }
  QString statusText() const override { return status; }
  void setStatusText(const QString &s) override { status = s; }
  void setProgress(int p) override {
    progress = p;
    ++progressUpdates;
  }
  void activateSpeechControls(bool) override {}
  QString clipboardText() const override { return clipboard; }
  void editorSelectionChanged() override {}
  void closeAfterReading(bool spoken) override {
    ++closed;
    closedSpoken = spoken;
  }

  QStringList highlightedWords() const {
    QStringList words;
    for (const auto &h : highlights)
      words.append(text.mid(h.first, h.second));
    return words;
  }
};

class ReadingControllerTest : public ::testing::Test {
protected:
  // reading is declared after view and state, so both exist when it takes them; the voice is
  // handed over afterwards through setVoice.
  ReadingControllerTest() : reading(view, state) {
    state.VoiceCatalogue = {{QStringLiteral("Alpha (eSpeak NG)"), kSapi5, 0},
                            {QStringLiteral("Beta (eSpeak NG)"), kSapi5, 1}};
    state.selectedVoice = 1;
    state.toolbar.selectSapi5();
    state.TypeAndReadOn = false;
    reading.setVoice(&voice);
  }

  void speakWords(int n) {
    // Each step must reach a word; running out of queued words fails the test here.
    for (int i = 0; i < n; ++i)
      ASSERT_TRUE(voice.stepWord());
  }

  FakeView view;
  SpeechState state;
  test::FakeVoice voice;
  ReadingController reading;
};

TEST_F(ReadingControllerTest, ReadsFromTheCaretHighlightingEveryWordAndReturnsTheCaretAtTheEnd) {
  view.text = QStringLiteral("Zero one\ntwo \U0001F600 thr\u00E9e\n\nfour");
  view.caret = 5;
  reading.Read_ActionExecute();
  EXPECT_TRUE(reading.IsReading());
  EXPECT_EQ(view.caption, QStringLiteral("Pause"));
  EXPECT_EQ(reading.ReadStart(), 5);
  ASSERT_EQ(voice.spoken.size(), 1);
  // The text after the caret is wrapped in a pitch element and every LF becomes CRLF, so stream
  // positions do not match editor positions one to one.
  EXPECT_EQ(voice.spoken[0],
            QStringLiteral("<pitch absmiddle=\"+2\">one\r\ntwo \U0001F600 thr\u00E9e\r\n\r\nfour</pitch>"));
  EXPECT_EQ(voice.voice(), 1) << "the selected entry's token";
  EXPECT_EQ(voice.rate(), -2);

  voice.step(); // start of the stream
  EXPECT_EQ(view.status, QStringLiteral("Reading"));
  EXPECT_TRUE(view.readOnly);
  EXPECT_TRUE(view.voiceBoxBusy);
  // Worked example: the fake reports "one" at stream offset 22, just past the 22-character opening
  // tag, and "two" 5 later, past CR and LF; the controller maps that back to editor offset 9,
  // where the editor has only a LF.
  speakWords(2);
  EXPECT_EQ(view.caret, 9) << "the caret follows the spoken word";
  voice.runAll();

  // The emoji is two UTF-16 units and is still marked as one word.
  EXPECT_EQ(view.highlightedWords(),
            (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("\U0001F600"),
                         QStringLiteral("thr\u00E9e"), QStringLiteral("four")}));
  EXPECT_FALSE(reading.IsReading());
  EXPECT_EQ(view.caret, 5) << "back where reading started";
  EXPECT_EQ(view.marked.second, 0) << "no word marked after the end";
  EXPECT_EQ(view.caption, QStringLiteral("Read"));
  EXPECT_EQ(view.status, QStringLiteral("Editor"));
  EXPECT_FALSE(view.readOnly);
  EXPECT_EQ(view.progress, 100);
}

TEST_F(ReadingControllerTest, StopThenResumeContinuesFromTheLastSpokenWord) {
  view.text = QStringLiteral("alpha beta gamma delta epsilon");
  reading.Read_ActionExecute();
  voice.step();
  speakWords(3);                // alpha beta gamma
  // A second press while reading pauses; the voice's queue is purged, so nothing still queued
  // reaches the view.
  reading.Read_ActionExecute(); // "Pause"
  EXPECT_FALSE(reading.IsReading());
  EXPECT_TRUE(reading.Sapi5Stopped());
  EXPECT_EQ(view.caption, QStringLiteral("Resume"));
  EXPECT_EQ(view.status, QStringLiteral("Stopped")) << "shown although a stopped voice sends no end";
  // gamma starts at 11 and is 5 long, which is why the mark is {11, 5}.
  EXPECT_EQ(view.caret, 11) << "on the last spoken word";
  EXPECT_EQ(view.marked, (QPair<int, int>{11, 5})) << "the last spoken word stays marked";
  const int progressWhenStopped = view.progress;
  EXPECT_GT(progressWhenStopped, 0) << "the progress is kept";
  EXPECT_FALSE(view.readOnly);
  voice.runAll();
  EXPECT_EQ(view.highlights.size(), 3) << "nothing of the dropped speech arrives";
  EXPECT_EQ(view.progress, progressWhenStopped);

  // Resume reads again from the start of the last spoken word, so gamma is highlighted twice.
  reading.Read_ActionExecute(); // "Resume"
  EXPECT_TRUE(reading.IsReading());
  EXPECT_FALSE(voice.isPaused());
  voice.runAll();
  EXPECT_EQ(view.highlightedWords(),
            (QStringList{QStringLiteral("alpha"), QStringLiteral("beta"), QStringLiteral("gamma"),
                         QStringLiteral("gamma"), QStringLiteral("delta"), QStringLiteral("epsilon")}));
  EXPECT_EQ(view.caret, 11) << "the end returns to where the resumed reading started";
  EXPECT_EQ(view.caption, QStringLiteral("Read"));
}

TEST_F(ReadingControllerTest, SpeedChangeWhileReadingKeepsThePlace) {
  view.text = QStringLiteral("one two three four");
  reading.StartReading_ButtonClick();
  voice.step();
  speakWords(2);
  // Position 15 is expected to give rate 5; the rate goes to the running voice without a new
  // Speak.
  state.toolbar.speed.setPosition(15);
  state.toolbar.SpeedTrackbarChanged(true);
  reading.SpeedTrackbarStopChanged();
  EXPECT_EQ(voice.rate(), 5);
  EXPECT_EQ(voice.spoken.size(), 1) << "nothing spoken again";
  EXPECT_FALSE(voice.isPaused());
  voice.runAll();
  EXPECT_EQ(view.highlightedWords(), (QStringList{QStringLiteral("one"), QStringLiteral("two"),
                                                  QStringLiteral("three"), QStringLiteral("four")}));
}

TEST_F(ReadingControllerTest, PitchChangeWhileReadingRestartsAtTheCurrentWord) {
  view.text = QStringLiteral("one two three four");
  reading.StartReading_ButtonClick();
  voice.step();
  speakWords(2);
  state.toolbar.pitch.setPosition(14);
  state.toolbar.PitchTrackbarChanged(true);
  // A pitch change is applied by stopping and starting again later from the event loop, so the
  // loop below waits up to two seconds for the new reading.
  reading.PitchTrackbarStopChanged();
  EXPECT_FALSE(reading.IsReading());
  QElapsedTimer t;
  t.start();
  while (!reading.IsReading() && t.elapsed() < 2000)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  ASSERT_TRUE(reading.IsReading());
  ASSERT_EQ(voice.spoken.size(), 2);
  // The new text starts at "two", the word being spoken when the pitch changed, and carries the
  // new pitch value in its tag.
  EXPECT_EQ(voice.spoken[1], QStringLiteral("<pitch absmiddle=\"4\">two three four</pitch>"));
}

TEST_F(ReadingControllerTest, SelectionIsReadExactlyAndLongDocumentsWholeFromTheBeginning) {
  view.text = QStringLiteral("first second\nthird fourth");
  view.selStart = 6;
  view.selLength = 12; // "second\nthird"
  reading.StartReading_ButtonClick();
  voice.runAll();
  EXPECT_EQ(view.highlightedWords(), (QStringList{QStringLiteral("second"), QStringLiteral("third")}));
  EXPECT_EQ(view.highlights.first().first, 6);

  // A text with no line breaks keeps its length under the CRLF conversion, so the spoken size is
  // the text plus 22 for the opening tag and 8 for "</pitch>".
  view.text = QString(150000, u'x') + QStringLiteral(" end");
  view.caret = 0;
  view.highlights.clear();
  reading.ReadFromTheBeginning_ButtonClick();
  EXPECT_EQ(voice.spoken.last().size(), view.text.size() + 22 + 8) << "no length limit from the beginning";
  voice.runAll();
  EXPECT_EQ(view.highlightedWords().last(), QStringLiteral("end"));

  view.caret = 1;
  reading.StartReading_ButtonClick();
  // From the caret the text is cut to kMaxReadingLength characters before the tags are added.
  EXPECT_EQ(voice.spoken.last().size(), kMaxReadingLength + 22 + 8) << "from the caret: cut";
}

TEST_F(ReadingControllerTest, ClipboardTipAndHelpNeverMoveTheCaret) {
  QTemporaryDir folder;
  {
    // A one-entry spoken help file in its own folder: page 3 exists and page 9 does not.
    QFile f(folder.filePath(QStringLiteral("voice_help.olf")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[voice_help]\n3=Help for page three\n");
  }
  reading.setProgramFolder(folder.path() + QLatin1Char('/'));
  view.text = QStringLiteral("the document");
  view.caret = 4;
  view.clipboard = QStringLiteral("from the clipboard");

  const struct {
    std::function<void()> command;
    QString inner;
  } rows[] = {
      {[&] { reading.ReadClipboard_ButtonClick(); }, QStringLiteral("from the clipboard")},
      {[&] { reading.ReadTip_ButtonClick(QStringLiteral("Press <b>F9</b> & listen")); },
       QStringLiteral("Press bF9/b & listen")},
      {[&] { reading.ReadHelp(3); }, QStringLiteral("Help for page three")},
      {[&] { reading.ReadHelp(9); }, QString()},
  };
  for (const auto &r : rows) {
    r.command();
    EXPECT_TRUE(reading.IsReading());
    EXPECT_EQ(voice.spoken.last(),
              QStringLiteral("<pitch absmiddle=\"+2\">") + r.inner + QStringLiteral("</pitch>"));
    voice.runAll();
    EXPECT_FALSE(reading.IsReading()) << r.inner.toStdString();
    // None of these sources is the editor, so the caret stays at 4 and no word is marked.
    EXPECT_EQ(view.caret, 4);
    EXPECT_TRUE(view.highlights.isEmpty());
  }
}

TEST_F(ReadingControllerTest, ShippedSpokenHelpHasEightTexts) {
  for (int n = 1; n <= 8; ++n)
    EXPECT_GT(ReadingController::spokenHelpText(test::runtimeDir() + QLatin1Char('/'), n).size(), 80) << n;
}

TEST_F(ReadingControllerTest, TypedUtterancesQueueBehindReadingWithoutHighlighting) {
  view.text = QStringLiteral("a document being read");
  reading.StartReading_ButtonClick();
  voice.step();
  speakWords(1);
  state.TypeAndReadOn = true;
  // Typed while a reading runs, the utterance is queued behind it; the only purge counted is the
  // one at the reading's own start.
  reading.TEXTKeyPress(QStringLiteral("Hi "));
  EXPECT_EQ(voice.spoken.size(), 2) << "queued, nothing purged";
  EXPECT_EQ(voice.purges, 1) << "only the purge of the reading's start";
  voice.runAll();
  // Only the document's words are marked, not the utterance's.
  EXPECT_EQ(view.highlightedWords(), (QStringList{QStringLiteral("a"), QStringLiteral("document"),
                                                  QStringLiteral("being"), QStringLiteral("read")}));
  EXPECT_FALSE(reading.IsReading());
  EXPECT_FALSE(reading.TypeAndReadSpeaking());
  EXPECT_EQ(view.status, QStringLiteral("Editor (Type and Read)"));

  // Alone, an utterance leaves the editor writable and the caret where it is.
  const int caret = view.caret;
  // After both presses the last utterance is "Yes. ", one text holding both.
  reading.TEXTKeyPress(QStringLiteral("Yes."));
  reading.TEXTKeyPress(QStringLiteral(" "));
  ASSERT_EQ(voice.spoken.last(), QStringLiteral("<pitch absmiddle=\"+2\">Yes. </pitch>"));
  voice.step();
  EXPECT_FALSE(view.readOnly);
  // The controller counts itself reading while the utterance plays, yet the editor stays writable.
  EXPECT_TRUE(reading.IsReading());
  voice.runAll();
  EXPECT_EQ(view.caret, caret);
  EXPECT_EQ(view.highlights.size(), 4);
}

TEST_F(ReadingControllerTest, TypeAndReadSwitchMarksTheStatus) {
  view.status = QStringLiteral("Editor");
  // Each click toggles Type and Read, returns the new state and adds or removes the status suffix.
  EXPECT_TRUE(reading.TypeAndRead_ButtonClick());
  EXPECT_EQ(view.status, QStringLiteral("Editor (Type and Read)"));
  EXPECT_FALSE(reading.TypeAndRead_ButtonClick());
  EXPECT_EQ(view.status, QStringLiteral("Editor"));
  // While it is off, typed text is never spoken.
  reading.TEXTKeyPress(QStringLiteral("off "));
  EXPECT_TRUE(voice.spoken.isEmpty());
}

TEST_F(ReadingControllerTest, EmptyAndMarkupLikeDocumentsAreSpokenLiterally) {
  const QString texts[] = {QString(), QStringLiteral("   \n\t "),
                           QStringLiteral("<b>bold</b> &amp; </pitch> \x01")};
  for (const QString &t : texts) {
    view.text = t;
    view.highlights.clear();
    reading.ReadFromTheBeginning_ButtonClick();
    // Markup-like text is not escaped: the voice receives it literally, and the fake, which looks
    // for the last closing tag, still finds words such as "</pitch>" inside it.
    EXPECT_TRUE(voice.spoken.last().contains(toCrLf(t)));
    voice.runAll();
    EXPECT_FALSE(reading.IsReading());
    QStringList words = t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    EXPECT_EQ(view.highlightedWords(), words);
  }
}

// Words come faster than anyone reads a progress bar: it follows them at most ten
// times a second, and still shows where the reading is once a tenth of a second passed.
TEST_F(ReadingControllerTest, ProgressFollowsTheWordsAtMostTenTimesASecond) {
  QString text;
  for (int i = 0; i < 200; ++i)
    text += QStringLiteral("w%1 ").arg(i);
  view.text = text;
  reading.ReadFromTheBeginning_ButtonClick();
  voice.step(); // start of the stream
  QElapsedTimer clock;
  clock.start();
  view.progressUpdates = 0;
  speakWords(150);
  const qint64 elapsed = clock.elapsed();
  // Allows one update per full 100 ms passed, plus the first word's, which shows at once.
  EXPECT_LE(view.progressUpdates, 1 + elapsed / 100) << "over " << elapsed << " ms";
  EXPECT_GE(view.progressUpdates, 1) << "the first word shows at once";
  const int shown = view.progress;
  // Once more than a tenth of a second has passed, the next word must move the bar again.
  QThread::msleep(110);
  speakWords(1);
  EXPECT_GT(view.progress, shown);
  voice.runAll();
  EXPECT_EQ(view.progress, 100);
}

TEST_F(ReadingControllerTest, CloseAfterReadingClosesOnlyAtTheEndAndTellsWhetherAnythingWasHeard) {
  reading.CloseAfterReading = true;
  const struct {
    QString text;
    bool spoken;
  } rows[] = {{QStringLiteral("bye now"), true}, {QStringLiteral(" \n "), false}};
  for (const auto &r : rows) {
    view.closed = 0;
    view.text = r.text;
    reading.ReadFromTheBeginning_ButtonClick();
    voice.step(); // start of the stream
    EXPECT_EQ(view.closed, 0) << "still reading";
    voice.runAll();
    // The end of the sound ends the run at once, without the progress bar's pause.
    EXPECT_EQ(view.closed, 1);
    EXPECT_EQ(view.closedSpoken, r.spoken);
    EXPECT_EQ(view.progress, 100);
    QElapsedTimer t;
    t.start();
    // Runs the event loop for 300 ms so that any delayed timer would have had time to close a
    // second time.
    while (t.elapsed() < 300)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(view.closed, 1) << "closed once only";
  }

  // Without a voice the run still ends, with nothing heard.
  reading.setVoice(nullptr);
  view.closed = 0;
  view.closedSpoken = true;
  reading.ReadFromTheBeginning_ButtonClick();
  EXPECT_EQ(view.closed, 1);
  EXPECT_FALSE(view.closedSpoken);
}

TEST_F(ReadingControllerTest, NothingHappensWithoutAVoice) {
  reading.setVoice(nullptr);
  view.text = QStringLiteral("text");
  reading.StartReading_ButtonClick();
  reading.ReadFromTheBeginning_ButtonClick();
  EXPECT_FALSE(reading.IsReading());
  // The caption stays empty because no reading was started.
  EXPECT_TRUE(view.caption.isEmpty());
}

// The first start's welcome: the first voice at rate 0 with the default pitch, whatever
// voice is selected; no highlighting and no change of the reading state, and a later
// reading speaks with the selected voice again.
TEST_F(ReadingControllerTest, WelcomeSpeaksWithTheFirstVoiceAtRateZero) {
  state.Sapi5Available = true;
  view.text = QStringLiteral("Document words here.");
  reading.SpeakWelcome(QStringLiteral("Welcome to Orlavo!"));
  ASSERT_FALSE(voice.spoken.isEmpty());
  EXPECT_EQ(voice.spoken.last(), defaultPitchMarkup() + QStringLiteral("Welcome to Orlavo!</pitch>"));
  // The welcome uses token 0 and rate 0 although entry 1 is selected.
  EXPECT_EQ(voice.voice(), 0);
  EXPECT_EQ(voice.rate(), 0);
  EXPECT_FALSE(reading.IsReading());
  EXPECT_FALSE(reading.HighlightWords());
  // Stepping the welcome's words marks nothing, since highlighting is off for it.
  speakWords(2);
  EXPECT_TRUE(view.highlights.isEmpty());
  reading.ReadFromTheBeginning_ButtonClick();
  // The next reading sets the selected token 1 again.
  EXPECT_EQ(voice.voice(), 1);
}

// The arrows used while a Flite mode reads: the new speed and pitch reach the mode at
// once, and the reading goes on unpaused.
TEST_F(ReadingControllerTest, TheChosenVoiceIsPreparedOnlyWhenTheVoiceObjectSpeaksForIt) {
  reading.prepareSelectedVoice();
  // The selected entry's token is prepared; the two calls below add nothing, one with the other
  // engine selected and one with no voice selected.
  EXPECT_EQ(voice.prepared, QList<int>{1});
  // A reading mode of the other engine, or no voice chosen: nothing to prepare here.
  state.toolbar.Sapi5Selected = false;
  reading.prepareSelectedVoice();
  state.toolbar.selectSapi5();
  state.selectedVoice = -1;
  reading.prepareSelectedVoice();
  EXPECT_EQ(voice.prepared, QList<int>{1});
}

TEST_F(ReadingControllerTest, QuickRestartGivesAReadingModeTheToolbarValues) {
  TMSpeech modes;
  // The test needs a real Flite mode and is skipped when TMSpeech finds none.
  if (!modes.Initialized())
    GTEST_SKIP() << "no Flite voice";
  reading.setSapi4(&modes);
  state.VoiceCatalogue.append({QStringLiteral("Kal (Flite)"), kSapi4, 0});
  // Index 2 is the Flite entry appended just above.
  state.selectedVoice = 2;
  modes.selectEngine(modes.ModeNames().first());
  state.toolbar.selectSapi4(*modes.ranges());
  view.text = QStringLiteral("A few words to read while the speed changes.");
  reading.ReadFromTheBeginning_ButtonClick();
  ASSERT_TRUE(reading.IsReading());
  const quint32 before = modes.GetSpeed();
  state.toolbar.SpeedUpDownClick(true, true);
  state.toolbar.PitchUpDownClick(false, true);
  reading.QuickRestart();
  // Worked example: one step up in speed must reach the mode as exactly one more than the speed
  // before.
  EXPECT_EQ(modes.GetSpeed(), before + 1);
  EXPECT_EQ(modes.GetPitch(), quint32(state.toolbar.pitch.position + state.toolbar.PitchOffset));
  EXPECT_FALSE(modes.voice()->isPaused());
  // Detached before the local modes object is destroyed, because the controller outlives it.
  reading.setSapi4(nullptr);
}

} // namespace
} // namespace orlavo
