/*
 * Drives the converter-plugin download dialog against a fake window, with no network and no user.
 * The fake records every message, icon, opened link and install notice, and answers most text
 * numbers with "text N", so a test can check which message was shown by its number alone. bundle()
 * lays out three files and a SHA256SUMS manifest on disk and returns an address, so the dialog
 * downloads from a local folder. The tests cover declining, a good download with its progress
 * lines, and a refused checksum.
 */
#include "support/ui/uPlugin.h"

#include "AccessibilityCheck.h"
#include "TestEnvironment.h"
#include "base/MessageDialogApi.h"
#include "documents/ConversionJob.h"
#include "support/ConverterPlugin.h"
#include "support/ui/PluginWindowApi.h"
#include "support/ui/uAbout.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace orlavo;

namespace {

// QVERIFY here only returns from this helper on failure, so the calling test records the failure
// but keeps running.
void writeFile(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class FakeWindow : public PluginWindowApi {
public:
  // Only 2607 and 2608 give real printf-style patterns, so the progress line can be checked as
  // finished text; every other number comes back as "text N".
  QString Lng(int n) const override {
    switch (n) {
    case 2607:
      return QStringLiteral("File %d of %d: %s of %s (%d%%)");
    case 2608:
      return QStringLiteral("%d KB");
    default:
      return QStringLiteral("text %1").arg(n);
    }
  }
  // Always answers Ok, so nothing waits on a user's click.
  int tell(const QString &text, int iconKind) override {
    told << text;
    icons << iconKind;
    return message_result::Ok;
  }
  void OpenWebLink(const QString &key, bool) override { opened << key; }
  QUrl pluginAddress() const override { return address; }
  QString dataFolder() const override { return data; }
  void converterInstalled() override { ++installedCalls; }

  QStringList told;
  QList<int> icons;
  QStringList opened;
  QUrl address;
  QString data;
  int installedCalls = 0;
};

} // namespace

class PluginTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

  // A bundle of three small files; wrongHash spoils the manifest's line of the second.
  QUrl bundle(const QString &name, bool wrongHash) {
    // The files go under a Plugin subfolder of name, while the address handed out is built from
    // name alone by defaultPluginAddress.
    const QString folder = m_dir.filePath(name + QStringLiteral("/Plugin/"));
    QDir().mkpath(folder);
    QByteArray manifest;
    int i = 0;
    for (const QString &file : converterFiles()) {
      // File i is 4096 * (i + 1) bytes of one letter: 4, 8 and 12 KB, so the last file's progress
      // reads "12 KB of 12 KB".
      const QByteArray bytes(4096 * (i + 1), char('a' + i));
      writeFile(folder + file, bytes);
      QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
      // Flipping the first hex digit always changes it, so that manifest line can never match.
      if (wrongHash && i == 1)
        hash[0] = hash[0] == '0' ? '1' : '0';
      // Each manifest line is the hex hash, two spaces and the file name.
      manifest += hash + "  " + file.toUtf8() + '\n';
      ++i;
    }
    writeFile(folder + QStringLiteral("SHA256SUMS"), manifest);
    return defaultPluginAddress(m_dir.filePath(name));
  }

private Q_SLOTS:
  void theChoiceComesFirstAndDeclineInstallsNothing() {
    FakeWindow w;
    w.data = m_dir.filePath(QStringLiteral("declined/"));
    TfrmPlugin dialog(w);
    dialog.FormShow();
    dialog.show();
    // Neither choice is made at first, and Next stays disabled until one is.
    QVERIFY(!dialog.RadioButton1->isChecked() && !dialog.RadioButton2->isChecked());
    QVERIFY(!dialog.btnNext->isEnabled());
    QVERIFY(!dialog.pbDownload->isVisible() && !dialog.Label2->isVisible() && !dialog.Label3->isVisible());
    ORLAVO_VERIFY_ALL_NAMED(&dialog);
    // Clicks near the left edge, on the button's indicator, rather than at its centre.
    QTest::mouseClick(dialog.RadioButton2, Qt::LeftButton, {}, QPoint(6, dialog.RadioButton2->height() / 2));
    QVERIFY(dialog.btnNext->isEnabled());
    QTest::mouseClick(dialog.Label4, Qt::LeftButton);
    QCOMPARE(w.opened, QStringList{QStringLiteral("DocHtmlPdfPluginAuthor")});
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(w.installedCalls, 0);
    // Declining must not even create the data folder.
    QVERIFY(!QFileInfo::exists(w.data));
    // Shown again, the choice starts anew.
    dialog.FormShow();
    QVERIFY(!dialog.RadioButton2->isChecked() && !dialog.btnNext->isEnabled());
  }

