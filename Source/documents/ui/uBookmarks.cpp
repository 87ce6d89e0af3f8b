/*
 * A modal dialog that lists the named bookmarks of a DocumentBookmarks and lets the user jump to
 * one, delete one or all, and hear spoken help. The list is refilled from NamedNames at every
 * show, so a list row is the index of the same named bookmark; Delete_ButtonClick removes the
 * entry from both together to keep that match. Jumping and help go through the jumpTo and readHelp
 * hooks, which may be empty. The options file records whether the spoken help has already been
 * given once.
 */
#include "documents/ui/uBookmarks.h"
#include "localisation/TextNumbers.h"

#include "base/IniFiles32.h"
#include "base/ProfileIni.h"
#include "documents/ui/DocumentMessages.h"
#include "widgets/AccessibleControls.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace orlavo {

namespace {
// The number passed to readHelp for this dialog's spoken help.
constexpr int kBookmarksHelpText = 5;
}

TfrmBookmarks::TfrmBookmarks(DocumentBookmarks &bookmarks, DocumentMessages &messages, QString optionsFile,
                             QWidget *parent)
    : QDialog(parent), m_bookmarks(bookmarks), m_messages(messages), m_optionsFile(std::move(optionsFile)) {
  setObjectName(QStringLiteral("frmBookmarks"));
  setWindowTitle(QStringLiteral("Bookmarks"));
  setModal(true);

  Prompt_Label = new QLabel(QStringLiteral("Please, select bookmark and click Go!"), this);
  Prompt_Label->setObjectName(QStringLiteral("Prompt_Label"));
  BookmarksList = new QListWidget(this);
  BookmarksList->setObjectName(QStringLiteral("BookmarksList"));
  // The filter lets Enter and Delete in the list act as Go and Delete (see eventFilter).
  BookmarksList->installEventFilter(this);
  auto button = [this](const char *name, const QString &caption) {
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // A focused button does not become the default, so Enter pressed in the list is left to the
    // filter alone.
    b->setAutoDefault(false);
    return b;
  };
  Go_Button = button("Go_Button", QStringLiteral("&Go!"));
  Delete_Button = button("Delete_Button", QStringLiteral("&Delete"));
  DeleteAll_Button = button("DeleteAll_Button", QStringLiteral("D&elete all"));
  Close_Button = button("Close_Button", QStringLiteral("&Close"));
  VoiceHelpBtn = button("VoiceHelpBtn", QStringLiteral("?"));
  VoiceHelpBtn->setFixedWidth(28);
  // The list is named by the prompt above it; the "?" button by its hint.
  accessible::nameAfterLabel(BookmarksList, Prompt_Label);
  VoiceHelpBtn->setToolTip(QStringLiteral("Click to hear voice help."));
  accessible::nameFromHint(VoiceHelpBtn);

  auto *buttons = new QVBoxLayout;
  buttons->addWidget(Go_Button);
  buttons->addWidget(Delete_Button);
  buttons->addWidget(DeleteAll_Button);
  buttons->addStretch(1);
  buttons->addWidget(Close_Button);
  auto *top = new QHBoxLayout;
  top->addWidget(Prompt_Label, 1);
  top->addWidget(VoiceHelpBtn);
  auto *middle = new QHBoxLayout;
  middle->addWidget(BookmarksList, 1);
  middle->addLayout(buttons);
  auto *root = new QVBoxLayout(this);
  root->addLayout(top);
  root->addLayout(middle);
  resize(360, 260);

  connect(Go_Button, &QPushButton::clicked, this, &TfrmBookmarks::Go_ButtonClick);
  // A double click on a row jumps like Go.
  connect(BookmarksList, &QListWidget::itemDoubleClicked, this, &TfrmBookmarks::Go_ButtonClick);
  connect(Delete_Button, &QPushButton::clicked, this, &TfrmBookmarks::Delete_ButtonClick);
  connect(DeleteAll_Button, &QPushButton::clicked, this, &TfrmBookmarks::DeleteAll_ButtonClick);
  // Close rejects, so the dialog ends without a jump.
  connect(Close_Button, &QPushButton::clicked, this, &QDialog::reject);
  connect(VoiceHelpBtn, &QPushButton::clicked, this, &TfrmBookmarks::VoiceHelpBtnClick);
}

