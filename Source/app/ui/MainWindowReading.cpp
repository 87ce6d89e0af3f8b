// The main window's side of the reading commands: the controls they drive, the
// services they ask for, and the lifecycle's calls into them.
#include "app/ui/uMain.h"

#include "speech/ui/ReadingCommands.h"

namespace orlavo {

// Copies only pointers to controls that the window's ui owns. The bundle can be returned by value
// because it owns none of them.
ReadingWidgets TNotepad::readingWidgets() const {
  ReadingWidgets r;
  r.TEXT = m_ui.TEXT;
  r.TextPopupMenu = m_ui.TextPopupMenu;
  r.Read_Action = m_ui.Read_Action;
  r.Reading_Read_Menu_Item = m_ui.Reading_Read_Menu_Item;
  r.ReadBegin_Action = m_ui.ReadBegin_Action;
  r.ReadCliboard_Action = m_ui.ReadCliboard_Action;
  r.MainMenu_TypeAndRead_Action = m_ui.MainMenu_TypeAndRead_Action;
  r.StartReading_Button = m_ui.StartReading_Button;
  r.StopReading_Button = m_ui.StopReading_Button;
  r.ReadFromTheBeginning_Button = m_ui.ReadFromTheBeginning_Button;
  r.ReadClipboard_Button = m_ui.ReadClipboard_Button;
  r.TypeAndRead_Button = m_ui.TypeAndRead_Button;
  r.EnginesComboBox = m_ui.EnginesComboBox;
  r.VoicesListMenu = m_ui.VoicesListMenu;
  r.VoicesListMenu_ShowInList_Menu_Item = m_ui.VoicesListMenu_ShowInList_Menu_Item;
  r.VoicesListMenu_ListSorting_Menu_Item = m_ui.VoicesListMenu_ListSorting_Menu_Item;
  r.VoicesListMenu_RefreshList_Action = m_ui.VoicesListMenu_RefreshList_Action;
  r.VoicesListMenu_AllVoices_Action = m_ui.VoicesListMenu_AllVoices_Action;
  r.VoicesListMenu_SAPI5Only_Action = m_ui.VoicesListMenu_SAPI5Only_Action;
  r.VoicesListMenu_SAPI4Only_Action = m_ui.VoicesListMenu_SAPI4Only_Action;
  r.VoicesListMenu_Alphabet_Action = m_ui.VoicesListMenu_Alphabet_Action;
  r.VoicesListMenu_SAPI4First_Action = m_ui.VoicesListMenu_SAPI4First_Action;
  r.VoicesListMenu_SAPI5First_Action = m_ui.VoicesListMenu_SAPI5First_Action;
  r.SpeedTrackbar = m_ui.SpeedTrackbar;
  r.SpeedEdit = m_ui.SpeedEdit;
  r.SpeedUpDown = m_ui.SpeedUpDown;
  r.PitchTrackbar = m_ui.PitchTrackbar;
  r.PitchEdit = m_ui.PitchEdit;
  r.PitchUpDown = m_ui.PitchUpDown;
  r.TipText = m_ui.TipText;
  r.ReadTip_Button = m_ui.ReadTip_Button;
  r.Status_Action = m_ui.Status_Action;
  r.ReadProgress = m_ui.ReadProgress;
  return r;
}

// Each lambda holds a reference to the ReadingCommands object, so disconnectReadingHooks must run
// before that object goes. Loading and saving test each hook before they call it.
void TNotepad::connectReadingHooks() {
  ReadingCommands &reading = *m_readingCommands;
  MainWindowHooks &h = m_hooks;
  h.isReading = [&reading] { return reading.IsReading(); };
  h.stopReading = [&reading] { reading.StopReading_ButtonClick(); };
  h.readFromBeginning = [&reading] { reading.ReadFromTheBeginning(); };
  h.passFirstSound = [&reading] { reading.passFirstSound(); };
  h.releaseSpeech = [&reading] { reading.releaseSpeech(); };
  // The SAPI 4 selection is written into the state first, so it is already there when restoreVoice
  // runs.
  h.restoreVoice = [&reading](ProgramOptions &o) {
    reading.state().SAPI4SelConf = o.sapi4SelConf;
    reading.restoreVoice(SavedVoice{o.sapi, o.engine, o.speed, o.pitch});
  };
  // When no voice is saved, sapi, engine, speed and pitch keep the values read from the file.
  // SAPI4SelConf is written in either case.
  h.saveVoice = [&reading](ProgramOptions &o) {
    if (const auto saved = reading.savedVoice()) {
      o.sapi = saved->sapi;
      o.engine = saved->engine;
      o.speed = saved->speed;
      o.pitch = saved->pitch;
    }
    o.sapi4SelConf = reading.state().SAPI4SelConf;
  };
  h.restoreTypeAndRead = [&reading](bool storedOn) { reading.restoreTypeAndRead(storedOn); };
  h.typeAndReadOn = [&reading] { return reading.state().TypeAndReadOn; };
}

// With these hooks emptied, loading falls back to keepVoiceValues and saving skips the voice.
// Clearing isReading also drops any recording wrapper that connectRecording placed over it.
void TNotepad::disconnectReadingHooks() {
  MainWindowHooks &h = m_hooks;
  h.isReading = {};
  h.stopReading = {};
  h.readFromBeginning = {};
  h.passFirstSound = {};
  h.releaseSpeech = {};
  h.restoreVoice = {};
  h.saveVoice = {};
  h.restoreTypeAndRead = {};
  h.typeAndReadOn = {};
}

// ---- ReadingWindowApi

QWidget *TNotepad::dialogParent() {
  return this;
}

QString TNotepad::programFolder() const {
  return m_folders.programFolder;
}

// The two-argument form always looks the link up in the "URLs" section.
void TNotepad::OpenWebLink(const QString &nameOrAddress, bool lookUp) {
  OpenWebLink(nameOrAddress, lookUp, QStringLiteral("URLs"));
}

bool TNotepad::closeAfterReadingRequested() const {
  return m_switches.CloseAfterReading;
}

// Passes an empty reason.
void TNotepad::FinishCloseAfterReading(bool spoken) {
  FinishCloseAfterReading(spoken, QString());
}

int TNotepad::typeAndReadMode() const {
  return m_options.typeAndReadMode;
}

} // namespace orlavo
