#include "speech/VoiceControls.h"

#include "platform/SpVoice.h"
#include "speech/ReadingController.h"

namespace orlavo {

namespace {
constexpr int kSelectedVoiceRate = -2;
constexpr int kFullVolume = 100;
} // namespace

VoiceControls::VoiceControls(SpeechState &state, ReadingController &reading)
    : m_state(state), m_reading(reading) {}

bool VoiceControls::EnginesComboBoxSelect(Sender sender) {
  const TVoiceListItem *entry = m_state.selectedEntry();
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
    m_state.toolbar.selectSapi5();
    return false;
  }
  m_state.toolbar.Sapi5Selected = false;
  if (m_sapi4) {
    const QStringList modes = m_sapi4->modeNames();
    if (entry->Index >= 0 && entry->Index < modes.size())
      m_sapi4->selectEngine(modes[entry->Index]);
    if (const auto ranges = m_sapi4->ranges())
      m_state.toolbar.selectSapi4(*ranges);
  }
  return sender != Sender::Speech && m_state.SAPI4SelConf;
}

void VoiceControls::sapi4WarningAnswered(bool selectSapi5Instead, bool doNotShowAgain) {
  if (selectSapi5Instead) {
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

bool VoiceControls::setFilter(int filter) {
  m_state.VoiceFilter = filter;
  return UpdateVoicesList(true);
}

bool VoiceControls::setOrder(int order) {
  m_state.VoiceOrder = order;
  return UpdateVoicesList(true);
}

} // namespace orlavo
