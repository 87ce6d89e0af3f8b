// The main window's side of the reading commands: the controls they drive, the
// services they ask for, and the lifecycle's calls into them.
#include "app/ui/uMain.h"

#include "speech/ui/ReadingCommands.h"

namespace orlavo {

ReadingWidgets TNotepad::readingWidgets() const {
  ReadingWidgets r;
  r.TEXT = TEXT;
  r.TextPopupMenu = TextPopupMenu;
  r.Read_Action = Read_Action;
  r.Reading_Read_Menu_Item = Reading_Read_Menu_Item;
  r.ReadBegin_Action = ReadBegin_Action;
  r.ReadCliboard_Action = ReadCliboard_Action;
  r.MainMenu_TypeAndRead_Action = MainMenu_TypeAndRead_Action;
  r.StartReading_Button = StartReading_Button;
  r.StopReading_Button = StopReading_Button;
  r.ReadFromTheBeginning_Button = ReadFromTheBeginning_Button;
  r.ReadClipboard_Button = ReadClipboard_Button;
  r.TypeAndRead_Button = TypeAndRead_Button;
  r.EnginesComboBox = EnginesComboBox;
  r.VoicesListMenu = VoicesListMenu;
  r.VoicesListMenu_ShowInList_Menu_Item = VoicesListMenu_ShowInList_Menu_Item;
  r.VoicesListMenu_ListSorting_Menu_Item = VoicesListMenu_ListSorting_Menu_Item;
  r.VoicesListMenu_RefreshList_Action = VoicesListMenu_RefreshList_Action;
  r.VoicesListMenu_AllVoices_Action = VoicesListMenu_AllVoices_Action;
  r.VoicesListMenu_SAPI5Only_Action = VoicesListMenu_SAPI5Only_Action;
  r.VoicesListMenu_SAPI4Only_Action = VoicesListMenu_SAPI4Only_Action;
  r.VoicesListMenu_Alphabet_Action = VoicesListMenu_Alphabet_Action;
  r.VoicesListMenu_SAPI4First_Action = VoicesListMenu_SAPI4First_Action;
  r.VoicesListMenu_SAPI5First_Action = VoicesListMenu_SAPI5First_Action;
  r.SpeedTrackbar = SpeedTrackbar;
  r.SpeedEdit = SpeedEdit;
  r.SpeedUpDown = SpeedUpDown;
  r.PitchTrackbar = PitchTrackbar;
  r.PitchEdit = PitchEdit;
  r.PitchUpDown = PitchUpDown;
  r.TipText = TipText;
  r.ReadTip_Button = ReadTip_Button;
  r.Status_Action = Status_Action;
  r.ReadProgress = ReadProgress;
  return r;
}

void TNotepad::connectReadingHooks() {
  ReadingCommands &reading = *m_readingCommands;
  MainWindowHooks &h = Hooks;
  h.isReading = [&reading] { return reading.IsReading(); };
  h.stopReading = [&reading] { reading.StopReading_ButtonClick(); };
  h.readFromBeginning = [&reading] { reading.ReadFromTheBeginning(); };
  h.releaseSpeech = [&reading] { reading.releaseSpeech(); };
  h.restoreVoice = [&reading](ProgramOptions &o) {
    reading.state().SAPI4SelConf = o.sapi4SelConf;
    reading.restoreVoice(SavedVoice{o.sapi, o.engine, o.speed, o.pitch});
  };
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

void TNotepad::disconnectReadingHooks() {
  MainWindowHooks &h = Hooks;
  h.isReading = {};
  h.stopReading = {};
  h.readFromBeginning = {};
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

void TNotepad::OpenWebLink(const QString &nameOrAddress, bool lookUp) {
  OpenWebLink(nameOrAddress, lookUp, QStringLiteral("URLs"));
}

bool TNotepad::closeAfterReadingRequested() const {
  return CloseAfterReading;
}

void TNotepad::FinishCloseAfterReading(bool spoken) {
  FinishCloseAfterReading(spoken, QString());
}

int TNotepad::typeAndReadMode() const {
  return Options.typeAndReadMode;
}

} // namespace orlavo
