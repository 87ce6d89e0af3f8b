#pragma once

#include <QString>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSlider;
class QTextEdit;
class QToolButton;
class QWidget;

namespace orlavo {

class UpDown;

// The main window's controls that the reading commands drive: the editor, the speech
// and voice toolbars, the voices-list menu, the tip's reading button, the status and
// the reading progress. The window owns them; they outlive the reading commands.
struct ReadingWidgets {
  QTextEdit *TEXT = nullptr;
  QMenu *TextPopupMenu = nullptr;
  QAction *Read_Action = nullptr;
  QAction *Reading_Read_Menu_Item = nullptr;
  QAction *ReadBegin_Action = nullptr;
  QAction *ReadCliboard_Action = nullptr;
  QAction *MainMenu_TypeAndRead_Action = nullptr;
  QToolButton *StartReading_Button = nullptr;
  QToolButton *StopReading_Button = nullptr;
  QToolButton *ReadFromTheBeginning_Button = nullptr;
  QToolButton *ReadClipboard_Button = nullptr;
  QToolButton *TypeAndRead_Button = nullptr;
  QComboBox *EnginesComboBox = nullptr;
  QMenu *VoicesListMenu = nullptr;
  QMenu *VoicesListMenu_ShowInList_Menu_Item = nullptr;
  QMenu *VoicesListMenu_ListSorting_Menu_Item = nullptr;
  QAction *VoicesListMenu_RefreshList_Action = nullptr;
  QAction *VoicesListMenu_AllVoices_Action = nullptr;
  QAction *VoicesListMenu_SAPI5Only_Action = nullptr;
  QAction *VoicesListMenu_SAPI4Only_Action = nullptr;
  QAction *VoicesListMenu_Alphabet_Action = nullptr;
  QAction *VoicesListMenu_SAPI4First_Action = nullptr;
  QAction *VoicesListMenu_SAPI5First_Action = nullptr;
  QSlider *SpeedTrackbar = nullptr;
  QLineEdit *SpeedEdit = nullptr;
  UpDown *SpeedUpDown = nullptr;
  QSlider *PitchTrackbar = nullptr;
  QLineEdit *PitchEdit = nullptr;
  UpDown *PitchUpDown = nullptr;
  QPlainTextEdit *TipText = nullptr;
  QPushButton *ReadTip_Button = nullptr;
  QLabel *Status_Action = nullptr;
  QProgressBar *ReadProgress = nullptr;
};

// What the reading commands ask of the main window besides its controls.
class ReadingWindowApi {
public:
  virtual ~ReadingWindowApi() = default;
  // Parent of the dialogs the reading commands show.
  virtual QWidget *dialogParent() = 0;
  virtual QString programFolder() const = 0;
  // Message text n of the current language; empty when the language has none.
  virtual QString MessageText(int n) const = 0;
  // Text n of the current language file (English where it has none).
  virtual QString Lng(int n) const = 0;
  virtual void SetStatusText(const QString &text) = 0;
  // Opens an address, or with lookUp the address of a key of the URL table.
  virtual void OpenWebLink(const QString &nameOrAddress, bool lookUp) = 0;
  // The run was started to read and then end by itself ("/R /C").
  virtual bool closeAfterReadingRequested() const = 0;
  // The end of such a reading; spoken tells whether any word was heard.
  virtual void FinishCloseAfterReading(bool spoken) = 0;
  // Which finished units Type and Read speaks; the preferences may change it any time.
  virtual int typeAndReadMode() const = 0;
};

} // namespace orlavo
