// The document commands on the real main window: open, type, save as, re-open;
// failures that must not lose anything; document memory, recent list, search.
#include "PdfFixtures.h"
#include "TestEnvironment.h"

#include "app/ui/uMain.h"
#include "base/ProfileIni.h"
#include "documents/ConversionJob.h"
#include "documents/DocumentTypes.h"
#include "documents/RtfDocument.h"
#include "documents/ui/BookmarkCommands.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/EditCommands.h"
#include "documents/ui/FileCommands.h"
#include "documents/ui/FindReplaceDialog.h"
#include "documents/ui/LinkHighlighter.h"
#include "documents/ui/uFileOpening.h"
#include "localisation/TextNumbers.h"
#include "support/ui/uPlugin.h"

#include <QRadioButton>
#include <QToolButton>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include <sys/resource.h>

#include <csignal>
#include <memory>
#include <zlib.h>

using namespace orlavo;

namespace {

// Records every message and answers from a script (Yes for questions unless told).
class ScriptedMessages : public DocumentMessages {
public:
  struct Shown {
    QString text;
    int icon;
  };
  QList<Shown> shown;
  QList<int> answers;
  QMap<int, QString> texts; // language texts that replace the built-in ones
  QString Lng(int n) const override { return texts.contains(n) ? texts.value(n) : DocumentMessages::Lng(n); }
  int MessageDialog(QWidget *, const QString &text, int icon, const QString &, int buttons) override {
    shown.append({text, icon});
    if (!answers.isEmpty())
      return answers.takeFirst();
    return buttons == message_buttons::Ok ? message_result::Ok : message_result::Yes;
  }
  bool showedText(const QString &t) const {
    for (const Shown &s : shown)
      if (s.text == t)
        return true;
    return false;
  }
};

QByteArray readFile(const QString &name) {
  QFile f(name);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  return f.readAll();
}

void writeFile(const QString &name, const QByteArray &bytes) {
  QFile f(name);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

// Closes whatever modal window appears (the general error handler's box) until stopped.
class ModalCloser {
public:
  ModalCloser() {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      if (QWidget *modal = QApplication::activeModalWidget()) {
        ++closed;
        modal->close();
      }
    });
    m_timer.start(20);
  }
  int closed = 0;

private:
  QTimer m_timer;
};

// Answers the modal windows that appear, in order: the object name of the button to
// click, or an empty name for the close box. Windows beyond the list are closed.
// Records what each window said.
class ModalAnswers {
public:
  explicit ModalAnswers(QStringList answers) : m_answers(std::move(answers)) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
      QWidget *modal = QApplication::activeModalWidget();
      if (!modal || modal == m_last)
        return;
      m_last = modal;
      const auto *box = qobject_cast<QMessageBox *>(modal);
      texts.append(box ? box->text() : modal->windowTitle());
      const QString answer = m_answers.isEmpty() ? QString() : m_answers.takeFirst();
      auto *button = answer.isEmpty() ? nullptr : modal->findChild<QAbstractButton *>(answer);
      QVERIFY2(answer.isEmpty() || button, qPrintable(answer));
      // Queued: the window goes on with its own work before it is answered.
      QMetaObject::invokeMethod(
          modal,
          [modal, button] {
            if (button)
              button->click();
            else
              modal->close();
          },
          Qt::QueuedConnection);
    });
    m_timer.start(10);
  }
  QStringList texts;

private:
  QStringList m_answers;
  QPointer<QWidget> m_last;
  QTimer m_timer;
};

// Chooses the filter entry (1-based) of the real file dialog that appears next, types
// the file name and presses Enter, as a user would.
void useNextFileDialog(int entry, const QString &fileName, QStringList *shownFilters = nullptr) {
  auto *poll = new QTimer(qApp);
  QObject::connect(poll, &QTimer::timeout, poll, [=] {
    auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    if (!dialog)
      return;
    poll->deleteLater();
    poll->stop();
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(types && name);
    if (shownFilters)
      for (int i = 0; i < types->count(); ++i)
        shownFilters->append(types->itemText(i));
    types->setCurrentIndex(entry - 1);
    Q_EMIT types->activated(entry - 1);
    name->setText(fileName);
    QTest::keyClick(name, Qt::Key_Return);
  });
  poll->start(10);
}

// The data folder without the converter and a private completion-counter folder for one
// test; the converter files go again when the test ends, also when it fails half-way.
class ConverterPlace {
public:
  explicit ConverterPlace(const QString &converterProgram) : data(QFileInfo(converterProgram).path() + u'/') {
    qputenv("ORLAVO_ATOM_FOLDER", m_atoms.path().toLocal8Bit());
    removeFiles();
  }
  ~ConverterPlace() {
    removeFiles();
    qunsetenv("ORLAVO_ATOM_FOLDER");
  }
  ConverterPlace(const ConverterPlace &) = delete;
  ConverterPlace &operator=(const ConverterPlace &) = delete;
  const QString data;

private:
  void removeFiles() const {
    for (const QString &file : converterFiles())
      QFile::remove(data + file);
  }
  QTemporaryDir m_atoms;
};

} // namespace

class tst_DocumentCommands : public QObject {
  Q_OBJECT

private:
  QTemporaryDir m_dir;
  std::unique_ptr<TNotepad> w;
  ScriptedMessages m_messages;
  DocumentCommands *docs = nullptr;
  QString m_nextOpen;
  int m_nextOpenFilter = 1;
  QString m_nextSave;
  int m_nextSaveFilter = 2;
  QString m_offeredSaveName;
  int m_offeredSaveFilter = 0;
  std::function<bool(QString &, int &)> m_realAskOpen;
  std::function<bool(QString &, int &)> m_realAskSave;

  QString path(const QString &name) const { return m_dir.filePath(name); }

  void openThroughDialog(const QString &file, int filter = 1) {
    m_nextOpen = file;
    m_nextOpenFilter = filter;
    w->ui().File_Open_Action->trigger();
  }
  void saveAsThroughDialog(const QString &file, int filter = 2) {
    m_nextSave = file;
    m_nextSaveFilter = filter;
    w->ui().File_SaveAs_Action->trigger();
  }
  QString editorText() const { return w->ui().TEXT->toPlainText(); }
  void typeAtEnd(const QString &text) {
    w->ui().TEXT->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->ui().TEXT, text);
  }

