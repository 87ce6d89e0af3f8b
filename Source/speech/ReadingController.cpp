/*
 * Drives reading aloud of the editor text, the clipboard, tips and spoken help through one of two
 * voice generations: the generation-5 voice, or the voice of the generation-4 speech object,
 * chosen by the toolbar's Sapi5Selected flag. Each reading builds a text, sends it asynchronously
 * and records a StreamContext under the stream number that the voice returns. StartStream, Word
 * and EndStream events are accepted only from the active voice and only for a recorded stream.
 * Word events move the progress bar and mark the spoken word, and the end of the last stream runs
 * ReadingFinished(). Two single-shot timers delay the progress reset and the restart after a pitch
 * change.
 */
#include "speech/ReadingController.h"

#include "base/ProfileIni.h"
#include "base/Trace.h"
#include "platform/SpVoice.h"
#include "speech/TMSpeech.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace orlavo {

namespace {

// After a reading ends, the full bar is held this long before the timer sets it back to 0.
constexpr int kProgressHoldMs = 200;
// The pause between stopping for a pitch change and starting again with the new pitch.
constexpr int kPitchRestartMs = 100;
// The welcome's engine values for a generation-4 mode.
constexpr quint32 kWelcomeSpeed = 140;
constexpr quint16 kWelcomePitch = 120;
// The progress bar follows the words at most this often: a repaint per word at a high
// speed costs more than the reading itself.
constexpr int kProgressIntervalMs = 100;

bool isWordCharacter(QChar ch) {
  // Any character that is not white space counts as part of a word, punctuation included.
  return !ch.isSpace();
}

} // namespace

ReadingController::ReadingController(ReadingView &view, SpeechState &state, QObject *parent)
    : QObject(parent), m_view(view), m_state(state), m_messages(&speechMessageDefault),
      m_traceWords(traceRequested("words")) {
  m_progressReset.setSingleShot(true);
  m_progressReset.setInterval(kProgressHoldMs);
  connect(&m_progressReset, &QTimer::timeout, this, [this] { showProgress(0); });
  m_pitchRestart.setSingleShot(true);
  m_pitchRestart.setInterval(kPitchRestartMs);
  connect(&m_pitchRestart, &QTimer::timeout, this, [this] {
    // The pitch markup is rebuilt from the trackbar first, then reading starts again from the
    // caret.
    m_state.toolbar.PitchMarkup = pitchMarkupFor(m_state.toolbar.pitch.position);
    StartReading_ButtonClick();
  });
}

ReadingController::~ReadingController() = default;

void ReadingController::setVoice(SpVoice *voice) {
  // The old voice is disconnected, so its events no longer reach this object.
  if (m_voice)
    disconnect(m_voice, nullptr, this, nullptr);
  m_voice = voice;
  // Stream numbers belong to the voice that gave them, so the contexts of the old one are dropped.
  m_streams.clear();
  connectVoice(voice);
}

void ReadingController::setSapi4(TMSpeech *speech) {
  if (m_sapi4 && m_sapi4->voice())
    disconnect(m_sapi4->voice(), nullptr, this, nullptr);
  m_sapi4 = speech;
  m_streams.clear();
  connectVoice(speech ? speech->voice() : nullptr);
}

void ReadingController::connectVoice(SpVoice *voice) {
  if (!voice)
    return;
  // Both generations number their texts on their own: only the speaking one is heard.
  connect(voice, &SpVoice::StartStream, this, [this, voice](int stream, qint64 position) {
    if (voice == activeVoice())
      SPVoice1StartStream(stream, position);
  });
  connect(voice, &SpVoice::Word, this, [this, voice](int stream, qint64 position, int c, int length) {
    if (voice == activeVoice())
      SPVoice1Word(stream, position, c, length);
  });
  connect(voice, &SpVoice::EndStream, this, [this, voice](int stream, qint64 position) {
    if (voice == activeVoice())
      SPVoice1EndStream(stream, position);
  });
}

SpVoice *ReadingController::activeVoice() const {
  // A null result means the selected generation has no voice; sapi5Ready() tests this.
  if (m_state.toolbar.Sapi5Selected)
    return m_voice;
  return m_sapi4 ? m_sapi4->voice() : nullptr;
}

