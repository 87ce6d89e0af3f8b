#pragma once

#include "platform/SpVoice.h"
#include "speech/SpeechState.h"

#include <QPointer>

#include <optional>

namespace orlavo {

class ReadingController;

// The voice values kept in the options file (section Speech).
struct SavedVoice {
  int sapi = 5;             // 5: a voice-object voice, 4: a generation-4 mode
  QString engine;           // the voice's description or mode name; empty: the first voice
  std::optional<int> speed; // as shown in the number box
  std::optional<int> pitch;
  bool operator==(const SavedVoice &) const = default;
};

// Makes a catalogue entry the current voice and keeps the catalogue up to date: the
// voice box's selection handler and the voices-list menu, as logic. The windows show
// the catalogue and the toolbar state afterwards.
class VoiceControls {
public:
  VoiceControls(SpeechState &state, ReadingController &reading);

  void setVoice(SpVoice *voice) { m_voice = voice; }
  void setSapi4Source(Sapi4ModeSource *speech) { m_sapi4 = speech; }

  // Who runs the selection handler: nobody (other code), the voice box (the user),
  // or this logic itself after the generation-4 warning (no warning again).
  enum class Sender { None, VoiceBox, Speech };

  // EnginesComboBoxSelect for state.selectedVoice. Returns true when the caller must
  // now show the generation-4 warning and report the answer to sapi4WarningAnswered.
  bool EnginesComboBoxSelect(Sender sender);
  void sapi4WarningAnswered(bool selectSapi5Instead, bool doNotShowAgain);

  // UpdateVoicesList: stops a reading, rebuilds the catalogue and, when restoring,
  // selects the same voice again (by kind and index) and makes it current.
  // Returns true when the generation-4 warning must be shown (as EnginesComboBoxSelect).
  bool UpdateVoicesList(bool restoreSelection);

  // Selects the saved voice in a catalogue built without selection and brings speed
  // and pitch back. Returns true when the generation-4 warning must be shown.
  bool restoreSavedVoice(const SavedVoice &saved);
  // The values to save for the selected voice; nothing when no voice is selected.
  std::optional<SavedVoice> savedVoice() const;

  // The voices-list menu: filter or order, then a rebuild keeping the selection.
  bool setFilter(int filter);
  bool setOrder(int order);

private:
  SpeechState &m_state;
  ReadingController &m_reading;
  QPointer<SpVoice> m_voice;
  Sapi4ModeSource *m_sapi4 = nullptr;
};

} // namespace orlavo