private Q_SLOTS:
  void init() {
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/Fenwold/Orlavo/bookmarks.ini"));
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/Fenwold/Orlavo/recent.ini"));
    w = std::make_unique<TNotepad>(QStringList{});
    QVERIFY(w->FormCreate());
    docs = &w->documents();
    QVERIFY(docs);
    m_messages.shown.clear();
    m_messages.answers.clear();
    docs->setMessages(&m_messages);
    m_realAskOpen = docs->files().askOpenFileName;
    m_realAskSave = docs->files().askSaveFileName;
    docs->files().askOpenFileName = [this](QString &f, int &i) {
      if (m_nextOpen.isEmpty())
        return false;
      f = m_nextOpen;
      i = m_nextOpenFilter;
      m_nextOpen.clear();
      return true;
    };
    docs->files().askSaveFileName = [this](QString &f, int &i) {
      m_offeredSaveFilter = i;
      m_offeredSaveName = f;
      if (m_nextSave.isEmpty())
        return false;
      f = m_nextSave;
      i = m_nextSaveFilter;
      m_nextSave.clear();
      return true;
    };
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.get()));
  }
  void cleanup() {
    docs = nullptr;
    w.reset();
  }

  // With the converter in the data folder, an HTML document opens as its text, read
  // only; a document the converter cannot read gives a message and the editor keeps
  // the document it had.
  void convertedDocumentsOpenThroughTheConverter() {
    const ConverterPlace place(docs->files().converterProgram());
    for (const QString &file : converterFiles())
      QVERIFY(QFile::copy(QStringLiteral(ORLAVO_RUNTIME_DIR "/Plugin/") + file, place.data + file));
    writeFile(path("page (1).html"), "<html><body><p>First</p><p>Gr\xC3\xBC\xC3\x9F"
                                     "e</p></body></html>");
    openThroughDialog(path("page (1).html"));
    // The "Opening file..." window shows while the converter works and the text style
    // buttons are away; both go back with the converter's end.
    QVERIFY(docs->files().fileOpeningWindow() && docs->files().fileOpeningWindow()->isVisible());
    const QToolButton *bold = w->ui().Format_Bold_Style_Button;
    // Also after the toolbars have been laid out again.
    w->resize(w->width() - 40, w->height());
    QCoreApplication::processEvents();
    QVERIFY(!bold->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(editorText(), QStringLiteral("First\nGrüße\n"), 20000);
    QVERIFY(!docs->files().fileOpeningWindow()->isVisible());
    // The toolbar shows the button again at its next layout.
    QTRY_VERIFY(bold->isVisible());
    QCOMPARE(w->session().DocFileName(), path("page (1).html"));
    QVERIFY(w->session().DocConverted());
    QVERIFY(!w->ui().File_Save_Action->isEnabled());

    writeFile(path("broken.pdf"), "%PDF-1.4 not really");
    m_messages.shown.clear();
    openThroughDialog(path("broken.pdf"));
    QTRY_VERIFY_WITH_TIMEOUT(m_messages.showedText(m_messages.Lng(kLngCannotOpenDocument) +
                                                   QStringLiteral("\n\n") +
                                                   m_messages.Lng(kLngConvertDamaged)),
                             20000);
    QCOMPARE(editorText(), QStringLiteral("First\nGrüße\n"));
    QCOMPARE(w->session().DocFileName(), path("page (1).html"));
  }

  // A converted text the user changes is not lost: Save asks for a new text file
  // beside the document (never over it), the saved text becomes a document of its
  // own, and until then New, Open and closing ask about the changes.
  void changesToAConvertedTextAreNeverLost() {
    const ConverterPlace place(docs->files().converterProgram());
    for (const QString &file : converterFiles())
      QVERIFY(QFile::copy(QStringLiteral(ORLAVO_RUNTIME_DIR "/Plugin/") + file, place.data + file));
    const QByteArray source = "<html><body><p>Report</p></body></html>";
    writeFile(path("report.html"), source);
    openThroughDialog(path("report.html"));
    QTRY_COMPARE_WITH_TIMEOUT(editorText(), QStringLiteral("Report\n"), 20000);
    QVERIFY(!w->ui().File_SaveAs_Action->isEnabled());

    typeAtEnd(QStringLiteral("my notes"));
    QVERIFY(w->ui().File_Save_Action->isEnabled() && w->ui().File_SaveAs_Action->isEnabled());
    // Not over the document it came from, even as HTML source.
    m_nextSave = path("report.html");
    m_nextSaveFilter = doctypes::kSaveFilterHtmlSource;
    QVERIFY(!docs->files().File_Save_ActionExecute());
    QCOMPARE(m_offeredSaveName, path("report.txt"));
    QCOMPARE(m_offeredSaveFilter, doctypes::kSaveFilterText);
    QVERIFY(m_messages.showedText(m_messages.Lng(kLngCannotSaveType)));
    QCOMPARE(readFile(path("report.html")), source);
    QVERIFY(w->session().DocConverted() && w->session().DocModified());

    m_nextSave = path("report.txt");
    m_nextSaveFilter = doctypes::kSaveFilterText;
    QVERIFY(docs->files().File_Save_ActionExecute());
    QCOMPARE(QString::fromUtf8(readFile(path("report.txt"))), QStringLiteral("Report\nmy notes"));
    QCOMPARE(w->session().DocFileName(), path("report.txt"));
    QVERIFY(!w->session().DocConverted() && !w->session().DocModified());
    QVERIFY(!w->windowTitle().contains(w->Lng(kLngConvertedReadOnly)));
    QCOMPARE(readFile(path("report.html")), source);

    // Changed again after a new conversion: New asks, and Yes saves before it clears.
    openThroughDialog(path("report.html"));
    QTRY_VERIFY_WITH_TIMEOUT(w->session().DocConverted() && editorText() == QStringLiteral("Report\n"),
                             20000);
    typeAtEnd(QStringLiteral("more"));
    m_messages.answers = {message_result::Yes};
    m_nextSave = path("report 2.txt");
    w->ui().File_New_Action->trigger();
    QCOMPARE(QString::fromUtf8(readFile(path("report 2.txt"))), QStringLiteral("Report\nmore"));
    QCOMPARE(w->session().DocFileName(), m_messages.message(kMsgUntitled));
  }

  // Copies the converter bundle beside the program into the data folder; a converter
  // program given replaces the real one there.
  bool installConverter(const QString &data, const QByteArray &converterScript = {}) {
    for (const QString &file : converterFiles())
      if (!QFile::copy(QStringLiteral(ORLAVO_RUNTIME_DIR "/Plugin/") + file, data + file))
        return false;
    if (converterScript.isEmpty())
      return true;
    QFile script(data + QString::fromLatin1(kConverterProgram));
    if (!script.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        script.write("#!/bin/sh\n" + converterScript) < 0)
      return false;
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  // What is in the Temp folder: the converter's text of each document opened may stay
  // until the window closes, nothing else.
  QStringList tempFolderEntries() const {
    return QDir(w->folders().tempFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  // Documents the converter cannot read, and converters that break: a message that says
  // why, the editor keeps the document it had with its name, and nothing is left in the
  // Temp folder.
  void unreadableDocumentsKeepTheDocument_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("converter"); // empty: the real one
    QTest::addColumn<bool>("deleteAtOnce");    // the file goes away as the conversion starts
    QTest::addColumn<int>("reason");           // the text under the message; 0: the converter's words
    QTest::newRow("encrypted PDF") << QStringLiteral("secret.pdf") << QByteArray() << false
                                   << int(kLngConvertPassword);
    QTest::newRow("scanned PDF") << QStringLiteral("scanned.pdf") << QByteArray() << false
                                 << int(kLngConvertNoText);
    QTest::newRow("damaged PDF") << QStringLiteral("damaged.pdf") << QByteArray() << false
                                 << int(kLngConvertDamaged);
    QTest::newRow("Word file that is none")
        << QStringLiteral("notes.doc") << QByteArray() << false << int(kLngConvertDamaged);
    QTest::newRow("type the converter refuses")
        << QStringLiteral("other.pdf")
        << QByteArray("printf 'unsupported\\nNot this one.' > \"$4.reason.txt\"; exit 1\n") << false
        << int(kLngConvertUnsupported);
    QTest::newRow("deleted during conversion") << QStringLiteral("gone.pdf") << QByteArray() << true << 0;
    QTest::newRow("converter crashes")
        << QStringLiteral("crash.pdf") << QByteArray("kill -SEGV $$\n") << false << int(kLngConvertStopped);
    QTest::newRow("converter killed while writing")
        << QStringLiteral("half.pdf")
        << QByteArray("mkdir \"$4.work\"; printf half > \"$4.part.txt\"; kill -KILL $$\n") << false
        << int(kLngConvertStopped);
  }
  void unreadableDocumentsKeepTheDocument() {
    QFETCH(QString, name);
    QFETCH(QByteArray, converter);
    QFETCH(bool, deleteAtOnce);
    QFETCH(int, reason);
    const ConverterPlace place(docs->files().converterProgram());
    QVERIFY(installConverter(place.data, converter));
    const QStringList tempBefore = tempFolderEntries();
    writeFile(path("previous.txt"), "The document I had\n");
    openThroughDialog(path("previous.txt"));
    QCOMPARE(editorText(), QStringLiteral("The document I had\n"));

    const QByteArray pdf = test::textPdf({QStringLiteral("Nobody may read this")});
    if (name == u"secret.pdf") {
      if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty())
        QSKIP("qpdf is not installed");
      writeFile(path("plain.pdf"), pdf);
      QCOMPARE(
          QProcess::execute(QStringLiteral("qpdf"),
                            {QStringLiteral("--encrypt"), QStringLiteral("pw"), QStringLiteral("pw"),
                             QStringLiteral("256"), QStringLiteral("--"), path("plain.pdf"), path(name)}),
          0);
    } else if (name == u"scanned.pdf") {
      writeFile(path(name), test::textPdf({QString()}));
    } else if (name == u"damaged.pdf") {
      writeFile(path(name), "%PDF-1.4 and then nothing of a PDF");
    } else if (name == u"notes.doc") {
      writeFile(path(name), "Only a few plain words.");
    } else {
      writeFile(path(name), pdf);
    }
    m_messages.shown.clear();
    openThroughDialog(path(name));
    if (deleteAtOnce)
      QVERIFY(QFile::remove(path(name)));
    const QString cannot = m_messages.Lng(kLngCannotOpenDocument) + QStringLiteral("\n\n");
    QTRY_VERIFY_WITH_TIMEOUT(!m_messages.shown.isEmpty(), 20000);
    QCOMPARE(m_messages.shown.size(), 1);
    if (reason != 0) {
      QVERIFY(!m_messages.Lng(reason).isEmpty());
      QCOMPARE(m_messages.shown.first().text, cannot + m_messages.Lng(reason));
    } else {
      // No kind to name: the converter's own words, which name the file.
      QVERIFY2(m_messages.shown.first().text.startsWith(cannot), qPrintable(m_messages.shown.first().text));
      QVERIFY2(m_messages.shown.first().text.contains(name), qPrintable(m_messages.shown.first().text));
    }
    QCOMPARE(editorText(), QStringLiteral("The document I had\n"));
    QCOMPARE(w->session().DocFileName(), path("previous.txt"));
    QVERIFY(!w->session().DocConverted());
    QVERIFY(w->ui().File_Save_Action->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(tempFolderEntries(), tempBefore, 5000);
  }

  // Large documents open whole, in order; only their text stays in the Temp folder.
  void largeDocumentsOpenWhole_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("PDF of 500 pages") << QStringLiteral("long.pdf");
    QTest::newRow("HTML of 20 MB") << QStringLiteral("big.html");
  }
  void largeDocumentsOpenWhole() {
    QFETCH(QString, name);
    const ConverterPlace place(docs->files().converterProgram());
    QVERIFY(installConverter(place.data));
    const QString target = QFileInfo(name).completeBaseName() + QStringLiteral(".txt");
    QFile::remove(w->folders().tempFolder + target);
    QStringList tempAfter = tempFolderEntries() << target;
    tempAfter.sort();
    QString first;
    QString last;
    int lines = 0;
    if (name.endsWith(u".pdf")) {
      QStringList pages;
      for (int i = 1; i <= 500; ++i)
        pages.append(QStringLiteral("Page %1 of the long report").arg(i));
      writeFile(path(name), test::textPdf(pages));
      first = pages.first();
      last = pages.last();
      lines = 500;
    } else {
      const QByteArray paragraph =
          "<p>Paragraph %1 of a very long page, with some words to read aloud.</p>\n";
      QByteArray html = "<html><body>\n";
      while (html.size() < 20 * 1024 * 1024)
        html += QByteArray(paragraph).replace("%1", QByteArray::number(++lines));
      html += "</body></html>\n";
      writeFile(path(name), html);
      first = QStringLiteral("Paragraph 1 of a very long page, with some words to read aloud.");
      last = QStringLiteral("Paragraph %1 of a very long page, with some words to read aloud.").arg(lines);
    }
    openThroughDialog(path(name));
    QTRY_VERIFY_WITH_TIMEOUT(w->session().DocConverted() && !editorText().isEmpty() &&
                                 !docs->files().fileOpeningWindow()->isVisible(),
                             120000);
    const QStringList got = editorText().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(got.size(), lines);
    QCOMPARE(got.first(), first);
    QCOMPARE(got.last(), last);
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(tempFolderEntries(), tempAfter);
  }

  // Without the converter, a document that needs it offers the plug-in; installing it
  // from the bundle beside the program opens the waiting document.
  void theWaitingDocumentOpensOnceThePluginIsInstalled() {
    const ConverterPlace place(docs->files().converterProgram());
    QVERIFY(w->ui().Help_Plugin_Menu_Item->isVisible());
    writeFile(path("waiting.html"), "<p>Waited for the plug-in</p>");
    m_messages.answers = {message_result::Yes};
    // The installer: download, Next; then the OK of its closing message.
    bool started = false;
    QTimer driver;
    connect(&driver, &QTimer::timeout, this, [&] {
      QWidget *modal = QApplication::activeModalWidget();
      if (auto *plugin = qobject_cast<TfrmPlugin *>(modal); plugin && !started) {
        started = true;
        plugin->RadioButton1->click();
        plugin->btnNext->click();
      } else if (modal && !qobject_cast<TfrmPlugin *>(modal)) {
        if (auto *ok = modal->findChild<QAbstractButton *>(QStringLiteral("OK_Button")))
          ok->click();
      }
    });
    driver.start(10);
    openThroughDialog(path("waiting.html"));
    QTRY_COMPARE_WITH_TIMEOUT(editorText(), QStringLiteral("Waited for the plug-in\n"), 20000);
    QVERIFY(started);
    QVERIFY(m_messages.showedText(m_messages.Lng(kLngConverterMissing)));
    QVERIFY(IsConverterInstalled(place.data));
    QCOMPARE(w->session().DocFileName(), path("waiting.html"));
    QVERIFY(w->session().PendingConvertFile().isEmpty());
  }

  // Open a UTF-16 file, type, Save As another text file, re-open: the typed text is
  // there and the encoding of the file it came from is kept.
  void textOpenTypeSaveAsReopen() {
    QStringEncoder enc(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray original = enc.encode(QStringLiteral("Grüße\r\nzweite Zeile\r\n"));
    writeFile(path("in.txt"), original);
    openThroughDialog(path("in.txt"));
    QCOMPARE(editorText(), QStringLiteral("Grüße\nzweite Zeile\n"));
    QCOMPARE(w->session().DocFileName(), path("in.txt"));
    QVERIFY(!w->session().DocModified());
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("in.txt")));

    typeAtEnd(QStringLiteral("typed"));
    QVERIFY(w->session().DocModified());
    saveAsThroughDialog(path("out.txt"));
    QCOMPARE(m_offeredSaveFilter, 2);
    QVERIFY(!w->session().DocModified());
    QCOMPARE(w->session().DocFileName(), path("out.txt"));
    QStringEncoder again(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QCOMPARE(readFile(path("out.txt")),
             QByteArray(again.encode(QStringLiteral("Grüße\r\nzweite Zeile\r\ntyped"))));
    QCOMPARE(readFile(path("in.txt")), original);

    w->ui().File_New_Action->trigger();
    QCOMPARE(editorText(), QString());
    QCOMPARE(w->session().DocFileName(), QStringLiteral("Untitled"));
    openThroughDialog(path("out.txt"));
    QCOMPARE(editorText(), QStringLiteral("Grüße\nzweite Zeile\ntyped"));
    QCOMPARE(docs->bookmarks().recentFiles().paths().mid(0, 2),
             (QStringList{path("out.txt"), path("in.txt")}));
  }

  // RTF from a word processor: formatting survives typing, Save As and re-opening.
  void rtfOpenTypeSaveAsReopen() {
    QFile::copy(test::fixturePath(QStringLiteral("documents/wordpad.rtf")), path("w.rtf"));
    openThroughDialog(path("w.rtf"));
    QVERIFY(editorText().startsWith(QStringLiteral("Hello bold italic")));
    QCOMPARE(docs->files().documentFormat().kind, DocumentFormat::Kind::Rtf);
    const RtfDocument before = captureRtfDocument(*w->ui().TEXT->document());

    w->ui().TEXT->moveCursor(QTextCursor::End);
    w->ui().Bold_Font_Style->trigger();
    QTest::keyClicks(w->ui().TEXT, QStringLiteral(" NEW"));
    QVERIFY(w->ui().Format_Bold_Style_Button->isChecked());
    saveAsThroughDialog(path("copy.rtf"), 3);
    QVERIFY(readFile(path("copy.rtf")).startsWith("{\\rtf1"));
    w->ui().File_New_Action->trigger();
    openThroughDialog(path("copy.rtf"));
    const RtfDocument after = captureRtfDocument(*w->ui().TEXT->document());
    QCOMPARE(after.paragraphs.size(), before.paragraphs.size());
    for (qsizetype i = 0; i + 1 < before.paragraphs.size(); ++i) {
      QCOMPARE(after.paragraphs[i].text(), before.paragraphs[i].text());
      QCOMPARE(after.paragraphs[i].alignment, before.paragraphs[i].alignment);
      QCOMPARE(after.paragraphs[i].runs.size(), before.paragraphs[i].runs.size());
      for (qsizetype r = 0; r < before.paragraphs[i].runs.size(); ++r)
        QVERIFY(after.paragraphs[i].runs[r].format == before.paragraphs[i].runs[r].format);
    }
    const RtfParagraph &last = after.paragraphs.last();
    QVERIFY(last.text().endsWith(QStringLiteral(" NEW")));
    QVERIFY(last.runs.last().format.bold);
  }

  // Windows-1252 and UTF-8 files opened and saved unchanged keep their bytes.
  void unchangedFilesSaveIdentical_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("windows-1252") << QByteArray("Caf\xE9 cr\xE8me \x80 5 \x93quoted\x94\r\nline\r\n");
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBFna\xC3\xAFve\nx");
  }
  void unchangedFilesSaveIdentical() {
    QFETCH(QByteArray, bytes);
    writeFile(path("same.txt"), bytes);
    openThroughDialog(path("same.txt"));
    w->ui().File_Save_Action->trigger();
    QCOMPARE(readFile(path("same.txt")), bytes);
  }

  // A save that fails keeps the old file, the document modified and the window open.
  void failedSaveLosesNothing() {
    writeFile(path("keep.txt"), "old");
    openThroughDialog(path("keep.txt"));
    w->ui().TEXT->setPlainText(QString(200000, u'x'));
    QVERIFY(w->session().DocModified());
    struct rlimit old {};
    ::getrlimit(RLIMIT_FSIZE, &old);
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    bool saved = true;
    {
      ModalCloser closer; // the general error handler's box
      saved = docs->files().File_Save_ActionExecute();
      QVERIFY(closer.closed >= 1);
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    QVERIFY(!saved);
    QVERIFY(w->session().DocModified());
    QVERIFY(w->session().SaveCancelled());
    QCOMPARE(readFile(path("keep.txt")), QByteArray("old"));
    // Answering Yes to the ask-to-save question with a failing save stops New.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
    std::signal(SIGXFSZ, SIG_IGN);
    {
      ModalCloser closer;
      m_messages.answers = {message_result::Yes};
      w->ui().File_New_Action->trigger();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    QCOMPARE(editorText().size(), 200000);
    QCOMPARE(w->session().DocFileName(), path("keep.txt"));
  }

  // The document memory: bookmarks.ini after the document is closed, and its restore.
  void documentMemoryStoredAndRestored() {
    QByteArray content;
    for (int i = 0; i < 20; ++i)
      content += "line " + QByteArray::number(i) + " of the remembered document\n";
    writeFile(path("mem.txt"), content);
    openThroughDialog(path("mem.txt"));
    QTextCursor c = w->ui().TEXT->textCursor();
    c.setPosition(120);
    w->ui().TEXT->setTextCursor(c);
    w->ui().InsertQBK_Action->trigger();
    QVERIFY(w->session().DocModified()); // a quick bookmark makes closing ask
    docs->bookmarks().current().insertNamed(QStringLiteral("second"), 300);
    w->session().setDocModified(false);
    w->ui().File_New_Action->trigger();

    TProfileIni ini(w->folders().bookmarksFile);
    QCOMPARE(ini.ReadString(QStringLiteral("File1"), QStringLiteral("FileName"), QString()),
             QStringLiteral("mem.txt"));
    const quint32 crc = static_cast<quint32>(
        crc32(0L, reinterpret_cast<const Bytef *>(content.constData()), static_cast<uInt>(content.size())));
    QCOMPARE(ini.ReadString(QStringLiteral("File1"), QStringLiteral("CRC"), QString()), QString::number(crc));
    QCOMPARE(ini.ReadString(QStringLiteral("File1"), QStringLiteral("LastPos"), QString()),
             QStringLiteral("120"));

    openThroughDialog(path("mem.txt"));
    QCOMPARE(w->ui().TEXT->textCursor().position(), 120);
    QCOMPARE(docs->bookmarks().current().NamedNames, QStringList{QStringLiteral("second")});
    QVERIFY(w->ui().BK1->isVisible());
    QVERIFY(!w->ui().BK2->isVisible());
    QCOMPARE(w->ui().BK1->text(), QStringLiteral("second"));
    w->ui().TEXT->moveCursor(QTextCursor::Start);
    w->ui().BK1->trigger();
    QCOMPARE(w->ui().TEXT->textCursor().position(), 300);
    w->ui().GoToQBK_Action->trigger();
    QCOMPARE(w->ui().TEXT->textCursor().position(), 120);

    // Closing the window stores the caret too.
    c.setPosition(250);
    w->ui().TEXT->setTextCursor(c);
    QVERIFY(docs->files().CloseQuery());
    QCOMPARE(TProfileIni(w->folders().bookmarksFile)
                 .ReadString(QStringLiteral("File1"), QStringLiteral("LastPos"), QString()),
             QStringLiteral("250"));
  }

  // A damaged document memory (a CRC that is no number): the text opens under its name
  // and the user is told why its positions are missing; storing the memory later says
  // so through the general error handler, and the command goes on.
  void damagedDocumentMemoryIsReported() {
    writeFile(path("damaged.txt"), "text");
    {
      TProfileIni ini(w->folders().bookmarksFile);
      ini.WriteString(QStringLiteral("File1"), QStringLiteral("FilePath"), path("damaged.txt"));
      ini.WriteString(QStringLiteral("File1"), QStringLiteral("FileName"), QStringLiteral("damaged.txt"));
      ini.WriteString(QStringLiteral("File1"), QStringLiteral("CRC"), QStringLiteral("12abc"));
      QVERIFY(ini.UpdateFile().ok());
    }
    const QString why = QStringLiteral("'12abc' is not a valid integer value");
    m_messages.shown.clear();
    openThroughDialog(path("damaged.txt"));
    QCOMPARE(m_messages.shown.size(), 1);
    QVERIFY2(m_messages.shown.first().text.endsWith(why), qPrintable(m_messages.shown.first().text));
    QCOMPARE(editorText(), QStringLiteral("text"));
    QCOMPARE(w->session().DocFileName(), path("damaged.txt"));
    w->session().setDocModified(false);
    {
      ModalAnswers boxes({});
      w->ui().File_New_Action->trigger();
      QCOMPARE(boxes.texts, QStringList{why});
    }
    QCOMPARE(editorText(), QString());
  }

  // Text of any name saves, a converter document without the plug-in, a file that
  // vanished between the dialog and the loading.
  void openingAndSavingRules() {
    writeFile(path("a.txt"), "first text");
    openThroughDialog(path("a.txt"));
    writeFile(path("b.log"), "log text");
    openThroughDialog(path("b.log"));
    QCOMPARE(editorText(), QStringLiteral("log text"));
    typeAtEnd(QStringLiteral("!"));
    m_messages.shown.clear();
    w->ui().File_Save_Action->trigger();
    QVERIFY(!m_messages.showedText(m_messages.Lng(2017)));
    QCOMPARE(readFile(path("b.log")), QByteArray("log text!"));
    // Save As under ".txt" makes it a text document.
    saveAsThroughDialog(path("b.txt"), 2);
    QCOMPARE(readFile(path("b.txt")), QByteArray("log text!"));
    QCOMPARE(w->session().DocOpenExt(), QStringLiteral("TXT"));

    // A Word document needs the converter: the question is asked (No), nothing changes.
    writeFile(path("c.doc"), "binary");
    m_messages.shown.clear();
    m_messages.answers = {message_result::No};
    openThroughDialog(path("c.doc"));
    QVERIFY(m_messages.showedText(m_messages.Lng(2018)));
    QCOMPARE(w->session().DocFileName(), path("b.txt"));
    QVERIFY(!w->session().DocConverted());
    QVERIFY(w->ui().File_Save_Action->isEnabled());
    QCOMPARE(editorText(), QStringLiteral("log text!"));

    // HTML opened as source loads as text and saves.
    writeFile(path("d.html"), "<p>x</p>");
    openThroughDialog(path("d.html"), 4);
    QVERIFY(w->session().HtmlSourceMode());
    QCOMPARE(editorText(), QStringLiteral("<p>x</p>"));
    typeAtEnd(QStringLiteral("y"));
    w->ui().File_Save_Action->trigger();
    QCOMPARE(readFile(path("d.html")), QByteArray("<p>x</p>y"));

    // The file is gone when the loading starts: a message, and the editor keeps its text.
    m_messages.shown.clear();
    openThroughDialog(path("gone.txt"));
    QVERIFY(m_messages.showedText(m_messages.Lng(2016)));
    QCOMPARE(w->session().DocFileName(), path("d.html"));
    QCOMPARE(editorText(), QStringLiteral("<p>x</p>y"));

    // Save on an untitled document asks for a name; cancelling marks SaveCancelled.
    w->ui().File_New_Action->trigger();
    typeAtEnd(QStringLiteral("new"));
    w->ui().File_Save_Action->trigger();
    QVERIFY(w->session().SaveCancelled());
    QVERIFY(w->session().DocModified());
  }

  // Plain text of any name the converter does not take is saved as text, in the
  // encoding it was read in, under its own name.
  void textOfAnyNameSavesInItsOwnEncoding_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("saved");
    QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    const QByteArray utf16Text = utf16.encode(QStringLiteral("# Titel\r\nGrüße"));
    QStringEncoder again(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QTest::newRow("md utf-16") << "notes.md" << utf16Text
                               << QByteArray(again.encode(QStringLiteral("# Titel\r\nGrüße!")));
    QTest::newRow("csv windows-1252")
        << "table.csv" << QByteArray("a;b\r\ncaf\xE9;1") << QByteArray("a;b\r\ncaf\xE9;1!");
    QTest::newRow("log utf-8") << "run.log" << QByteArray("na\xC3\xAFve\n") << QByteArray("na\xC3\xAFve\n!");
    QTest::newRow("ini") << "setup.ini" << QByteArray("[a]\r\nb=1") << QByteArray("[a]\r\nb=1!");
    QTest::newRow("no extension") << "README" << QByteArray("plain") << QByteArray("plain!");
  }
  void textOfAnyNameSavesInItsOwnEncoding() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, saved);
    writeFile(path(name), bytes);
    openThroughDialog(path(name));
    typeAtEnd(QStringLiteral("!"));
    m_messages.shown.clear();
    QVERIFY(docs->files().File_Save_ActionExecute());
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(readFile(path(name)), saved);
    QVERIFY(!w->session().DocModified());
    QCOMPARE(w->session().DocFileName(), path(name));
  }

  // The question on closing an edited document, answered Yes: the edit is saved and
  // the window closes.
  void closingAnEditedMarkdownFileSavesIt() {
    docs->setMessages(nullptr);
    writeFile(path("notes.md"), "# Notes\n");
    openThroughDialog(path("notes.md"));
    typeAtEnd(QStringLiteral("kept"));
    ModalAnswers answers({QStringLiteral("Yes_Button")});
    QVERIFY(w->close());
    QCOMPARE(answers.texts,
             QStringList{QStringLiteral("Document is not saved. Do you want to save it now?")});
    QCOMPARE(readFile(path("notes.md")), QByteArray("# Notes\nkept"));
  }

  // A Save that does not happen (type refused, write failure, Save As cancelled) keeps
  // the document where it is: New, Open and closing stop. The question's close box is
  // Cancel, never No.
  void unsavedDocumentIsNeverDropped_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("command");
    for (const char *how : {"type refused", "write failure", "save as cancelled", "close box"})
      for (const char *command : {"New", "Open", "Close"})
        QTest::addRow("%s, %s", how, command) << QString::fromLatin1(how) << QString::fromLatin1(command);
  }
  void unsavedDocumentIsNeverDropped() {
    QFETCH(QString, how);
    QFETCH(QString, command);
    docs->setMessages(nullptr); // the real question
    writeFile(path("other.txt"), "other");
    if (how == u"write failure") {
      QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("sub")));
      writeFile(path("sub/doc.txt"), "old");
      openThroughDialog(path("sub/doc.txt"));
      QVERIFY(QDir(path("sub")).removeRecursively());
    } else if (how == u"close box") {
      writeFile(path("doc.txt"), "old");
      openThroughDialog(path("doc.txt"));
    } else {
      w->ui().File_New_Action->trigger();
      // Untitled: Save asks for a name, which is refused (a name the converter takes) or
      // not given.
      if (how == u"type refused")
        m_nextSave = path("copy.pdf");
      m_nextSaveFilter = doctypes::kSaveFilterAll;
    }
    typeAtEnd(QStringLiteral("unsaved work"));
    const QString name = w->session().DocFileName();
    const QString text = editorText();

    ModalAnswers answers({how == u"close box" ? QString() : QStringLiteral("Yes_Button")});
    if (command == u"New") {
      w->ui().File_New_Action->trigger();
    } else if (command == u"Open") {
      openThroughDialog(path("other.txt"));
      m_nextOpen.clear();
    } else {
      QVERIFY(!w->close());
    }
    QVERIFY(!answers.texts.isEmpty());
    QCOMPARE(answers.texts.first(), QStringLiteral("Document is not saved. Do you want to save it now?"));
    QVERIFY(w->isVisible());
    QCOMPARE(editorText(), text);
    QCOMPARE(w->session().DocFileName(), name);
    QVERIFY(w->session().DocModified());
    if (how != u"close box")
      QVERIFY(w->session().SaveCancelled());
    QVERIFY(!QFile::exists(path("copy.pdf")));
  }

  // A Save As that is refused or fails leaves the document's name and type alone: the
  // caption keeps the old name and Save still writes the old file.
  void refusedSaveAsKeepsTheName_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("refused");
    QTest::newRow("htm with the RTF filter") << "copy.htm" << int(doctypes::kSaveFilterRtf) << true;
    QTest::newRow("doc") << "copy.doc" << int(doctypes::kSaveFilterAll) << true;
    QTest::newRow("pdf") << "copy.pdf" << int(doctypes::kSaveFilterAll) << true;
    QTest::newRow("folder gone") << "gone/copy.txt" << int(doctypes::kSaveFilterText) << false;
  }
  void refusedSaveAsKeepsTheName() {
    QFETCH(QString, chosen);
    QFETCH(int, filter);
    QFETCH(bool, refused);
    writeFile(path("orig.txt"), "first");
    openThroughDialog(path("orig.txt"));
    typeAtEnd(QStringLiteral(" second"));
    const QString caption = w->windowTitle();
    m_messages.shown.clear();
    {
      ModalCloser closer; // the general error handler's box for a write failure
      saveAsThroughDialog(path(chosen), filter);
      QCOMPARE(closer.closed >= 1, !refused);
    }
    QCOMPARE(m_messages.showedText(m_messages.Lng(2017)), refused);
    QVERIFY(!QFile::exists(path(chosen)));
    QCOMPARE(w->session().DocFileName(), path("orig.txt"));
    QCOMPARE(w->session().DocOpenExt(), QStringLiteral("TXT"));
    QCOMPARE(w->windowTitle(), caption);
    QVERIFY(w->session().DocModified());
    QVERIFY(w->session().SaveCancelled());
    m_messages.shown.clear();
    QVERIFY(docs->files().File_Save_ActionExecute());
    QVERIFY(m_messages.shown.isEmpty());
    QCOMPARE(readFile(path("orig.txt")), QByteArray("first second"));
  }

  // The real file dialogs report the filter entry chosen, although they show only the
  // filters' titles: "HTML source" opens HTML as text and saves it as such.
  void fileDialogsReportTheChosenFilter_data() {
    QTest::addColumn<int>("openEntry");
    QTest::addColumn<bool>("asSource");
    QTest::newRow("HTML source") << int(doctypes::kOpenFilterHtmlSource) << true;
    QTest::newRow("HTML files") << 6 << false;
    QTest::newRow("All files") << 8 << false;
  }
  // The open and save dialogs show the language's titles, and their filters' titles
  // (the English one where the language lacks one).
  void fileDialogsTakeTheirTitlesFromTheLanguage() {
    docs->files().askOpenFileName = m_realAskOpen;
    docs->files().askSaveFileName = m_realAskSave;
    m_messages.texts = {
        {kLngOpenDialogTitle, QStringLiteral("Datei öffnen")},
        {kLngSaveDialogTitle, QStringLiteral("Datei speichern")},
        {kLngOpenFilterTitles, QStringLiteral("Alle Dokumente|Textdokumente|RTF|HTML-Quelltext")},
        {kLngSaveFilterTitles, QStringLiteral("Alle Textdateien|Text")}};
    QStringList titles;
    QList<QStringList> filters;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&titles, &filters] {
      if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
        titles << dialog->windowTitle();
        QStringList shown;
        if (auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo")))
          for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        filters << shown;
        dialog->reject();
      }
    });
    poll.start(10);
    w->ui().File_Open_Action->trigger();
    w->ui().File_SaveAs_Action->trigger();
    m_messages.texts.clear();
    QCOMPARE(titles, (QStringList{QStringLiteral("Datei öffnen"), QStringLiteral("Datei speichern")}));
    QCOMPARE(filters.size(), 2);
    QCOMPARE(filters[0].mid(0, 5),
             (QStringList{QStringLiteral("Alle Dokumente"), QStringLiteral("Textdokumente"),
                          QStringLiteral("RTF"), QStringLiteral("HTML-Quelltext"),
                          QStringLiteral("Word, OpenDocument and EPUB documents "
                                         "(*.doc, *.docx, *.odt, *.epub)")}));
    QCOMPARE(filters[0].size(), 8);
    QCOMPARE(filters[1].mid(0, 3), (QStringList{QStringLiteral("Alle Textdateien"), QStringLiteral("Text"),
                                                QStringLiteral("Rich formatted text (*.rtf)")}));
    QCOMPARE(filters[1].size(), 5);
  }

  void fileDialogsReportTheChosenFilter() {
    QFETCH(int, openEntry);
    QFETCH(bool, asSource);
    docs->files().askOpenFileName = m_realAskOpen;
    docs->files().askSaveFileName = m_realAskSave;
    writeFile(path("page.html"), "<p>page</p>");
    m_messages.answers = {message_result::No}; // the converter plug-in is not installed
    QStringList shown;
    useNextFileDialog(openEntry, path("page.html"), &shown);
    w->ui().File_Open_Action->trigger();
    QCOMPARE(shown.size(), 8);
    QCOMPARE(shown.at(doctypes::kOpenFilterHtmlSource - 1), QStringLiteral("HTML source (*.htm, *.html)"));
    QCOMPARE(w->session().HtmlSourceMode(), asSource);
    QCOMPARE(m_messages.showedText(m_messages.Lng(2018)), !asSource);
    if (!asSource)
      return;
    QCOMPARE(editorText(), QStringLiteral("<p>page</p>"));
    m_messages.answers.clear();

    // Save As with the "HTML source" entry writes the source under the new name.
    typeAtEnd(QStringLiteral("<p>more</p>"));
    shown.clear();
    useNextFileDialog(doctypes::kSaveFilterHtmlSource, path("copy.html"), &shown);
    w->ui().File_SaveAs_Action->trigger();
    QCOMPARE(shown.size(), 5);
    QCOMPARE(readFile(path("copy.html")), QByteArray("<p>page</p><p>more</p>"));
    QCOMPARE(w->session().DocFileName(), path("copy.html"));
    QVERIFY(w->session().HtmlSourceMode());
    QVERIFY(!w->session().DocModified());

    // A text document saved as HTML source through the dialog can be saved again.
    w->ui().File_New_Action->trigger();
    typeAtEnd(QStringLiteral("<b>new</b>"));
    useNextFileDialog(doctypes::kSaveFilterHtmlSource, path("new.htm"));
    w->ui().File_Save_Action->trigger();
    QCOMPARE(readFile(path("new.htm")), QByteArray("<b>new</b>"));
    typeAtEnd(QStringLiteral("!"));
    m_messages.shown.clear();
    QVERIFY(docs->files().File_Save_ActionExecute());
    QCOMPARE(readFile(path("new.htm")), QByteArray("<b>new</b>!"));
  }

  // A file that cannot be read (here a folder) leaves the document that is shown, and
  // the message says why.
  void unreadableFileKeepsTheDocument() {
    writeFile(path("shown.txt"), "shown text");
    openThroughDialog(path("shown.txt"));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    m_messages.shown.clear();
    QVERIFY(!docs->files().OPENFILE(path("folder"), false));
    QCOMPARE(m_messages.shown.size(), 1);
    const QString said = m_messages.shown.first().text;
    // The reason follows the general text.
    QVERIFY2(said.startsWith(m_messages.Lng(2016)) && said.size() > m_messages.Lng(2016).size() + 2,
             qPrintable(said));
    QCOMPARE(editorText(), QStringLiteral("shown text"));
    QCOMPARE(w->session().DocFileName(), path("shown.txt"));
    QVERIFY(!docs->bookmarks().recentFiles().paths().contains(path("folder")));
  }

  // The caption and the Save items follow the document's state by themselves: a rename
  // or a conversion shows without any call from whoever changed it.
  void captionAndSaveItemsFollowTheSession() {
    const QString converted = QStringLiteral(" [%1]").arg(w->Lng(kLngConvertedReadOnly));
    w->session().setDocFileName(path("renamed.txt"));
    QVERIFY(w->windowTitle().startsWith(QStringLiteral("renamed.txt")));
    w->session().setDocConverted(true);
    QVERIFY(w->windowTitle().endsWith(converted));
    QVERIFY(!w->ui().File_Save_Action->isEnabled());
    QVERIFY(!w->ui().File_SaveAs_Action->isEnabled());
    w->session().setDocConverted(false);
    QVERIFY(!w->windowTitle().contains(converted));
    QVERIFY(w->ui().File_Save_Action->isEnabled());
    QVERIFY(w->ui().File_SaveAs_Action->isEnabled());
  }

  // Opening a document while nothing is read is no stop: the Read command keeps its
  // idle caption instead of offering to resume a reading that never was.
  void openingWhileIdleKeepsReadCaption() {
    const QString idle = w->ui().Read_Action->text();
    QVERIFY(!idle.isEmpty());
    writeFile(path("idle.txt"), "some words");
    openThroughDialog(path("idle.txt"));
    QCOMPARE(editorText(), QStringLiteral("some words"));
    QCOMPARE(w->ui().Read_Action->text(), idle);
    QCOMPARE(w->ui().Reading_Read_Menu_Item->text(), idle);
  }

  void recentList() {
    QStringList files;
    for (int i = 1; i <= 6; ++i) {
      files << path(QStringLiteral("r%1.txt").arg(i));
      writeFile(files.last(), "x");
      openThroughDialog(files.last());
    }
    QVERIFY(w->ui().N7->isVisible());
    QCOMPARE(w->ui().Recent1_Action->text(), QStringLiteral("r6.txt"));
    QCOMPARE(w->ui().Recent5_Action->text(), QStringLiteral("r2.txt"));
    QVERIFY(w->ui().RecentItem_5->isVisible());
    // Reopening from the list does not move it to the top.
    w->ui().Recent3_Action->trigger();
    QCOMPARE(w->session().DocFileName(), files[3]);
    QVERIFY(w->session().ListOpen());
    QCOMPARE(w->ui().Recent1_Action->text(), QStringLiteral("r6.txt"));
    // The file follows once the text is on the screen.
    QTRY_COMPARE(TProfileIni(w->folders().recentFile)
                     .ReadString(QStringLiteral("Recent"), QStringLiteral("File0"), QString()),
                 files[5]);
  }

  // The caret's place changes at every key and every spoken word: a new place of the same
  // width repaints its panel alone, without laying out the status bar and the window.
  void caretPlaceLeavesTheLayoutAlone() {
    QTextEdit *text = w->ui().TEXT;
    text->setPlainText(QStringLiteral("one two three four five six seven eight"));
    QLabel *place = w->ui().Status_Cursor_Pos;
    QTextCursor caret = text->textCursor();
    caret.setPosition(1);
    text->setTextCursor(caret);
    QTRY_COMPARE(place->text(), QStringLiteral("    1 : 0"));
    QTest::qWait(50);
    struct Requests : QObject {
      int count = 0;
      bool eventFilter(QObject *, QEvent *e) override {
        count += e->type() == QEvent::LayoutRequest ? 1 : 0;
        return false;
      }
    } requests;
    w->ui().ProgramStatusBar->installEventFilter(&requests);
    w->installEventFilter(&requests);
    const QRect before = place->geometry();
    for (int column = 2; column <= 9; ++column) {
      caret.setPosition(column);
      text->setTextCursor(caret);
      QCOMPARE(place->text(), QStringLiteral("    %1 : 0").arg(column));
      QCoreApplication::processEvents();
    }
    QTest::qWait(20);
    QCOMPARE(requests.count, 0);
    QCOMPARE(place->geometry(), before);
  }

  // The recent list is written once the opened text has been painted, not before it: the
  // file is synced to the disk, and the user waiting for the text need not wait for that.
  void recentListIsWrittenAfterTheTextIsShown() {
    const QString file = path(QStringLiteral("shown.txt"));
    writeFile(file, "shown");
    auto firstRecent = [&] {
      return TProfileIni(w->folders().recentFile)
          .ReadString(QStringLiteral("Recent"), QStringLiteral("File0"), QString());
    };
    openThroughDialog(file);
    QCOMPARE(w->ui().TEXT->toPlainText(), QStringLiteral("shown"));
    QVERIFY(firstRecent() != file);
    QTRY_COMPARE(firstRecent(), file);
    QCOMPARE(w->ui().Recent1_Action->text(), QStringLiteral("shown.txt"));
  }

  // Cut, Copy and Paste give their keys to the find dialog while it is open.
  void findDialogShortcutsAndSearch() {
    w->ui().TEXT->setPlainText(QStringLiteral("alpha beta Alpha gamma alpha"));
    const QList<QKeySequence> copyKeys = w->ui().Edit_Copy_Action->shortcuts();
    w->ui().Edit_Find_Action->trigger();
    FindReplaceDialog *find = docs->editing().findDialog();
    QVERIFY(find && find->isVisible());
    QVERIFY(w->ui().Edit_Copy_Action->shortcuts().isEmpty());
    find->FindText_Edit->setText(QStringLiteral("alpha"));
    find->MatchCase_Check->setChecked(true);
    w->ui().TEXT->moveCursor(QTextCursor::Start);
    find->FindNext_Button->click();
    QCOMPARE(w->ui().TEXT->textCursor().selectionStart(), 0);
    w->ui().FindNext_Action->trigger(); // F3 repeats
    QCOMPARE(w->ui().TEXT->textCursor().selectionStart(), 23);
    m_messages.shown.clear();
    w->ui().FindNext_Action->trigger(); // at the end: no wrap-around
    QVERIFY(m_messages.showedText(QStringLiteral("Cannot find \"alpha\".")));
    QCOMPARE(w->ui().TEXT->textCursor().selectionStart(), 23);
    find->close();
    QCOMPARE(w->ui().Edit_Copy_Action->shortcuts(), copyKeys);

    // Replace All is one undo step; the replace dialog takes over the find text.
    w->ui().Edit_Replace_Action->trigger();
    FindReplaceDialog *replace = docs->editing().replaceDialog();
    QCOMPARE(replace->FindText_Edit->text(), QStringLiteral("alpha"));
    replace->MatchCase_Check->setChecked(false);
    replace->ReplaceText_Edit->setText(QStringLiteral("A"));
    w->ui().TEXT->moveCursor(QTextCursor::Start);
    replace->ReplaceAll_Button->click();
    QCOMPARE(editorText(), QStringLiteral("A beta A gamma A"));
    QVERIFY(w->session().DocModified());
    w->ui().TEXT->undo();
    QCOMPARE(editorText(), QStringLiteral("alpha beta Alpha gamma alpha"));
    replace->close();
  }

  // The font dialog opens on the selection's font: the family the editor really shows
  // it in (a family that is not installed shows as its substitute), its size and style.
  void fontDialogOpensOnTheSelectionsFont() {
    // An installed family that has a bold face and an italic one.
    QString installed;
    for (const QString &family : QFontDatabase::families())
      if (QFontDatabase::styles(family).contains(QStringLiteral("Bold")) &&
          QFontDatabase::styles(family).contains(QStringLiteral("Italic")) &&
          !QFontDatabase::isPrivateFamily(family))
        installed = family;
    QVERIFY(!installed.isEmpty());
    const struct {
      QString family;
      double size;
      bool bold;
      bool italic;
    } rows[] = {{installed, 14, true, false}, {QStringLiteral("No Such Font Family"), 11, false, true}};
    for (const auto &row : rows) {
      w->ui().TEXT->setPlainText(QStringLiteral("Some words to format."));
      w->ui().TEXT->selectAll();
      QTextCharFormat f;
      f.setFontFamilies({row.family});
      f.setFontPointSize(row.size);
      f.setFontWeight(row.bold ? QFont::Bold : QFont::Normal);
      f.setFontItalic(row.italic);
      w->ui().TEXT->mergeCurrentCharFormat(f);
      const QFont shown = w->ui().TEXT->currentCharFormat().font();
      QFont offered;
      bool seen = false;
      QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        if (dialog) {
          seen = true;
          offered = dialog->currentFont();
          dialog->reject();
        }
      });
      w->ui().Font_Action->trigger();
      QVERIFY(seen);
      QCOMPARE(offered.family(), QFontInfo(shown).family());
      QCOMPARE(offered.pointSizeF(), row.size);
      QCOMPARE(offered.bold(), row.bold);
      QCOMPARE(offered.italic(), row.italic);
    }
  }

  void goToLineAndStatus() {
    QStringList lines;
    for (int i = 0; i < 10; ++i)
      lines << QStringLiteral("line number %1").arg(i);
    w->ui().TEXT->setPlainText(lines.join(u'\n'));
    QTextCursor c = w->ui().TEXT->textCursor();
    c.setPosition(3);
    w->ui().TEXT->setTextCursor(c);
    QCOMPARE(w->ui().Status_Cursor_Pos->text(), QStringLiteral("    3 : 0"));
    for (const char *answer : {"5", "0"}) {
      QTimer::singleShot(0, [answer] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QVERIFY(box);
        box->setTextValue(QString::fromLatin1(answer));
        box->accept();
      });
      w->ui().GoToLine_Action->trigger();
      QCOMPARE(w->ui().Status_Cursor_Pos->text(),
               QStringLiteral("    3 : %1").arg(QString::fromLatin1(answer)));
    }
  }

  void printToPdfHeadless() {
    w->ui().TEXT->setPlainText(QStringLiteral("printed text"));
    const QString pdf = path("out.pdf");
    docs->files().askPrint = [pdf](QPrinter &p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    };
    w->ui().File_Print_Action->trigger();
    QVERIFY(readFile(pdf).startsWith("%PDF"));
    QCOMPARE(docs->files().printer().docName(), w->session().DocFileName());
  }

  // A web address is marked (display only) and a complete click opens the link menu.
  void linksInText() {
    w->ui().TEXT->setPlainText(QStringLiteral("see http://example.com/page now"));
    w->session().setDocModified(false);
    docs->editing().links()->refresh();
    QCOMPARE(docs->editing().links()->visibleLinkCount(), 1);
    QVERIFY(!w->session().DocModified());
    QVERIFY(!w->ui().TEXT->document()->isUndoAvailable());
    QTextCursor at(w->ui().TEXT->document());
    at.setPosition(10);
    const QPoint point = w->ui().TEXT->cursorRect(at).center() + QPoint(2, 0);
    QTest::mousePress(w->ui().TEXT->viewport(), Qt::LeftButton, {}, point);
    QTest::mouseRelease(w->ui().TEXT->viewport(), Qt::LeftButton, {}, point);
    QCOMPARE(docs->editing().lastLinkAddress(), QStringLiteral("http://example.com/page"));
    QTRY_VERIFY(w->ui().URLMenu->isVisible());
    w->ui().URLMenu->close();
    w->ui().URLMenu_CopyLink_Action->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("http://example.com/page"));
  }

  void dateTimeTypedAsKeys() {
    w->ui().TEXT->clear();
    const QString before = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat) + u' ' +
                           QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
    w->ui().DateTime_Action->trigger();
    const QString after = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat) + u' ' +
                          QLocale::system().toString(QTime::currentTime(), QLocale::LongFormat);
    const QString text = editorText();
    QVERIFY2(text == before || text == after, qPrintable(text));
    QVERIFY(w->session().DocModified());
    QVERIFY(w->ui().TEXT->document()->isUndoAvailable());
  }

  // A text of one enormous word (binary data, one repeated character) is shown
  // unwrapped, so laying it out does not keep the window busy for minutes.
  void enormousWordOpens() {
    writeFile(path("one.txt"), QByteArray(2 * 1024 * 1024, 'a'));
    openThroughDialog(path("one.txt"));
    QCOMPARE(w->ui().TEXT->lineWrapMode(), QTextEdit::NoWrap);
    QVERIFY(w->ui().WordWrap_Action->isChecked()); // the choice itself stays
    w->repaint();
    QCOMPARE(editorText().size(), 2 * 1024 * 1024);
    w->ui().File_New_Action->trigger();
    QCOMPARE(w->ui().TEXT->lineWrapMode(), QTextEdit::WidgetWidth);
  }

  // Opening puts the caret at the start with nothing selected and the view at the top,
  // whatever the previous document's caret, selection and scroll were; typing then
  // goes in at the caret, which moves along.
  void openingStartsAtTheTop_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QByteArray lines;
    for (int i = 0; i < 3000; ++i)
      lines += "line " + QByteArray::number(i) + " of a document longer than the window\n";
    QTest::newRow("text") << QStringLiteral("long.txt") << lines;
    QTest::newRow("rtf") << QStringLiteral("long.rtf")
                         << QByteArray("{\\rtf1\\ansi ") + QByteArray(lines).replace("\n", "\\par\n") + "}";
  }
  void openingStartsAtTheTop() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    writeFile(path(name), content);
    QTextEdit *text = w->ui().TEXT;
    text->setPlainText(QString::fromLatin1(content));
    QTextCursor before = text->textCursor();
    before.setPosition(100);
    before.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    text->setTextCursor(before);
    text->ensureCursorVisible();
    QVERIFY(text->verticalScrollBar()->value() > 0);
    w->session().setDocModified(false);

    openThroughDialog(path(name));
    QVERIFY(editorText().startsWith(QStringLiteral("line 0 of")));
    const QTextCursor after = text->textCursor();
    QCOMPARE(after.position(), 0);
    QCOMPARE(after.anchor(), 0);
    QCOMPARE(text->verticalScrollBar()->value(), 0);
    QCOMPARE(text->horizontalScrollBar()->value(), 0);

    QTest::keyClicks(text, QStringLiteral("ab"));
    QCOMPARE(text->textCursor().position(), 2);
    QVERIFY(editorText().startsWith(QStringLiteral("abline 0 of")));
  }

  // Bold on a partly bold selection sets bold on all of it.
  void boldOnPartlyBoldSelection() {
    w->ui().TEXT->clear();
    QTextCursor c = w->ui().TEXT->textCursor();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("bold"), bold);
    c.insertText(QStringLiteral(" plain"), QTextCharFormat());
    c.setPosition(0);
    c.setPosition(10, QTextCursor::KeepAnchor);
    w->ui().TEXT->setTextCursor(c);
    QVERIFY(!w->ui().Format_Bold_Style_Button->isChecked());
    w->ui().Format_Bold_Style_Button->click();
    QVERIFY(w->ui().Bold_Font_Style->isChecked());
    for (QTextBlock::iterator it = w->ui().TEXT->document()->begin().begin(); !it.atEnd(); ++it)
      QVERIFY(it.fragment().charFormat().fontWeight() >= QFont::Bold);
    // Alignment through the toolbar action shows on the menu.
    w->ui().Center_->trigger();
    QVERIFY(w->ui().CenterAlign_Action->isChecked());
    QVERIFY(!w->ui().LeftAlign_Action->isChecked());
    // Word wrap off shows both scroll bars.
    w->ui().WordWrap_Action->trigger();
    QVERIFY(!w->ui().WordWrap_Action->isChecked());
    QCOMPARE(w->ui().TEXT->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_DocumentCommands)
#include "tst_MainWindowDocuments.moc"