void ReadingController::applySapi4Values() {
  if (m_state.toolbar.Sapi5Selected || !m_sapi4)
    return;
  const VoiceToolbarState &t = m_state.toolbar;
  // Offsets are added to the trackbar positions; speed is kept at 0 or above and pitch within 0 to
  // 65535, so the casts cannot wrap. For example, position 10 with offset -30 gives speed 0.
  m_sapi4->ApplySpeed(quint32(std::max(0, t.speed.position + t.SpeedOffset)));
  m_sapi4->ApplyPitch(quint16(std::clamp(t.pitch.position + t.PitchOffset, 0, 0xffff)));
}

void ReadingController::SpeakWelcome(const QString &welcome) {
  m_highlightWords = false;
  if (m_state.Sapi5Available && m_voice) {
    // A voice object that lists no voices marks generation 5 unavailable, and no greeting is
    // spoken.
    if (m_voice->GetVoices().isEmpty()) {
      m_state.Sapi5Available = false;
      return;
    }
    m_voice->setVoice(0);
    m_voice->setRate(0);
    // An empty purging Speak drops anything queued before the greeting starts.
    m_voice->Speak(QString(), SVSFPurgeBeforeSpeak);
    m_voice->Speak(defaultPitchMarkup() + welcome + QString::fromLatin1(kPitchClose), SVSFlagsAsync);
    return;
  }
  if (!m_sapi4 || m_sapi4->ModeNames().isEmpty())
    return;
  try {
    // The greeting always uses the first generation-4 mode, whatever is selected.
    m_sapi4->SelectEngine(m_sapi4->ModeNames().constFirst());
    m_sapi4->ApplySpeed(kWelcomeSpeed);
    m_sapi4->ApplyPitch(kWelcomePitch);
    m_sapi4->Text = {welcome};
    m_sapi4->Speak();
  } catch (const EMSpeechException &) {
    // The greeting is a courtesy: a mode that cannot speak it leaves the start silent.
  }
}

void ReadingController::setMessages(MessageLookup lookup) {
  // An empty lookup puts the built-in default messages back.
  m_messages = lookup ? std::move(lookup) : MessageLookup(&speechMessageDefault);
}

QString ReadingController::TypeAndReadStatus() const {
  return m_state.TypeAndReadOn ? message(kMsgTypeAndRead) : QString();
}

void ReadingController::setReading(bool reading) {
  m_isReading = reading;
  Q_EMIT readingStateChanged(reading);
}

bool ReadingController::sapi5Ready() const {
  return activeVoice() != nullptr;
}

void ReadingController::dropSpeech() {
  // What is still queued belongs to no reading any more: its events are not ours.
  m_streams.clear();
  SpVoice *voice = activeVoice();
  // Callers reach this only when an active voice exists.
  voice->Speak(QString(), SVSFPurgeBeforeSpeak);
  // A fresh start never finds the voice paused by an earlier stop.
  if (voice->isPaused())
    voice->Resume();
}

void ReadingController::prepareSelectedVoice() {
  // Only a generation-5 list entry has an index that the voice understands.
  if (!m_voice || !m_state.toolbar.Sapi5Selected)
    return;
  if (const TVoiceListItem *entry = m_state.selectedEntry(); entry && entry->Kind == kSapi5)
    m_voice->prepareVoice(entry->Index);
}

void ReadingController::passFirstSound() {
  // The engine's first sound comes within milliseconds of the text; a picture held back
  // for longer would cost more than the sound gains.
  constexpr int kLongestWaitMs = 20;
  if (SpVoice *voice = activeVoice(); voice && IsReading())
    voice->passFirstSound(kLongestWaitMs);
}

void ReadingController::prepareSapi5Voice() {
  dropSpeech();
  if (!m_state.toolbar.Sapi5Selected) {
    applySapi4Values();
    return;
  }
  if (const TVoiceListItem *entry = m_state.selectedEntry(); entry && entry->Kind == kSapi5)
    m_voice->setVoice(entry->Index);
  m_voice->setRate(m_state.toolbar.rate());
}

