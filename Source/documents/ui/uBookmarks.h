#pragma once

#include "documents/Bookmarks.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace orlavo {

class DocumentMessages;

// The named-bookmarks dialog: lists the open document's named bookmarks, jumps to one
// (the dialog stays open), deletes one or all. Works on the document's bookmarks
// directly; deleting does not mark the document modified.
class TfrmBookmarks : public QDialog {
  Q_OBJECT
public:
  TfrmBookmarks(DocumentBookmarks &bookmarks, DocumentMessages &messages, QString optionsFile,
                QWidget *parent = nullptr);

  // Moves the editor's caret (and scrolls it into view).
  std::function<void(int position)> jumpTo;
  // Speaks a spoken-help text by number; empty until reading exists.
  std::function<void(int number)> readHelp;

  QListWidget *BookmarksList = nullptr;
  QPushButton *Go_Button = nullptr;
  QPushButton *Delete_Button = nullptr;
  QPushButton *DeleteAll_Button = nullptr;
  QPushButton *Close_Button = nullptr;
  QPushButton *VoiceHelpBtn = nullptr;
  QLabel *Prompt_Label = nullptr;

  void FormShow();
  void Go_ButtonClick();
  void Delete_ButtonClick();
  void DeleteAll_ButtonClick();
  void VoiceHelpBtnClick();

protected:
  void showEvent(QShowEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  DocumentBookmarks &m_bookmarks;
  DocumentMessages &m_messages;
  QString m_optionsFile;
};

} // namespace orlavo
