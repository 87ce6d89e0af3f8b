// The main window for assistive technology: the commands that had only a toolbar button
// get a menu item and a key, and the busy status controls report to a screen reader at
// most twice a second while the program speaks.
#include "app/ui/uMain.h"

#include "speech/ui/ReadingCommands.h"
#include "widgets/AccessibleControls.h"
#include "widgets/AccessibleEventThrottle.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileInfo>

namespace orlavo {

void TNotepad::connectAccessibility() {
  // Esc stops only while something is read: a stray Esc in the editor changes nothing.
  QAction *stop = m_ui.StopReading_Action;
  connect(stop, &QAction::triggered, m_ui.StopReading_Button, &QAbstractButton::click);
  stop->setEnabled(m_readingCommands->IsReading());
  connect(&m_readingCommands->reading(), &ReadingController::readingStateChanged, stop, &QAction::setEnabled);
  accessible::runsButton(m_ui.Format_TextColor_Menu_Item, m_ui.Format_Text_Color_Button);

  // The caret stays where reading puts it (the next reading starts there); only its
  // reports, and those of the progress and the status texts, are held back.
  m_speechReports = new AccessibleEventThrottle(kSpeechReportIntervalMs, this);
  for (QObject *control : std::initializer_list<QObject *>{m_ui.TEXT, m_ui.ReadProgress, m_ui.Status_Action,
                                                           m_ui.Status_Cursor_Pos, m_ui.StatusBar_MainText})
    m_speechReports->watch(control);
  connect(&m_readingCommands->reading(), &ReadingController::readingStateChanged, m_speechReports,
          &AccessibleEventThrottle::setActive);
}

void TNotepad::nameEditorAfterDocument() {
  m_ui.TEXT->setAccessibleName(QFileInfo(m_session->DocFileName()).fileName());
}

} // namespace orlavo
