#pragma once

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QToolBar>

class QMainWindow;

namespace orlavo {

// Every control of the main window, named as the program's vocabulary names it (each
// member's objectName is its member name). Built once by setupUi; the window's
// behaviour lives in TNotepad and the logic classes it calls.
class MainWindowUi {
public:
  // The editor.
  QTextEdit *TEXT = nullptr;

  // Status bar and its panels, left to right.
  QStatusBar *ProgramStatusBar = nullptr;
  QLabel *StatusBar_MainText = nullptr;
  QLabel *Status_Action = nullptr;
  QLabel *Status_Cursor_Pos = nullptr;
  QLabel *Image_Doc_Status = nullptr;
  QProgressBar *ReadProgress = nullptr;
  QWidget *Status_Reading_Progress = nullptr;

  QAction *Exit_Action = nullptr;
  QMenu *File_Menu_Header = nullptr;

  void setupUi(QMainWindow *window);
};

} // namespace orlavo