void TfrmBookmarks::showEvent(QShowEvent *e) {
  QDialog::showEvent(e);
  // The prompt may have been translated since.
  accessible::nameAfterLabel(BookmarksList, Prompt_Label);
  FormShow();
}

void TfrmBookmarks::FormShow() {
  // The spoken-help flag is a convenience; the dialog works without it. An options
  // file that cannot be read gives no help, as it cannot record that it was given.
  TIniFile32 options(m_optionsFile);
  // With the key missing the default 1 applies, so the first show gives the help and then writes
  // 0, and later shows stay silent.
  if (options.loadStatus() &&
      options.ReadInteger(QStringLiteral("Voice_Help"), QStringLiteral("Bookmarks"), 1) == 1) {
    // click() emits clicked, so the help plays exactly as if the button were pressed.
    VoiceHelpBtn->click();
    // A failed write is only logged; the dialog carries on, and the help may be given again next
    // time.
    logIgnoredSettingsFailure(
        options.WriteInteger(QStringLiteral("Voice_Help"), QStringLiteral("Bookmarks"), 0));
  }
  // Cleared and refilled on each show, so deletions made elsewhere since the last show are
  // reflected.
  BookmarksList->clear();
  BookmarksList->addItems(m_bookmarks.NamedNames);
  // The first row is selected, so Go and Delete act at once without choosing.
  if (BookmarksList->count() > 0)
    BookmarksList->setCurrentRow(0);
}

void TfrmBookmarks::Go_ButtonClick() {
  // With no bookmarks, Go only closes the dialog.
  if (BookmarksList->count() == 0) {
    close();
    return;
  }
  const int row = BookmarksList->currentRow();
  // The row is checked against the bookmarks themselves before their positions are read.
  if (row < 0 || row >= m_bookmarks.namedCount())
    return;
  // Without a jumpTo hook Go does nothing; with one the dialog stays open after the jump.
  if (jumpTo)
    jumpTo(m_bookmarks.NamedPositions.at(row));
}

void TfrmBookmarks::Delete_ButtonClick() {
  const int row = BookmarksList->currentRow();
  // No selection (row -1), or a removal DocumentBookmarks refuses, leaves both the list and the
  // bookmarks as they were.
  if (row < 0 || !m_bookmarks.removeNamed(row))
    return;
  // takeItem only detaches the item from the list, so it is deleted here.
  delete BookmarksList->takeItem(row);
  // Deleting the last bookmark reports that none are left and closes the dialog.
  if (BookmarksList->count() == 0) {
    m_messages.MessageDialog(this, m_messages.message(kMsgNoBookmarks), message_icon::Information,
                             m_messages.message(kMsgInformationCaption), message_buttons::Ok);
    close();
  }
}

void TfrmBookmarks::DeleteAll_ButtonClick() {
  // Anything but Yes, closing the question included, deletes nothing.
  if (m_messages.MessageDialog(this, m_messages.message(kMsgAskDeleteAllBookmarks), message_icon::Question,
                               m_messages.message(kMsgBookmarksCaption),
                               message_buttons::YesNo) != message_result::Yes)
    return;
  // Each pass deletes row 0 through Delete_ButtonClick, so the bookmarks and the list shrink
  // together, and the last deletion brings the no-bookmarks message and closes the dialog.
  while (BookmarksList->count() > 0) {
    BookmarksList->setCurrentRow(0);
    Delete_ButtonClick();
  }
}

void TfrmBookmarks::VoiceHelpBtnClick() {
  if (readHelp)
    readHelp(kBookmarksHelpText);
}

bool TfrmBookmarks::eventFilter(QObject *watched, QEvent *e) {
  // Only key presses in the list are handled here; every other event goes on unchanged.
  if (watched == BookmarksList && e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(e)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Go_ButtonClick();
      // Returning true keeps the list from also acting on the key.
      return true;
    }
    if (key == Qt::Key_Delete) {
      Delete_ButtonClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}

} // namespace orlavo
