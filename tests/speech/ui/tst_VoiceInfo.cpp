/*
 * Tests the voice information dialog, TfrmVoiceInfo, against a fake window that supplies the
 * selected voice, one translated label and a version, and records the information and error
 * messages it is asked to show. Each showing reads the selected voice into a title and seven
 * read-only boxes; when no voice can be read, the last values stay. saveTo writes a sixteen-line
 * text file and reports success through showInformation, or a failed write through
 * ApplicationEventsException.
 */
#include "AccessibilityCheck.h"
#include "TestEnvironment.h"
#include "speech/ui/VoiceInfoWindowApi.h"
#include "speech/ui/uVoiceInfo.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace orlavo;

namespace {

class FakeWindow : public VoiceInfoWindowApi {
public:
  std::optional<VoiceInformation> selectedVoiceInformation() override { return voice; }
  // Only message 23 has a translation; every other label stays English, which is why the saved
  // file mixes "Sprecher:" with "Age:".
  QString MessageText(int n) const override { return n == 23 ? QStringLiteral("Sprecher:") : QString(); }
  QString programVersion() const override { return QStringLiteral("5.0.0.1"); }
  // Stores each message as "caption: text", so a test can check the caption and the wording
  // together.
  void showInformation(const QString &text, const QString &caption) override {
    shown << caption + ": " + text;
  }
  void ApplicationEventsException(const QString &message) override { errors << message; }

  std::optional<VoiceInformation> voice;
  QStringList shown, errors;
};

// Fills every field with a distinct value, so each box and each saved line can be matched to its
// field.
VoiceInformation slt() {
  VoiceInformation v;
  v.title = QStringLiteral("Sally");
  v.name = QStringLiteral("Flite slt");
  v.language = QStringLiteral("US English");
  v.style = QStringLiteral("Normal");
  v.gender = QStringLiteral("FEMALE");
  v.product = QStringLiteral("Flite");
  v.manufacturer = QStringLiteral("Carnegie Mellon University");
  v.age = QStringLiteral("30");
  v.modeId = QStringLiteral("{mode}");
  v.engineId = QStringLiteral("{engine}");
  return v;
}

} // namespace

class tst_VoiceInfo : public QObject {
  Q_OBJECT
private Q_SLOTS:
  void showsTheSelectedVoiceAndKeepsTheLastWhenNoneCanBeRead() {
    FakeWindow window;
    window.voice = slt();
    TfrmVoiceInfo d(window);
    d.show();
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    QCOMPARE(d.Title_Label->text(), QStringLiteral("Sally"));
    const QStringList boxes = {d.Edit1->text(), d.Edit2->text(), d.Edit3->text(), d.Edit4->text(),
                               d.Edit5->text(), d.Edit6->text(), d.Edit7->text()};
    QCOMPARE(boxes, (QStringList{"Flite slt", "US English", "Normal", "FEMALE", "Flite",
                                 "Carnegie Mellon University", "30"}));
    QVERIFY(d.Edit1->isReadOnly());
    ORLAVO_VERIFY_ALL_NAMED(&d);
    d.hide();
    // With no voice to read, the next showing keeps the values from the showing before.
    window.voice.reset();
    d.show();
    QCOMPARE(d.Edit1->text(), QStringLiteral("Flite slt"));
  }

  void savesSixteenLinesAndSaysSo() {
    FakeWindow window;
    window.voice = slt();
    TfrmVoiceInfo d(window);
    d.show();
    QTemporaryDir dir;
    const QString file = dir.filePath("voice.txt");
    // Writing into the temporary folder succeeds, and "Orlavo" is the caption of the message
    // reporting it.
    d.saveTo(file);
    QCOMPARE(window.shown, (QStringList{"Orlavo: Information about voice saved to file."}));
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Each line ends in "\r\n", so splitting on '\n' leaves the '\r' on every line and an empty
    // seventeenth part after the last one.
    const QList<QByteArray> lines = f.readAll().split('\n');
    QCOMPARE(lines.size(), 17); // 16 lines, each ended
    QCOMPARE(lines[3], QByteArray("Sprecher: Sally\r"));
    QCOMPARE(lines[8], QByteArray("Age: 30\r"));
    QCOMPARE(lines[11], QByteArray("ModeID: {mode}\r"));
    // A file that cannot be written is reported, and nothing claims it was saved.
    d.saveTo(dir.filePath("missing/voice.txt"));
    // A write into a folder that does not exist gives one error and no second "saved" message.
    QCOMPARE(window.errors.size(), 1);
    QCOMPARE(window.shown.size(), 1);
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_VoiceInfo)
#include "tst_VoiceInfo.moc"