  void downloadShowsProgressThenInstallsAndOpensTheWaitingDocument() {
    FakeWindow w;
    w.address = bundle(QStringLiteral("good"), false);
    w.data = m_dir.filePath(QStringLiteral("good-data/"));
    TfrmPlugin dialog(w);
    dialog.settleMs = 100; // long enough for the last progress line to be seen
    dialog.FormShow();
    dialog.show();
    QStringList progressTexts;
    QTimer sampler;
    // With a zero interval the sampler runs on every turn of the event loop, keeping each distinct
    // text Label3 shows.
    connect(&sampler, &QTimer::timeout, this, [&] {
      if (dialog.Label3->isVisible() && !progressTexts.contains(dialog.Label3->text()))
        progressTexts << dialog.Label3->text();
    });
    sampler.start(0);
    QTest::mouseClick(dialog.RadioButton1, Qt::LeftButton, {}, QPoint(6, dialog.RadioButton1->height() / 2));
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    QVERIFY(!dialog.btnNext->isVisible() && !dialog.Label4->isVisible());
    QVERIFY(dialog.pbDownload->isVisible() && dialog.Label2->isVisible());
    QCOMPARE(dialog.Label2->text(), QStringLiteral("text 2606"));
    ORLAVO_VERIFY_ALL_NAMED(&dialog);
    // The whole download and install may take up to 20 s.
    QTRY_COMPARE_WITH_TIMEOUT(w.installedCalls, 1, 20000);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(w.told, QStringList{QStringLiteral("text 2611")});
    QCOMPARE(w.icons, QList<int>{message_icon::Information});
    QCOMPARE(dialog.pbDownload->value(), 100);
    QCOMPARE(dialog.Label2->text(), QStringLiteral("text 2610"));
    QVERIFY(IsConverterInstalled(w.data));
    // 12288 bytes of the third file give "12 KB of 12 KB (100%)" through patterns 2607 and 2608.
    QVERIFY2(progressTexts.contains(QStringLiteral("File 3 of 3: 12 KB of 12 KB (100%)")),
             qPrintable(progressTexts.join(u'|')));
  }

  void aWrongChecksumIsRefusedWithAMessage() {
    FakeWindow w;
    w.address = bundle(QStringLiteral("bad"), true);
    w.data = m_dir.filePath(QStringLiteral("bad-data/"));
    TfrmPlugin dialog(w);
    dialog.FormShow();
    dialog.show();
    QTest::mouseClick(dialog.RadioButton1, Qt::LeftButton, {}, QPoint(6, dialog.RadioButton1->height() / 2));
    QTest::mouseClick(dialog.btnNext, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!w.told.isEmpty(), 20000);
    QVERIFY(w.told.first().startsWith(QStringLiteral("text 2612")));
    // The message must name libconvf.so, the file whose check failed.
    QVERIFY(w.told.first().contains(QStringLiteral("libconvf.so")));
    QCOMPARE(w.icons, QList<int>{message_icon::Error});
    QTRY_VERIFY(!dialog.isVisible());
    QCOMPARE(w.installedCalls, 0);
    QVERIFY(!IsConverterInstalled(w.data));
    // A refused download leaves the data folder empty, with no hidden or partial files.
    QCOMPARE(QDir(w.data).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  }
};

ORLAVO_WIDGET_TEST_MAIN(PluginTest)
#include "tst_Plugin.moc"
