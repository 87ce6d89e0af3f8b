#include "app/ui/MainWindowUi.h"

#include <QHBoxLayout>
#include <QMainWindow>

namespace orlavo {

namespace {

template <typename T> T *named(T *object, const char *name) {
  object->setObjectName(QString::fromLatin1(name));
  return object;
}

} // namespace

#define ORLAVO_NAMED(type, member, ...) member = named(new type(__VA_ARGS__), #member)

void MainWindowUi::setupUi(QMainWindow *window) {
  ORLAVO_NAMED(QTextEdit, TEXT, window);
  TEXT->setAcceptRichText(true);
  window->setCentralWidget(TEXT);

  ORLAVO_NAMED(QStatusBar, ProgramStatusBar, window);
  window->setStatusBar(ProgramStatusBar);
  ORLAVO_NAMED(QLabel, StatusBar_MainText, ProgramStatusBar);
  ORLAVO_NAMED(QLabel, Status_Action, ProgramStatusBar);
  ORLAVO_NAMED(QWidget, Status_Reading_Progress, ProgramStatusBar);
  ORLAVO_NAMED(QLabel, Status_Cursor_Pos, ProgramStatusBar);
  ORLAVO_NAMED(QLabel, Image_Doc_Status, Status_Cursor_Pos);
  ORLAVO_NAMED(QProgressBar, ReadProgress, Status_Reading_Progress);
  auto *progressLayout = new QHBoxLayout(Status_Reading_Progress);
  progressLayout->setContentsMargins(0, 0, 0, 0);
  progressLayout->addWidget(ReadProgress);
  ReadProgress->setFormat(QStringLiteral("%p%"));
  Status_Cursor_Pos->setFixedWidth(59);
  Status_Reading_Progress->setFixedWidth(135);
  ProgramStatusBar->addWidget(StatusBar_MainText, 1);
  ProgramStatusBar->addPermanentWidget(Status_Action);
  ProgramStatusBar->addPermanentWidget(Status_Cursor_Pos);
  ProgramStatusBar->addPermanentWidget(Status_Reading_Progress);

  ORLAVO_NAMED(QMenu, File_Menu_Header, QStringLiteral("&File"), window);
  window->menuBar()->addMenu(File_Menu_Header);
  ORLAVO_NAMED(QAction, Exit_Action, QStringLiteral("E&xit"), window);
  Exit_Action->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
  File_Menu_Header->addAction(Exit_Action);
}

#undef ORLAVO_NAMED

} // namespace orlavo