void ReadingController::speakOnSapi5(const QString &text, int readStart, bool highlight, bool typed,
                                     Source source) {
  const QString markup = m_state.toolbar.pitchMarkupForSpeaking();
  const QString close = QString::fromLatin1(kPitchClose);
  // One piece, made once: a whole document may be read.
  if (source == Source::WholeDocument) {
    // The view builds the whole text with the markup already placed around it.
    m_readText = m_view.documentFormText(markup, close);
  } else {
    m_readText.clear();
    m_readText.reserve(markup.size() + text.size() + close.size());
    m_readText.append(markup).append(text).append(close);
  }
  StreamContext ctx;
  ctx.readText = m_readText;
  ctx.highlight = highlight;
  ctx.typed = typed;
  // Event positions count from the start of m_readText, markup included; the mapper is given the
  // markup length and readStart so it can turn them into editor positions.
  ctx.mapper.reset(m_readText, static_cast<int>(markup.size()), readStart);
  const int stream = activeVoice()->Speak(m_readText, SVSFlagsAsync);
  // Events for any number not in m_streams are ignored, which silences streams dropped by
  // dropSpeech().
  m_streams[stream] = std::move(ctx);
}

bool ReadingController::speakAnew(const QString &text, int readStart, bool highlight, Source source) {
  m_progressReset.stop();
  m_pitchRestart.stop();
  if (!activeVoice()) {
    // The selected generation has no voice: nothing speaks, but a run that ends after
    // reading must still end.
    if (CloseAfterReading && !m_isReading)
      m_view.closeAfterReading(false);
    return false;
  }
  // Drops any earlier speech first, so the new reading replaces it instead of queuing behind it.
  prepareSapi5Voice();
  speakOnSapi5(text, readStart, highlight, false, source);
  m_readStart = readStart;
  // The caret is restored at the end only for highlighted editor readings.
  m_restoreCaretAtEnd = highlight;
  // ReadingFinished() passes this flag on to closeAfterReading().
  m_wordHeard = false;
  m_view.setReadCaption(message(kMsgPause));
  setReading(true);
  return true;
}

void ReadingController::Read_ActionExecute() {
  if (m_isReading)
    StopReading_ButtonClick();
  else
    StartReading_ButtonClick();
}

void ReadingController::StartReading_ButtonClick() {
  m_highlightWords = true;
  m_caretAtStart = m_view.caretPosition();
  if (m_isReading) {
    // While reading, a start sends no new text; it only resumes a generation-5 voice that was
    // stopped.
    if (sapi5Ready() && m_sapi5Stopped)
      activeVoice()->Resume();
    return;
  }
  // The text and its start position are taken from the caret, or from the selection when there is
  // one.
  const TextForReading part = textForReadingFromEditor(m_view.editorText(), m_view.caretPosition(),
                                                       m_view.selectionStart(), m_view.selectionLength());
  speakAnew(part.text, part.ReadStart, true);
}

void ReadingController::StopReading_ButtonClick() {
  m_pitchRestart.stop();
  stopSpeaking();
  // The voice, stopped, sends no end of speech: the stopped state is shown here. The
  // last spoken word stays marked and the progress stays where it was.
  m_view.setStatusText(message(kLngReadingStopped) + TypeAndReadStatus());
}

void ReadingController::stopSpeaking() {
  if (m_state.toolbar.Sapi5Selected) {
    m_view.activateSpeechControls(true);
    if (m_voice) {
      m_voice->Pause();
      dropSpeech();
    }
    m_sapi5Stopped = true;
  } else if (activeVoice()) {
    // A generation-4 mode is reset: nothing it had queued is heard later.
    activeVoice()->Pause();
    dropSpeech();
  }
  m_view.setReadCaption(message(kMsgResume));
  setReading(false);
  m_view.setEditorReadOnly(false);
  m_view.setVoiceBoxBusy(false);
}

void ReadingController::ReadFromTheBeginning_ButtonClick() {
  m_highlightWords = true;
  m_caretAtStart = m_view.caretPosition();
  speakAnew(QString(), 0, true, Source::WholeDocument);
}

void ReadingController::ReadClipboard_ButtonClick() {
  const QString text = m_view.clipboardText();
  m_highlightWords = false;
  if (const TVoiceListItem *entry = m_state.selectedEntry())
    m_state.toolbar.Sapi5Selected = entry->Kind == kSapi5;
  speakAnew(text, m_readStart, false);
}

