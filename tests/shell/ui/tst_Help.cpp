/*
 * Drives the help window against the help file shipped in the runtime folder, each test opening
 * its own window with its own collection file in a temporary folder. The tests check that the help
 * module, and with it Qt Help, is loaded only when a topic is first shown, that topics and in-page
 * links land on the right page titles, and that the contents, index and full-text search find
 * pages. They also check that a missing help file or module is reported by its path. Qt Test runs
 * the slots in declaration order, which the first test relies on.
 */
#include "shell/ui/uHelp.h"

#include "AccessibilityCheck.h"
#include "TestEnvironment.h"
#include "shell/HelpTopics.h"

#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

using namespace orlavo;

namespace {

// Whether a library of this name is mapped into the test's process.
bool libraryLoaded(const char *name) {
  // Reads the process's memory map, so this check works only where /proc exists; a failed open
  // counts as not loaded.
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

} // namespace

class HelpTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  QString helpFile() const { return helpFilePath(QStringLiteral(ORLAVO_RUNTIME_DIR "/")); }
  QString collection(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

private Q_SLOTS:
  // Stops the whole run early, naming the path, if the shipped help file is absent.
  void initTestCase() { QVERIFY2(QFileInfo::exists(helpFile()), qPrintable(helpFile())); }

  // Qt Help comes with the help module when the window first opens; a module that cannot
  // be loaded is named in the window's error, and the next opening tries again.
  void theHelpModuleLoadsWhenTheWindowFirstOpens() {
    // Holds only because this slot runs first: once an earlier test had shown a topic, the library
    // would stay mapped for the rest of the process.
    QVERIFY(!libraryLoaded("libQt6Help"));
    THelpWindow help(helpFile(), collection("module.qhc"), nullptr);
    const QString missing = m_dir.filePath(QStringLiteral("nowhere/orlavo_help_engine.so"));
    // Points the window at a module path that does not exist; the variable is cleared right after
    // the call so the second attempt uses the normal module.
    qputenv("ORLAVO_HELP_MODULE", QFile::encodeName(missing));
    const Status s = help.ShowHelpTopic(QString::fromLatin1(kQuickStartTopic));
    qunsetenv("ORLAVO_HELP_MODULE");
    QVERIFY(!s.ok());
    QVERIFY2(s.errorMessage().contains(missing), qPrintable(s.errorMessage()));
    QVERIFY(!help.isVisible());
    // A failed load must not pull Qt Help in either.
    QVERIFY(!libraryLoaded("libQt6Help"));

    // The same window, asked again, now loads the module; the earlier failure is not kept.
    const Status again = help.ShowHelpTopic(QString::fromLatin1(kQuickStartTopic));
    QVERIFY2(again.ok(), qPrintable(again.ok() ? QString() : again.errorMessage()));
    QVERIFY(help.isVisible());
    QCOMPARE(help.Browser->documentTitle(), QStringLiteral("Reading text aloud"));
    QVERIFY(libraryLoaded("libQt6Help"));
  }

  // Each caller's topic opens its own page, whichever separator its path uses.
  void topicsOpenTheirPages() {
    THelpWindow help(helpFile(), collection("topics.qhc"), nullptr);
    const struct {
      const char *topic;
      const char *title;
    } rows[] = {{kHelpContentsTopic, "Overview"},
                {kQuickStartTopic, "Reading text aloud"},
                {kPreferencesTopic, "Preferences dialog"},
                {kRecordTopic, "Recording speech to file"},
                {"Source/Reference/Command line.html", "Command line"}};
    // One window serves every row, so each row also checks that showing a topic replaces the page
    // the previous row left.
    for (const auto &row : rows) {
      const Status s = help.ShowHelpTopic(QString::fromLatin1(row.topic));
      QVERIFY2(s.ok(), qPrintable(s.ok() ? QString() : s.errorMessage()));
      QVERIFY(help.isVisible());
      QCOMPARE(help.Browser->documentTitle(), QString::fromLatin1(row.title));
    }
    // A link inside a page leads to another page of the help.
    help.ShowHelpTopic(QString::fromLatin1(kHelpContentsTopic)).ok();
    // A relative, percent-encoded link is resolved against the page shown, leading into the Quick
    // start folder.
    Q_EMIT help.Browser->anchorClicked(QUrl(QStringLiteral("../Quick%20start/Type%20and%20Read.html")));
    QCOMPARE(help.Browser->documentTitle(), QStringLiteral("Type and Read"));
  }

  void contentsIndexAndSearchFindThePages() {
    THelpWindow help(helpFile(), collection("search.qhc"), nullptr);
    QVERIFY(help.ShowHelpTopic(QString()).ok());
    QVERIFY(QTest::qWaitForWindowExposed(&help));
    // The engine's controls, from the help module, laid out in the window's pages.
    auto *contents = help.findChild<QTreeView *>(QStringLiteral("ContentsTree"));
    auto *index = help.findChild<QListView *>(QStringLiteral("IndexList"));
    QVERIFY(contents && index);
    QVERIFY(help.ContentsPage->isAncestorOf(contents) && help.IndexPage->isAncestorOf(index));
    // The contents and index models fill in asynchronously, so they are polled rather than read
    // once.
    QTRY_VERIFY(contents->model()->rowCount() > 0);
    QTRY_VERIFY(index->model()->rowCount() > 0);
    QSignalSpy finished(&help, &THelpWindow::searchFinished);
    help.search(QStringLiteral("record"));
    // Indexing and searching can be slow, so the wait allows twenty seconds; the signal's first
    // argument is the number of hits.
    QTRY_VERIFY_WITH_TIMEOUT(finished.count() == 1, 20000);
    QVERIFY(finished.first().first().toInt() > 0);
    QStringList found;
    // Only the first fifty hits are fetched, and the expected page must be among them.
    for (const QUrl &url : help.engine()->searchResultUrls(0, 50))
      found << url.path();
    QVERIFY2(found.contains(QStringLiteral("/doc/Source/Quick start/Recording speech to file.html")),
             qPrintable(found.join(u',')));
    ORLAVO_VERIFY_ALL_NAMED(&help);
    // Run again with the second tab current, so the check also sees that page's controls while
    // shown.
    help.HelpTabs->setCurrentIndex(1);
    ORLAVO_VERIFY_ALL_NAMED(&help);
  }

  void aMissingHelpFileIsReportedByName() {
    const QString missing = m_dir.filePath(QStringLiteral("nowhere/Help.qch"));
    // Construction with a missing file succeeds; the error appears only when a topic is asked for.
    THelpWindow help(missing, collection("missing.qhc"), nullptr);
    const Status s = help.ShowHelpTopic(QString::fromLatin1(kQuickStartTopic));
    QVERIFY(!s.ok());
    QVERIFY2(s.errorMessage().contains(missing), qPrintable(s.errorMessage()));
    QVERIFY(!help.isVisible());
  }

  void textsFollowTheLanguage() {
    THelpWindow help(helpFile(), collection("texts.qhc"), nullptr);
    // The callback answers only one text id and returns an empty string for any other, and the
    // second tab keeps its own text.
    help.translate([](int n) { return n == 9601 ? QStringLiteral("Inhalt") : QString(); });
    QCOMPARE(help.HelpTabs->tabText(0), QStringLiteral("Inhalt"));
    QCOMPARE(help.HelpTabs->tabText(1), QStringLiteral("Index"));
  }
};

ORLAVO_WIDGET_TEST_MAIN(HelpTest)
#include "tst_Help.moc"
