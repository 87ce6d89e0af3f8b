/*
 * Makes the catalogue's selected entry the current voice of its engine and keeps the catalogue and
 * toolbar in step. The shared SpeechState holds the catalogue, the selected index and the toolbar,
 * and the two engines may be null. UpdateVoicesList, restoreSavedVoice and the warning answer all
 * end in EnginesComboBoxSelect. Its result tells the caller whether to show the generation-4
 * warning.
 */
#include "speech/VoiceControls.h"

#include "platform/SpVoice.h"
#include "speech/ReadingController.h"

#include <algorithm>

namespace orlavo {

namespace {
constexpr int kSelectedVoiceRate = -2;
constexpr int kFullVolume = 100;
} // namespace

VoiceControls::VoiceControls(SpeechState &state, ReadingController &reading)
    : m_state(state), m_reading(reading) {}

bool VoiceControls::EnginesComboBoxSelect(Sender sender) {
  const TVoiceListItem *entry = m_state.selectedEntry();
  // With no selected entry, nothing changes and no warning is asked for.
  if (!entry)
    return false;
  if (entry->Kind == kSapi5) {
    if (m_voice) {
      // A fresh start for the new voice: nothing queued, not paused.
      m_voice->Speak(QString(), SVSFPurgeBeforeSpeak);
      if (m_voice->isPaused())
        m_voice->Resume();
      m_voice->setVoice(entry->Index);
      m_voice->setRate(kSelectedVoiceRate);
      m_voice->setVolume(kFullVolume);
    }
    // The toolbar switches even when no voice object is set, and voice-object voices never ask for
    // the warning.
    m_state.toolbar.selectSapi5();
    return false;
  }
  m_state.toolbar.Sapi5Selected = false;
  if (m_sapi4) {
    const QStringList modes = m_sapi4->modeNames();
    // An out-of-range index leaves the previous mode selected, and the toolbar then takes that
    // mode's ranges.
    if (entry->Index >= 0 && entry->Index < modes.size())
      m_sapi4->selectEngine(modes[entry->Index]);
    if (const auto ranges = m_sapi4->ranges())
      m_state.toolbar.selectSapi4(*ranges);
  }
  // The warning is wanted only while SAPI4SelConf is set, and never when this logic reselects
  // after the warning.
  return sender != Sender::Speech && m_state.SAPI4SelConf;
}

void VoiceControls::sapi4WarningAnswered(bool selectSapi5Instead, bool doNotShowAgain) {
  if (selectSapi5Instead) {
    // Takes the first voice-object entry; without one, the generation-4 entry stays selected.
    for (int i = 0; i < m_state.VoiceCatalogue.size(); ++i) {
      if (m_state.VoiceCatalogue[i].Kind == kSapi5) {
        m_state.selectedVoice = i;
        break;
      }
    }
  }
  EnginesComboBoxSelect(Sender::Speech);
  m_state.SAPI4SelConf = !doNotShowAgain;
}

bool VoiceControls::UpdateVoicesList(bool restoreSelection) {
  if (m_reading.IsReading())
    m_reading.StopReading_ButtonClick();
  // The key must come from the old catalogue before the rebuild replaces it; -1 then means nothing
  // is selected when not restoring.
  const auto key =
      restoreSelection ? rememberSelection(m_state.VoiceCatalogue, m_state.selectedVoice) : std::nullopt;
  m_state.VoiceCatalogue = BuildVoicesList(m_state.VoiceFilter, m_state.VoiceOrder, m_voice, m_sapi4,
                                           m_state.Sapi4Naming, m_state.Sapi4Suffix, m_state.Sapi5Suffix);
  m_state.selectedVoice = -1;
  if (!restoreSelection)
    return false;
  m_state.selectedVoice = restoredSelection(m_state.VoiceCatalogue, key);
  return EnginesComboBoxSelect(Sender::None);
}

bool VoiceControls::restoreSavedVoice(const SavedVoice &saved) {
  const TVoicesList &list = m_state.VoiceCatalogue;
  bool warn = false;
  const auto firstName = [&list](quint8 kind) {
    for (const TVoiceListItem &e : list)
      if (e.Kind == kind)
        return e.Name;
    return list.isEmpty() ? QString() : list.first().Name;
  };
  // A saved voice-object voice is honoured only while voice objects are available; otherwise the
  // generation-4 branch runs.
  if (saved.sapi == 5 && m_state.Sapi5Available) {
    m_state.toolbar.Sapi5Selected = true;
    const QString name = saved.engine.isEmpty() ? firstName(kSapi5) : saved.engine;
    m_state.selectedVoice = findSavedVoice(list, kSapi5, name);
    warn = EnginesComboBoxSelect(Sender::None);
    // Speed and pitch return only if a voice-object voice really became current, with 150 used for
    // a value not saved.
    if (m_state.toolbar.Sapi5Selected) {
      m_state.toolbar.restoreSapi5(saved.speed.value_or(150), saved.pitch.value_or(150));
      if (m_voice)
        m_voice->setRate(m_state.toolbar.rate());
    }
  } else {
    m_state.toolbar.Sapi5Selected = false;
    const QStringList modes = m_sapi4 ? m_sapi4->modeNames() : QStringList();
    const auto modeName = [&modes](int index) {
      return index >= 0 && index < modes.size() ? modes[index] : QString();
    };
    QString name = saved.engine;
    if (name.isEmpty())
      name = firstName(kSapi4);
    m_state.selectedVoice = findSavedVoice(list, kSapi4, name, modeName);
    warn = EnginesComboBoxSelect(Sender::None);
    // A catalogue without generation-4 voices selected a voice-object voice instead:
    // its defaults stand.
    if (!m_state.toolbar.Sapi5Selected && m_sapi4) {
      if (auto ranges = m_sapi4->ranges()) {
        if (saved.speed)
          ranges->speed = static_cast<quint32>(std::max(0, *saved.speed));
        if (saved.pitch)
          ranges->pitch = static_cast<quint16>(std::clamp(*saved.pitch, 0, 0xffff));
        m_state.toolbar.selectSapi4(*ranges);
        m_state.toolbar.refreshEdits();
      }
    }
  }
  // A selection still negative in a non-empty catalogue falls back to entry 0, so some voice is
  // current.
  if (m_state.selectedVoice < 0 && !list.isEmpty()) {
    m_state.selectedVoice = 0;
    warn = EnginesComboBoxSelect(Sender::None);
  }
  return warn;
}

std::optional<SavedVoice> VoiceControls::savedVoice() const {
  const TVoiceListItem *entry = m_state.selectedEntry();
  if (!entry)
    return std::nullopt;
  SavedVoice saved;
  if (entry->Kind == kSapi5) {
    saved.sapi = 5;
    if (m_voice) {
      const QList<SpVoiceToken> tokens = m_voice->GetVoices();
      // The description comes from the voice object's current voice, not the entry, and stays
      // empty when out of range.
      const int current = m_voice->voice();
      if (current >= 0 && current < tokens.size())
        saved.engine = tokens[current].GetDescription();
    }
    saved.speed = m_state.toolbar.savedSpeed();
    saved.pitch = m_state.toolbar.savedPitch();
  } else {
    saved.sapi = 4;
    const QStringList modes = m_sapi4 ? m_sapi4->modeNames() : QStringList();
    if (entry->Index >= 0 && entry->Index < modes.size())
      saved.engine = modes[entry->Index];
    // The slider position plus its offset is saved: position 100 with offset 50 saves 150.
    saved.speed = m_state.toolbar.speed.position + m_state.toolbar.SpeedOffset;
    saved.pitch = m_state.toolbar.pitch.position + m_state.toolbar.PitchOffset;
  }
  return saved;
}

bool VoiceControls::setFilter(int filter) {
  m_state.VoiceFilter = filter;
  return UpdateVoicesList(true);
}

bool VoiceControls::setOrder(int order) {
  m_state.VoiceOrder = order;
  return UpdateVoicesList(true);
}

} // namespace orlavo