QString ReadingController::tipTextForSpeaking(const QString &tipText) {
  QString text = tipText;
  // Angle brackets are removed so the tip cannot add to the pitch markup wrapped around it; for
  // example, "<Ctrl>+S" becomes "Ctrl+S".
  text.remove(u'<');
  text.remove(u'>');
  return text;
}

void ReadingController::ReadTip_ButtonClick(const QString &tipText) {
  m_highlightWords = false;
  speakAnew(tipTextForSpeaking(tipText), m_readStart, false);
}

QString ReadingController::spokenHelpText(const QString &programFolder, int number) {
  // programFolder is joined without a separator, so it must end with one.
  const TProfileIni ini(programFolder + QStringLiteral("voice_help.olf"));
  // A missing number gives an empty text.
  return ini.ReadString(QStringLiteral("Voice_Help"), QString::number(number), QString());
}

void ReadingController::ReadHelp(int number) {
  m_highlightWords = false;
  speakAnew(spokenHelpText(m_programFolder, number), m_readStart, false);
}

void ReadingController::TEXTKeyPress(const QString &typed) {
  if (m_state.TypeAndReadOn) {
    for (const QChar ch : typed) {
      // m_typed gets each character and returns a text only when one is due in the current mode.
      const QString utterance = m_typed.keyPress(ch, m_state.TypeAndReadMode);
      if (!utterance.isEmpty())
        speakTypedUtterance(utterance);
    }
  }
  m_view.focusEditor();
}

void ReadingController::speakTypedUtterance(const QString &utterance) {
  if (!activeVoice())
    return;
  // This flag keeps ReadingFinished() from moving the caret after a typed utterance.
  m_typeAndReadSpeaking = true;
  m_restoreCaretAtEnd = false;
  // No purge: the utterance queues behind whatever is still being spoken.
  if (m_state.toolbar.Sapi5Selected) {
    if (const TVoiceListItem *entry = m_state.selectedEntry(); entry && entry->Kind == kSapi5)
      m_voice->setVoice(entry->Index);
    m_voice->setRate(m_state.toolbar.rate());
  } else {
    applySapi4Values();
  }
  m_highlightWords = false;
  m_progressReset.stop();
  speakOnSapi5(utterance, m_readStart, false, true);
  setReading(true);
}

bool ReadingController::TypeAndRead_ButtonClick() {
  m_state.TypeAndReadOn = !m_state.TypeAndReadOn;
  m_view.setStatusText(
      typeAndReadToggledStatus(m_view.statusText(), m_state.TypeAndReadOn, message(kMsgTypeAndRead)));
  return m_state.TypeAndReadOn;
}

void ReadingController::SpeedTrackbarStopChanged() {
  if (!m_isReading || !sapi5Ready())
    return;
  if (!m_state.toolbar.Sapi5Selected) {
    applySapi4Values(); // heard from the next word on
    return;
  }
  // Paused around the rate change, so the new rate applies to the reading in progress.
  m_voice->Pause();
  m_voice->setRate(m_state.toolbar.rate());
  m_voice->Resume();
}

void ReadingController::QuickRestart() {
  // Only a generation-4 reading is restarted here.
  if (!m_isReading || m_state.toolbar.Sapi5Selected || !sapi5Ready())
    return;
  SpVoice *voice = activeVoice();
  voice->Pause();
  applySapi4Values();
  voice->Resume();
}

void ReadingController::PitchTrackbarStopChanged() {
  if (!m_isReading || !sapi5Ready())
    return;
  if (!m_state.toolbar.Sapi5Selected) {
    applySapi4Values(); // heard from the next word on
    return;
  }
  // Generation 5 is stopped and, after kPitchRestartMs, started again, because its pitch is markup
  // inside the text that was sent.
  stopSpeaking();
  m_pitchRestart.start();
}

void ReadingController::SPVoice1StartStream(int stream, qint64) {
  const auto it = m_streams.find(stream);
  if (it == m_streams.end())
    return;
  m_view.setStatusText(message(kMsgReading) + TypeAndReadStatus());
  m_view.setReadCaption(message(kMsgPause));
  m_view.setVoiceBoxBusy(true);
  if (!it->second.typed)
    m_view.setEditorReadOnly(true);
}

