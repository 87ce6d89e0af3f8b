// The named-bookmarks dialog: list, jump, delete, delete all, the spoken-help flag.
#include "TestEnvironment.h"

#include "base/IniFiles32.h"
#include "documents/ui/DocumentMessages.h"
#include "documents/ui/uBookmarks.h"

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace orlavo;

namespace {

class CountingMessages : public DocumentMessages {
public:
  QStringList texts;
  int answer = message_result::Yes;
  int MessageDialog(QWidget *, const QString &text, int, const QString &, int buttons) override {
    texts << text;
    return buttons == message_buttons::Ok ? message_result::Ok : answer;
  }
};

} // namespace

class tst_Bookmarks : public QObject {
  Q_OBJECT
private:
  QTemporaryDir m_dir;
  QString options() const { return m_dir.filePath(QStringLiteral("options.ini")); }

private Q_SLOTS:
  void listJumpAndDelete() {
    DocumentBookmarks bk;
    for (int i = 0; i < 12; ++i)
      bk.insertNamed(i == 5 ? QStringLiteral("same") : QStringLiteral("b%1").arg(i), i * 10);
    bk.insertNamed(QStringLiteral("same"), 999);
    CountingMessages messages;
    TfrmBookmarks dialog(bk, messages, options());
    QList<int> jumps;
    dialog.jumpTo = [&](int p) { jumps << p; };
    int helpSpoken = 0;
    dialog.readHelp = [&](int n) {
      QCOMPARE(n, 5);
      ++helpSpoken;
    };
    dialog.show();
    QCOMPARE(dialog.BookmarksList->count(), 13); // all of them, not just the menu's ten
    QCOMPARE(dialog.BookmarksList->currentRow(), 0);
    // The spoken help runs on the first showing only.
    QCOMPARE(helpSpoken, 1);
    QCOMPARE(TIniFile32(options()).ReadInteger(QStringLiteral("Voice_Help"), QStringLiteral("Bookmarks"), 1),
             0);

    // Two bookmarks of the same name jump to their own places.
    dialog.BookmarksList->setCurrentRow(5);
    dialog.Go_Button->click();
    dialog.BookmarksList->setCurrentRow(12);
    QTest::keyClick(dialog.BookmarksList, Qt::Key_Return);
    QCOMPARE(jumps, (QList<int>{50, 999}));
    QVERIFY(dialog.isVisible()); // Go keeps the dialog open

    dialog.BookmarksList->setCurrentRow(0);
    QTest::keyClick(dialog.BookmarksList, Qt::Key_Delete);
    QCOMPARE(bk.namedCount(), 12);
    QCOMPARE(bk.NamedNames.first(), QStringLiteral("b1"));
    QCOMPARE(bk.NamedPositions.first(), 10);
    QCOMPARE(dialog.BookmarksList->item(0)->text(), QStringLiteral("b1"));

    // Delete all: asked once, every entry goes, the last deletion tells and closes.
    messages.answer = message_result::No;
    dialog.DeleteAll_Button->click();
    QCOMPARE(bk.namedCount(), 12);
    messages.answer = message_result::Yes;
    dialog.DeleteAll_Button->click();
    QCOMPARE(bk.namedCount(), 0);
    QCOMPARE(messages.texts.last(), messages.message(16));
    QVERIFY(!dialog.isVisible());

    dialog.show();
    QCOMPARE(helpSpoken, 1);
    QCOMPARE(dialog.BookmarksList->count(), 0);
    dialog.Go_Button->click(); // an empty list closes the dialog
    QVERIFY(!dialog.isVisible());
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_Bookmarks)
#include "tst_Bookmarks.moc"