void ReadingController::SPVoice1Word(int stream, qint64, int characterPosition, int length) {
  const auto it = m_streams.find(stream);
  if (it == m_streams.end())
    return;
  StreamContext &ctx = it->second;
  m_wordHeard = true;
  const int percent = readingProgress(characterPosition, ctx.readText.size());
  // The bar moves only when the percent changed and at least kProgressIntervalMs have passed; the
  // first update, before the clock has started, always goes through.
  if (percent != m_progressShown &&
      (!m_progressClock.isValid() || m_progressClock.hasExpired(kProgressIntervalMs))) {
    m_view.setProgress(percent);
    m_progressShown = percent;
    m_progressClock.start();
  }
  m_view.focusEditor();
  // Typed utterances and unhighlighted readings update the progress only.
  if (ctx.typed || !ctx.highlight)
    return;
  highlightWord(ctx, characterPosition, length);
}

void ReadingController::highlightWord(StreamContext &ctx, int c, int length) {
  const WordPositionMapper::Range r = ctx.mapper.map(c, length);
  const int docLength = m_view.editorLength();
  // Both ends are kept inside the document, and the end is never before the start.
  int start = std::clamp(r.start, 0, docLength);
  int end = std::clamp(r.start + r.length, start, docLength);
  if (end == start) {
    // An event without a length marks the whole word at its place.
    while (start > 0 && isWordCharacter(m_view.editorCharacter(start - 1)) &&
           (start >= docLength || isWordCharacter(m_view.editorCharacter(start))))
      --start;
    // An event at offset 5 in "one two three" walks back to 4 and forward to 7, marking "two"; an
    // offset just after a word does not move back.
    end = start;
    while (end < docLength && isWordCharacter(m_view.editorCharacter(end)))
      ++end;
    // Only white space at this place: nothing is marked.
    if (end == start)
      return;
  }
  // The caret goes to the start of the word, so a later start reads it again whole.
  m_view.setCaretPosition(start);
  m_view.showSpokenWord(start, end - start);
  if (m_traceWords) {
    QString word;
    for (int i = start; i < end; ++i)
      word += m_view.editorCharacter(i);
    const QByteArray text = word.toUtf8();
    // Trace line: start, length and the marked text.
    std::fprintf(stderr, "WORD %d %d %s\n", start, end - start, text.constData());
    std::fflush(stderr);
  }
  Q_EMIT wordHighlighted(start, end - start);
}

void ReadingController::clearHighlight() {
  // A zero length clears the mark.
  m_view.showSpokenWord(m_view.caretPosition(), 0);
}

void ReadingController::SPVoice1EndStream(int stream, qint64) {
  const auto it = m_streams.find(stream);
  if (it == m_streams.end())
    return;
  // Reading ends only when no stream is left, so queued typed utterances keep it going.
  m_streams.erase(it);
  if (m_streams.empty())
    ReadingFinished();
}

void ReadingController::showProgress(int percent) {
  m_view.setProgress(percent);
  m_progressShown = percent;
}

void ReadingController::ReadingFinished() {
  if (m_traceWords)
    traceLine("ENDED");
  setReading(false);
  m_view.setVoiceBoxBusy(false);
  m_view.setEditorReadOnly(false);
  m_view.setStatusText(message(kMsgEditor) + TypeAndReadStatus());
  clearHighlight();
  // The caret returns to where it was at the start only after a highlighted reading that was not a
  // typed utterance.
  if (m_restoreCaretAtEnd && !m_typeAndReadSpeaking && m_highlightWords)
    m_view.setCaretPosition(m_caretAtStart);
  m_restoreCaretAtEnd = false;
  m_typeAndReadSpeaking = false;
  m_view.setReadCaption(message(kMsgRead));
  m_view.editorSelectionChanged();
  // The bar shows 100 before the reset timer or the close.
  showProgress(100);
  m_view.focusEditor();
  if (CloseAfterReading) {
    // An unattended run ends as soon as the sound has played: nobody watches the full
    // progress bar of a window that is going away.
    m_view.closeAfterReading(m_wordHeard);
    return;
  }
  // Sets the bar back to 0 after kProgressHoldMs.
  m_progressReset.start();
}

} // namespace orlavo
