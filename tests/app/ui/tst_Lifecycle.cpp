/*
 * Tests the main window's life: closing with or without changes, drag-and-drop opening, options
 * read back normalised and written again, window keys, the caption, status and link panels, and
 * command-line runs that must end without a person. Most tests build the window with makeWindow,
 * which replaces its hooks with lambdas that append tags to m_calls, so a test compares that list
 * with the side effects it expects; makeRealWindow keeps the real document commands. Modal dialogs
 * are answered by polling timers, one at a time or all of them, and StderrCapture redirects
 * descriptor 2 to read what an unattended run reports. init deletes the options file before each
 * test and cleanup empties the hooks before the window is destroyed.
 */
#include "TestEnvironment.h"

#include "app/ExitStatus.h"
#include "app/ui/MainWindowLifecycle.h"
#include "app/ui/uMain.h"
#include "base/FileIo.h"
#include "base/MessageDialogApi.h"
#include "base/ProfileIni.h"
#include "documents/ui/BookmarkCommands.h"
#include "documents/ui/DocumentCommands.h"
#include "widgets/FitText.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <memory>

using namespace orlavo;

namespace {

// Answers the next modal dialog: clicks the button of that object name, or closes the
// dialog by its close box when the name is empty. Records what the dialog said.
struct DialogAnswer {
  // The text of the message box label, when the dialog has one.
  QString text;
  QString caption;
  // True once a modal dialog was found and answered; stays false if none appeared in time.
  bool seen = false;
};

// Must be called before the call that opens the dialog, since the timer can only fire from inside
// that dialog's event loop. It polls every 10 ms and gives up after 300 empty polls, about three
// seconds; the returned pointer stays valid afterwards because the lambda keeps its own copy.
std::shared_ptr<DialogAnswer> answerNextDialog(const QString &buttonName) {
  auto seen = std::make_shared<DialogAnswer>();
  auto *poll = new QTimer(qApp);
  poll->setInterval(10);
  // Shared, because the lambda is copied by value and must keep one count across all its calls.
  auto tries = std::make_shared<int>(0);
  QObject::connect(poll, &QTimer::timeout, poll, [=] {
    QWidget *dialog = qApp->activeModalWidget();
    if (!dialog) {
      if (++*tries > 300)
        poll->deleteLater();
      return;
    }
    // Stopped at once so a later timeout cannot answer the same dialog a second time before the
    // deferred delete takes effect.
    poll->stop();
    poll->deleteLater();
    seen->seen = true;
    seen->caption = dialog->windowTitle();
    // qt_msgbox_label is the object name a QMessageBox gives its text label.
    for (const QObject *child : dialog->findChildren<QObject *>())
      if (child->objectName() == QStringLiteral("qt_msgbox_label"))
        seen->text = child->property("text").toString();
    if (buttonName.isEmpty()) {
      dialog->close();
      return;
    }
    auto *button = dialog->findChild<QAbstractButton *>(buttonName);
    // Inside the lambda a missing button fails the current test and skips the click.
    QVERIFY2(button, qPrintable(buttonName));
    button->click();
  });
  poll->start();
  return seen;
}

// Answers every modal dialog that appears until destroyed: No where there is a No,
// else OK, else the close box. Records what each one said.
class EveryDialogAnswered {
public:
  // The poll ignores a dialog it already answered while that one is still closing, and it clicks
  // through a queued call so the answer runs after this timeout handler has returned. A label
  // named Text covers the program's own message dialog as well as QMessageBox; without either, the
  // title is recorded.
  EveryDialogAnswered() {
    QObject::connect(&m_poll, &QTimer::timeout, [this] {
      QWidget *dialog = qApp->activeModalWidget();
      if (!dialog || dialog == m_last)
        return;
      m_last = dialog;
      QString text = dialog->windowTitle();
      for (const QLabel *label : dialog->findChildren<QLabel *>())
        if (label->objectName() == QStringLiteral("qt_msgbox_label") ||
            label->objectName() == QStringLiteral("Text"))
          text = label->text();
      texts << text;
      QAbstractButton *button = nullptr;
      // No is preferred over OK, and only a visible button counts, since a dialog can keep buttons
      // it does not show.
      for (const char *name : {"No_Button", "OK_Button"})
        if (auto *b = dialog->findChild<QAbstractButton *>(QString::fromLatin1(name)); b && b->isVisible()) {
          button = b;
          break;
        }
      QMetaObject::invokeMethod(
          dialog,
          [dialog, button] {
            if (button)
              button->click();
            else
              dialog->close();
          },
          Qt::QueuedConnection);
    });
    m_poll.start(10);
  }
  QStringList texts;

private:
  QTimer m_poll;
  // A QPointer turns null when the dialog is deleted, so a new dialog created at the same address
  // is not mistaken for the one already answered.
  QPointer<QWidget> m_last;
};

// What the program writes to standard error while this lives.
class StderrCapture {
public:
  // If the temporary file cannot be opened nothing is redirected: m_saved stays -1, restore does
  // nothing and finish returns what the empty file holds. Flushing before the switch keeps text
  // buffered for the real stderr out of the file.
  StderrCapture() {
    if (!m_file.open())
      return;
    std::fflush(stderr);
    m_saved = ::dup(2);
    ::dup2(m_file.handle(), 2);
  }
  ~StderrCapture() { restore(); }
  // Restores first so later output goes back to the real stderr, then reads the file from its
  // start.
  QString finish() {
    restore();
    m_file.seek(0);
    return QString::fromLocal8Bit(m_file.readAll());
  }

private:
  void restore() {
    if (m_saved < 0)
      return;
    std::fflush(stderr);
    ::dup2(m_saved, 2);
    ::close(m_saved);
    // -1 marks the descriptor as restored, so the destructor after finish does nothing.
    m_saved = -1;
  }
  QTemporaryFile m_file;
  int m_saved = -1;
};

// The same options file the window reads at start and writes on close; init deletes it so every
// test begins from default options.
QString optionsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
         "/Fenwold/Orlavo/options.ini";
}

} // namespace

class tst_Lifecycle : public QObject {
  Q_OBJECT

  std::unique_ptr<TNotepad> m_window;
  // Tags appended by the hooks, in call order; cleared each time a window is made.
  QStringList m_calls;

  // Hooks are set before FormCreate, so start-up already goes through them. A document counts as
  // attached to a file unless it is named Untitled, reading is always reported as running, and
  // opening always succeeds and puts "opened text" in the editor.
  TNotepad &makeWindow(const QStringList &args = {}) {
    m_window = std::make_unique<TNotepad>(args);
    m_calls.clear();
    auto &h = m_window->hooks();
    h.fileAttached = [this] { return m_window->session().DocFileName() != QStringLiteral("Untitled"); };
    h.storeDocumentMemory = [this] { m_calls << "memory"; };
    h.rememberCursorAsLastPosition = [this] { m_calls << "last-position"; };
    h.save = [this] { m_calls << "save"; };
    h.isReading = [] { return true; };
    h.stopReading = [this] { m_calls << "stop-reading"; };
    h.openFile = [this](const QString &path, bool html) {
      m_calls << QStringLiteral("open %1 %2").arg(QFileInfo(path).fileName()).arg(html);
      m_window->ui().TEXT->setPlainText(QStringLiteral("opened text"));
      return true;
    };
    h.addToRecent = [this](const QString &path) { m_calls << "recent " + QFileInfo(path).fileName(); };
    h.writeRecentList = [this] { m_calls << "recent.ini"; };
    h.openUrl = [this](const QUrl &url) {
      m_calls << "open-url " + url.toLocalFile();
      return true;
    };
    m_window->FormCreate();
    return *m_window;
  }

  // A window with the real document commands behind it, as the program has.
  TNotepad &makeRealWindow(const QStringList &args, bool styledMessages) {
    // Keeps the hooks the window makes for itself; with styledMessages the program's own message
    // dialog is created before any question can be asked.
    m_window = std::make_unique<TNotepad>(args);
    m_window->FormCreate();
    if (styledMessages)
      m_window->CreateMessageDialog();
    return *m_window;
  }

private Q_SLOTS:
  void init() {
    QFile::remove(optionsPath());
    m_window.reset();
  }
  void cleanup() {
    // The hook lambdas capture this and test-local references that may be gone by now, so emptying
    // them keeps the destructor's close path from calling any of them.
    if (m_window)
      m_window->hooks() = MainWindowHooks{}; // nothing left to ask on the way out
    m_window.reset();
  }

  // Columns: the object name of the button to click (empty means the close box), whether a save
  // leaves saving cancelled, whether the close goes through, the save and stop-reading tags
  // expected, and whether the document is a converted text.
  void closingAChangedDocumentAsks_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("saveCancelled");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("converted");
    QTest::newRow("Yes saves and closes") << "Yes_Button" << false << true << QStringList{"save"} << false;
    QTest::newRow("Yes with Save As cancelled stays")
        << "Yes_Button" << true << false << QStringList{"save"} << false;
    QTest::newRow("No closes and stops reading")
        << "No_Button" << false << true << QStringList{"stop-reading"} << false;
    QTest::newRow("Cancel stays") << "Cancel_Button" << false << false << QStringList{} << false;
    QTest::newRow("close box stays") << "" << false << false << QStringList{} << false;
    // The changes made to a converted text exist nowhere else.
    QTest::newRow("changed converted text, Yes saves")
        << "Yes_Button" << false << true << QStringList{"save"} << true;
    QTest::newRow("changed converted text, Cancel stays")
        << "Cancel_Button" << false << false << QStringList{} << true;
  }

  void closingAChangedDocumentAsks() {
    QFETCH(QString, button);
    QFETCH(bool, saveCancelled);
    QFETCH(bool, closed);
    QFETCH(QStringList, calls);
    QFETCH(bool, converted);
    TNotepad &w = makeWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.session().setDocConverted(converted);
    w.session().setDocModified(true);
    w.session().setSaveCancelled(saveCancelled);
    // Replaced so a save sets saveCancelled as a cancelled Save As would; in the row where it
    // does, save is called yet the window stays open.
    w.hooks().save = [this, &w, saveCancelled] {
      m_calls << "save";
      w.session().setSaveCancelled(saveCancelled);
    };
    QVERIFY(!QFile::exists(optionsPath()));
    // Focus is taken away first, so the check at the end shows that Cancel put it back rather than
    // left it there.
    w.ui().TEXT->clearFocus();

    // Set up before close(), because close() asks its question modally and returns only after the
    // answer.
    const auto dialog = answerNextDialog(button);
    QCOMPARE(w.close(), closed);
    QVERIFY(dialog->seen);
    QCOMPARE(dialog->text, QStringLiteral("Document is not saved. Do you want to save it now?"));
    QCOMPARE(dialog->caption, QStringLiteral("Orlavo"));
    // Options are written on every close request, refused or not.
    QVERIFY(QFile::exists(optionsPath()));
    // Only the save and stop-reading tags are compared; the memory and recent-list tags written on
    // every close are left out.
    QCOMPARE(m_calls.filter(QRegularExpression("^(save|stop-reading)$")), calls);
    QCOMPARE(w.isVisible(), !closed);
    // Cancel puts the focus back into the editor.
    QCOMPARE(w.focusWidget() == w.ui().TEXT, button == "Cancel_Button");
  }

  void closingAnUnchangedDocumentDoesNotAsk() {
    // Whether converted or not, an unchanged document closes with no question.
    for (bool converted : {false, true}) {
      TNotepad &w = makeWindow();
      w.show();
      w.session().setDocFileName(QStringLiteral("/tmp/some.txt"));
      w.session().setDocModified(false);
      w.session().setDocConverted(converted);
      QVERIFY(w.close());
      QVERIFY(qApp->activeModalWidget() == nullptr);
      // Although isReading always returns true, no stop-reading tag appears: reading is stopped
      // only when the No answer is given.
      QCOMPARE(m_calls, (QStringList{"memory", "recent.ini"}));
    }
  }

  void spellCheckRefusesTheClose() {
    TNotepad &w = makeWindow();
    w.show();
    // While a spell check runs, close is refused and a message with only an OK button is shown,
    // captioned with the spell checker's name.
    w.hooks().spellCheckRunning = [] { return true; };
    const auto dialog = answerNextDialog("OK_Button");
    QVERIFY(!w.close());
    QCOMPARE(dialog->caption, QStringLiteral("Orlavo Spell Checker"));
    QVERIFY(w.isVisible());
  }

  void closingDeletesTheConverterTextFiles() {
    TNotepad &w = makeWindow();
    const QString temp = w.folders().tempFolder;
    QVERIFY(QDir(temp).exists());
    // After the close the two conv files are gone whatever the case of their names, while the
    // hidden .txt file and the .doc file remain.
    for (const char *name : {"conv1.txt", "CONV2.TXT", ".keep.txt", "keep.doc"}) {
      QFile f(temp + QLatin1String(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    w.show();
    QVERIFY(w.close());
    // QDir::Hidden is needed for .keep.txt to be listed at all.
    QStringList left = QDir(temp).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    QCOMPARE(left, (QStringList{".keep.txt", "keep.doc"}));
    // After closing, the window no longer accepts drops.
    QVERIFY(!w.acceptDrops());
  }

  void droppingSeveralFilesOpensTheFirstWithoutAsking() {
    TNotepad &w = makeWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.session().setDocFileName(QStringLiteral("/tmp/previous.txt"));
    w.session().setDocModified(true);
    w.session().setHtmlSourceMode(true);
    // 300 letters plus ".txt" make a 304-character name.
    const QString longName = QString(300, u'n') + ".txt"; // longer than any path limit of old
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/first dropped.txt"), QUrl::fromLocalFile("/tmp/second.txt"),
                  QUrl::fromLocalFile("/tmp/" + longName)});

    QWidget *target = w.ui().TEXT->viewport();
    const QPoint at = target->rect().center();
    // The drag-enter is sent and accepted first; the drop that follows is checked to be accepted
    // too.
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QVERIFY(drop.isAccepted());

    QVERIFY(qApp->activeModalWidget() == nullptr);
    // The changed document is not asked about: the cursor and the document memory are stored, only
    // the first file is opened, as plain text (0) although HTML source mode was on, and only it
    // goes to the recent list.
    QCOMPARE(m_calls, (QStringList{"last-position", "memory", "open first dropped.txt 0",
                                   "recent first dropped.txt"}));
    QCOMPARE(w.session().DocFileName(), QStringLiteral("/tmp/first dropped.txt"));
    QVERIFY(!w.session().HtmlSourceMode());
    // The dropped URL did not end up as text in the editor.
    QCOMPARE(w.ui().TEXT->toPlainText(), QStringLiteral("opened text"));

    // The whole path is taken, however long.
    mime.setUrls({QUrl::fromLocalFile("/tmp/" + longName)});
    QDragEnterEvent enterAgain(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enterAgain);
    QDropEvent again(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &again);
    QCOMPARE(w.session().DocFileName(), "/tmp/" + longName);
  }

  void droppedDocumentTakesTheStoredFontWithFontOverride() {
    // The font override is on when the window is made; the font itself is written only afterwards.
    QVERIFY(writeFileAtomically(optionsPath(), "[Text]\r\nFontOverride=1\r\n").ok());
    TNotepad &w = makeWindow();
    QVERIFY(w.options().fontOverride);
    // The options file changed meanwhile: the drop uses what it holds now.
    QVERIFY(writeFileAtomically(optionsPath(),
                                "[Text]\r\nFontOverride=1\r\nFont.Name=Courier\r\nFont.Size=17\r\n"
                                "Font.Style=B-U-\r\nFont.Color=255\r\n")
                .ok());
    // The text is replaced by the openFile hook's "opened text", so position 3 falls inside the
    // opened document.
    w.ui().TEXT->setPlainText("x");
    w.lifecycle().DropFiles({QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/b.txt")});
    QTextCursor c(w.ui().TEXT->document());
    c.setPosition(3);
    const QTextCharFormat f = c.charFormat();
    // Style B-U- means bold and underlined, not italic, and colour 255 reads as pure red.
    QCOMPARE(f.fontFamilies().toStringList().value(0), QStringLiteral("Courier"));
    QCOMPARE(f.fontPointSize(), 17.0);
    QVERIFY(f.fontWeight() >= QFont::Bold);
    QVERIFY(f.fontUnderline());
    QVERIFY(!f.fontItalic());
    QCOMPARE(f.foreground().color(), QColor(255, 0, 0));
    // Applying the font leaves no selection behind.
    QVERIFY(!w.ui().TEXT->textCursor().hasSelection());
  }

  void optionsComeBackNormalised() {
    // A window placed far off every screen, a speed between two steps, a short style code.
    QVERIFY(writeFileAtomically(optionsPath(),
                                "[Speech]\r\nSpeed=157\r\nPitch=152\r\n[Text]\r\nFont.Style=-I\r\n"
                                "Font.Name=Courier\r\nFont.Size=13\r\nWordWrap=0\r\n"
                                "BackgroundColor=$00FF00\r\n[View]\r\nStatusBar=0\r\nSpeech=0\r\nVoice=0\r\n"
                                "[Window]\r\nLeft=30000\r\nTop=-30000\r\nWidth=500\r\nHeight=400\r\n")
                .ok());
    // Options are read in FormCreate: italic comes from the second place of the style code,
    // $00FF00 is read as hexadecimal green, and the window placed at 30000 and -30000 is moved
    // onto the screen keeping its 500 by 400 size.
    TNotepad &w = makeWindow();
    QVERIFY(w.font().family() != QString() && w.ui().TEXT->font().italic());
    QCOMPARE(w.ui().TEXT->font().family(), QStringLiteral("Courier"));
    QCOMPARE(w.ui().TEXT->lineWrapMode(), QTextEdit::NoWrap);
    QCOMPARE(w.ui().TEXT->palette().color(QPalette::Base), QColor(0, 0xFF, 0));
    QVERIFY(w.ui().ProgramStatusBar->isHidden());
    QVERIFY(!w.ui().View_Status_Menu_Item->isChecked());
    QVERIFY(w.ui().Speech_Toolbar->isHidden() && !w.ui().SpeechToolbar_Action->isChecked());
    QVERIFY(w.ui().Voice_ToolBar->isHidden() && !w.ui().VoiceToolbar_Action->isChecked());
    QVERIFY(!w.ui().Standard_Toolbar->isHidden() && w.ui().StandardToolbar_Action->isChecked());
    // With the speech toolbar hidden, the standard toolbar starts at x 2.
    QCOMPARE(w.ui().Standard_Toolbar->x(), 2); // no speech toolbar to stand beside
    QVERIFY(!w.ui().WordWrap_Action->isChecked());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(screen.contains(QRect(w.pos(), w.size())));
    QCOMPARE(w.size(), QSize(500, 400));
    QCOMPARE(w.ui().Status_Action->text(), QStringLiteral("Editor (Type and Read)"));

    // Written back normalised: 157 and 152 snap to the step 150, the style code is padded to four
    // places as -I--, and the green is written in decimal as 65280.
    w.SaveOptions();
    TProfileIni ini(optionsPath());
    QCOMPARE(ini.ReadString("Speech", "Speed", ""), QStringLiteral("150"));
    QCOMPARE(ini.ReadString("Speech", "Pitch", ""), QStringLiteral("150"));
    QCOMPARE(ini.ReadString("Text", "Font.Style", ""), QStringLiteral("-I--"));
    QCOMPARE(ini.ReadString("Text", "BackgroundColor", ""), QStringLiteral("65280"));
    QCOMPARE(ini.ReadString("Text", "WordWrap", ""), QStringLiteral("0"));
    QCOMPARE(ini.ReadString("View", "StatusBar", ""), QStringLiteral("0"));
    QCOMPARE(ini.ReadString("View", "Speech", ""), QStringLiteral("0"));
    QCOMPARE(ini.ReadString("View", "Voice", ""), QStringLiteral("0"));
    QCOMPARE(ini.ReadString("View", "Standard", ""), QStringLiteral("1"));
    QCOMPARE(ini.ReadInteger("Window", "Left", -1), w.x());
    QCOMPARE(ini.ReadInteger("Window", "Width", -1), 500);
    // Saving goes through only one hook, the one that writes the recent list.
    QCOMPARE(m_calls, QStringList{"recent.ini"});
  }

  // Closing while maximized writes Maximized=1 and the maximized width and height.
  void closingMaximizedWritesTheMaximizedBounds() {
    TNotepad &w = makeWindow();
    w.showMaximized();
    QTRY_VERIFY(w.isMaximized());
    QVERIFY(w.close());
    TProfileIni ini(optionsPath());
    QCOMPARE(ini.ReadInteger("Window", "Maximized", -1), 1);
    QCOMPARE(ini.ReadInteger("Window", "Width", -1), w.width());
    QCOMPARE(ini.ReadInteger("Window", "Height", -1), w.height());
  }

  void maximizedWindowComesBackMaximized() {
    // Extreme values, the largest int as Left and the smallest as Width, must still give a
    // maximized window that lies on the screen.
    QVERIFY(writeFileAtomically(optionsPath(),
                                "[Window]\r\nMaximized=1\r\nLeft=2147483647\r\nWidth=-2147483648\r\n")
                .ok());
    TNotepad &w = makeWindow();
    w.show();
    QTRY_VERIFY(w.isMaximized());
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().intersects(w.geometry()));
  }

  void statusActionIsFifteenPercentRoundedToEven() {
    TNotepad &w = makeWindow();
    w.show();
    // A text that fits: the panel is exactly 15 % of the window.
    w.ui().Status_Action->setText(QStringLiteral("Editor"));
    // The panel is 15 % of the window width rounded half to even: 850 gives 127.5 and 128, 830
    // gives 124.5 and 124, 810 gives 121.5 and 122, and 800 gives exactly 120.
    for (auto [width, expected] : {std::pair{850, 128}, {830, 124}, {810, 122}, {800, 120}}) {
      w.resize(width, 500);
      QTRY_COMPARE(w.width(), width);
      QTRY_COMPARE(w.ui().Status_Action->width(), expected);
    }
  }

  // The state and position panels grow to show their whole text at the default width,
  // in every shipped language, and never below their minimums.
  void statusPanelsShowTheirWholeText() {
    TNotepad &w = makeWindow();
    w.show();
    w.resize(800, 600);
    QTRY_COMPARE(w.width(), 800);
    QLabel *state = w.ui().Status_Action;
    QLabel *position = w.ui().Status_Cursor_Pos;
    const QString texts[] = {QStringLiteral("Editor (Type and Read)"),
                             QStringLiteral("Editor (Tippen und Vorlesen)"),
                             QStringLiteral("\u00c9diteur (Lecture \u00e0 la frappe)")};
    for (const QString &text : texts) {
      state->setText(text);
      // The state panel widens to its whole text in each language and never drops below 120.
      QTRY_VERIFY2(state->width() >= state->fontMetrics().horizontalAdvance(text), qPrintable(text));
      QVERIFY(state->width() >= 120);
    }
    position->setText(QStringLiteral("12345 : 123456"));
    // The position panel's width must hold its indent as well as the text; for a short text it
    // stays at least 59.
    QTRY_VERIFY(position->width() >=
                position->indent() + position->fontMetrics().horizontalAdvance(position->text()));
    position->setText(QStringLiteral("1 : 1"));
    QTRY_VERIFY(position->width() >= 59);
  }

  // The tips panel's links keep their whole text in the shipped languages' wordings.
  void panelLinksShowTheirWholeText() {
    TNotepad &w = makeWindow();
    w.show();
    QLabel *link = w.ui().Link1;
    // The width is taken once, so each text is measured against the same space.
    const int width = link->contentsRect().width();
    for (const QString &text :
         {QStringLiteral("Website von Fenwold \u00a9"), QStringLiteral("Site web de Fenwold \u00a9"),
          QStringLiteral("Fenwold \u00a9 website")}) {
      link->setText(text);
      // A text that fits is left as it is with no tooltip, and fitting it again changes nothing.
      fitLabelText(link);
      QCOMPARE(link->text(), text);
      QVERIFY2(link->fontMetrics().horizontalAdvance(text) <= width, qPrintable(text));
      QVERIFY(link->toolTip().isEmpty());
      fitLabelText(link); // again: nothing changes
      QCOMPARE(link->text(), text);
    }
    // Far too long: the rest is elided and the whole text is the tooltip.
    const QString tooLong = QStringLiteral("A link text much longer than any panel could ever show");
    link->setText(tooLong);
    fitLabelText(link);
    // A text too long is cut and ends in an ellipsis, U+2026, and the tooltip keeps the full text
    // even after a second fit of the already cut text.
    QVERIFY(link->text().endsWith(QChar(0x2026)));
    QCOMPARE(link->toolTip(), tooLong);
    fitLabelText(link);
    QCOMPARE(link->toolTip(), tooLong);
  }

  void captionCarriesItsMarks() {
    // The -LNGDEBUG argument puts the window in language debug mode, which adds its mark to the
    // caption; entry 33 of the language text supplies the converted mark.
    TNotepad &w = makeWindow({"-LNGDEBUG"});
    w.hooks().languageText = [](int n) {
      return n == 33 ? QStringLiteral("converted from Word") : QString();
    };
    w.session().setDocFileName(QStringLiteral("/home/u/report.doc"));
    w.session().setDocConverted(true);
    w.setGhostMode(true);
    w.UpdateWindowCaption();
    QCOMPARE(w.windowTitle(),
             QStringLiteral("report.doc \u2014 Orlavo  {Ghost} (Language debug mode) [converted from Word]"));
    // The taskbar title carries the document and the program with its major version, without the
    // marks.
    QCOMPARE(w.taskbarTitle(), QStringLiteral("report.doc \u2014 Orlavo 5"));
  }

  void windowKeys() {
    TNotepad &w = makeWindow();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.ui().TEXT->setFocus();
    const auto csa = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;

    // Keys reach the window before the editor: none of them types anything.
    QTest::keyClick(w.ui().TEXT, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    // Ctrl+Alt+1 opens the data folder through openUrl and records nothing else.
    QCOMPARE(m_calls, QStringList{"open-url " + w.folders().dataFolder});

    QTest::keyClick(w.ui().TEXT, Qt::Key_T, csa);
    // Ctrl+Shift+Alt+T turns translucency on at 220. Keypad plus lowers the value by 10 and each
    // keypad minus raises it by 10: 210, then 220, 230, 240, 250, and one more gives 260, kept as
    // 4.
    QVERIFY(w.lifecycle().translucent());
    QCOMPARE(int(w.lifecycle().opacity()), 220);
    QTest::keyClick(w.ui().TEXT, Qt::Key_Plus, csa | Qt::KeypadModifier);
    QCOMPARE(int(w.lifecycle().opacity()), 210);
    QTest::keyClick(w.ui().TEXT, Qt::Key_Minus, csa | Qt::KeypadModifier);
    QTest::keyClick(w.ui().TEXT, Qt::Key_Minus, csa | Qt::KeypadModifier);
    QTest::keyClick(w.ui().TEXT, Qt::Key_Minus, csa | Qt::KeypadModifier);
    QTest::keyClick(w.ui().TEXT, Qt::Key_Minus, csa | Qt::KeypadModifier);
    QCOMPARE(int(w.lifecycle().opacity()), 250);
    QTest::keyClick(w.ui().TEXT, Qt::Key_Minus, csa | Qt::KeypadModifier);
    QCOMPARE(int(w.lifecycle().opacity()), 4); // wraps as an 8-bit value
    QTest::keyClick(w.ui().TEXT, Qt::Key_T, csa);
    QVERIFY(!w.lifecycle().translucent());

    QTest::keyClick(w.ui().TEXT, Qt::Key_G, csa);
    QVERIFY(w.ghostMode());
    QVERIFY(w.windowTitle().contains(QStringLiteral("  {Ghost}")));
    // The white editor is cut out of the window's shape; the status bar is not.
    QVERIFY(!w.mask().isEmpty());
    const QPoint inEditor = w.ui().TEXT->viewport()->mapTo(&w, w.ui().TEXT->viewport()->rect().center());
    QVERIFY(!w.mask().contains(inEditor));
    QTest::keyClick(w.ui().TEXT, Qt::Key_G, csa);
    QVERIFY(!w.ghostMode());
    QVERIFY(w.mask().isEmpty());
    QVERIFY(!w.windowTitle().contains(QStringLiteral("{Ghost}")));

    const bool listShown = !w.ui().LngElements->isHidden();
    // F6 shows or hides the language element list only in language debug mode; otherwise it is
    // ignored.
    QTest::keyClick(w.ui().TEXT, Qt::Key_F6); // not in language debug mode: nothing
    QCOMPARE(!w.ui().LngElements->isHidden(), listShown);
    w.setLanguageDebugMode(true);
    QTest::keyClick(w.ui().TEXT, Qt::Key_F6);
    QCOMPARE(!w.ui().LngElements->isHidden(), !listShown);
    QTest::keyClick(w.ui().TEXT, Qt::Key_F6);
    QCOMPARE(!w.ui().LngElements->isHidden(), listShown);
    w.setLanguageDebugMode(false);
    // Shift with the left Super key, sent to the editor, makes the window frameless and maximized;
    // Shift with the right Super key, sent to the window, undoes both.
    QTest::keyClick(w.ui().TEXT, Qt::Key_Super_L, Qt::ShiftModifier);
    QTRY_VERIFY(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QTRY_VERIFY(w.isMaximized());
    QTest::keyClick(&w, Qt::Key_Super_R, Qt::ShiftModifier);
    QTRY_VERIFY(!w.windowFlags().testFlag(Qt::FramelessWindowHint));
    QTRY_VERIFY(!w.isMaximized());
    // Every key went to the window first, so the editor is still empty.
    QVERIFY(w.ui().TEXT->toPlainText().isEmpty());
  }

  void unattendedRunEndsByItself() {
    // A missing document with /R /C closes the window by itself, shows no dialog and ends with
    // DocumentNotOpened, although the document is marked as changed.
    TNotepad &w = makeWindow({"/tmp/does-not-exist.txt", "/R", "/C"});
    w.show();
    QVERIFY(w.unattended());
    w.session().setDocModified(true); // never asked about
    QSignalSpy closed(qApp, &QGuiApplication::lastWindowClosed);
    w.ProcessCmdLineParams();
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(qApp->activeModalWidget() == nullptr);
    QCOMPARE(w.exitStatus(), exit_status::DocumentNotOpened);

    // The lower-case /c works as well; reading starts at once, and FinishCloseAfterReading closes
    // the changed document with status Ok.
    TNotepad &w2 = makeWindow({"/R", "/c"});
    bool readingStarted = false;
    w2.hooks().readFromBeginning = [&] { readingStarted = true; };
    w2.show();
    w2.ProcessCmdLineParams();
    QVERIFY(readingStarted);
    QVERIFY(w2.switches().CloseAfterReading);
    QVERIFY(w2.isVisible());
    w2.session().setDocModified(true);
    w2.FinishCloseAfterReading(true);
    QTRY_VERIFY(!w2.isVisible());
    QCOMPARE(w2.exitStatus(), exit_status::Ok);

    TNotepad &w3 = makeWindow({"/R", "/C"});
    w3.hooks().readFromBeginning = [] {};
    w3.show();
    w3.ProcessCmdLineParams();
    // An error raised during an unattended run shows no box, closes the window and sets the Error
    // status.
    w3.ApplicationEventsException(QStringLiteral("engine failed")); // no box in this run
    QTRY_VERIFY(!w3.isVisible());
    QCOMPARE(w3.exitStatus(), exit_status::Error);
  }

  void unattendedRunWithoutReadingEndsInsteadOfWaiting() {
    QFile doc(QDir::tempPath() + "/orlavo-lifecycle-doc.txt");
    QVERIFY(doc.open(QIODevice::WriteOnly));
    doc.write("text");
    doc.close();
    TNotepad &w = makeWindow({doc.fileName(), "/R", "/C"});
    // Without a reading hook the document is still opened, but the run ends at once with
    // NothingSpoken.
    w.hooks().readFromBeginning = nullptr; // no reading subsystem
    w.show();
    w.ProcessCmdLineParams();
    QVERIFY(m_calls.contains("open orlavo-lifecycle-doc.txt 0"));
    QTRY_VERIFY(!w.isVisible());
    QCOMPARE(w.exitStatus(), exit_status::NothingSpoken);

    // Recording: the output file and the format go to the recording subsystem.
    TNotepad &r = makeWindow({doc.fileName(), "/R", "/F", "/tmp/out.mp3", "/FFORMAT", "mp3", "/C"});
    QString recorded;
    r.hooks().recordToFile = [&](const QString &file, bool mp3) { recorded = file + (mp3 ? " MP3" : ""); };
    r.ProcessCmdLineParams();
    QCOMPARE(recorded, QStringLiteral("/tmp/out.mp3 MP3"));
    QCOMPARE(r.switches().RecordOutputFormat, QStringLiteral("MP3"));
    QVERIFY(r.switches().CloseAfterReading);
    doc.remove();
  }

  // "/R /C" never waits for a person: every question on the way takes the answer that
  // loses nothing, and the run ends with a failure status and the reason on standard
  // error. The document that could not be opened stays out of the recent list.
  void unattendedRunAnswersEveryQuestion_data() {
    // Columns: the document to open, whether a question is asked while reading, the exit status
    // expected, and the answer the run must report on standard error.
    QTest::addColumn<QString>("document");
    QTest::addColumn<bool>("askWhileReading");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answered");
    QTest::newRow("converter plug-in missing")
        << "page.html" << false << exit_status::DocumentNotOpened << "[answered No: nobody to ask]";
    // /proc/self/mem exists but cannot be read as a document, so the error is answered with OK.
    QTest::newRow("document cannot be read")
        << "/proc/self/mem" << false << exit_status::DocumentNotOpened << "[answered OK: nobody to ask]";
    QTest::newRow("question while reading")
        << "text.txt" << true << exit_status::Error << "[answered Cancel: nobody to ask]";
  }
  void unattendedRunAnswersEveryQuestion() {
    QFETCH(QString, document);
    QFETCH(bool, askWhileReading);
    QFETCH(int, status);
    QFETCH(QString, answered);
    QTemporaryDir dir;
    // Absolute paths are used as given; any other name is created in the temporary folder with a
    // short HTML text.
    const QString path = document.startsWith(u'/') ? document : dir.filePath(document);
    if (!document.startsWith(u'/')) {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("<p>Some text to read.</p>");
    }
    // The real window with the program's message dialog: an empty dialogs.texts then shows that no
    // question reached the screen.
    TNotepad &w = makeRealWindow({path, "/R", "/C"}, /*styledMessages=*/true);
    QVERIFY(w.unattended());
    int answer = 0;
    w.hooks().readFromBeginning = [&] {
      if (askWhileReading)
        answer =
            w.MessageDialog(QStringLiteral("The output file exists.\nReplace it?"), message_icon::Question,
                            QStringLiteral("Orlavo"), message_buttons::YesNoCancel);
    };
    w.show();
    // Any dialog that does appear is answered and recorded, so the test fails on the texts check
    // instead of waiting.
    EveryDialogAnswered dialogs;
    // The capture starts before the command line is processed, so every line the run writes is
    // caught.
    StderrCapture err;
    w.ProcessCmdLineParams();
    QTRY_VERIFY(!w.isVisible());
    const QString said = err.finish();
    QCOMPARE(dialogs.texts, QStringList{});
    QCOMPARE(w.exitStatus(), status);
    QVERIFY2(said.startsWith(QStringLiteral("orlavo: ")) && said.contains(answered), qPrintable(said));
    if (askWhileReading) {
      // The question gets the Cancel answer, and the line break in its text becomes a space on
      // standard error.
      QCOMPARE(answer, message_result::Cancel);
      QVERIFY2(said.contains(QStringLiteral("The output file exists. Replace it?")), qPrintable(said));
    } else {
      QVERIFY2(said.contains(QStringLiteral("cannot open \"%1\"").arg(path)), qPrintable(said));
      QVERIFY(!w.documents().bookmarks().recentFiles().paths().contains(path));
    }
  }

  // A document that could not be opened, from the command line or dropped, does not
  // go into the recent list; a dropped one leaves the document shown as it was.
  void failedOpeningStaysOutOfTheRecentList_data() {
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QString>("document");
    for (bool dropped : {false, true}) {
      const char *how = dropped ? "dropped" : "command line";
      // Each failure is tried both from the command line and as a dropped file.
      QTest::addRow("%s, converter plug-in missing", how) << dropped << "report.doc";
      QTest::addRow("%s, cannot be read", how) << dropped << "/proc/self/mem";
    }
  }
  void failedOpeningStaysOutOfTheRecentList() {
    QFETCH(bool, dropped);
    QFETCH(QString, document);
    QTemporaryDir dir;
    const QString path = document.startsWith(u'/') ? document : dir.filePath(document);
    const QString shown = dir.filePath("shown.txt");
    // The /proc path is never written; only the other files are created.
    for (const QString &file : {path, shown}) {
      if (file.startsWith(QStringLiteral("/proc")))
        continue;
      QFile f(file);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("shown text");
    }
    // The dropped rows start with no document; the others open the failing one from the command
    // line, and no message dialog of the program's own is created.
    TNotepad &w = makeRealWindow(dropped ? QStringList{} : QStringList{path}, /*styledMessages=*/false);
    w.show();
    EveryDialogAnswered dialogs; // No to installing the plug-in, OK to the error
    if (dropped) {
      // The readable file is dropped first, so it heads the recent list and is what the window
      // shows when the second drop fails.
      QVERIFY(w.lifecycle().DropFiles({shown}));
      QCOMPARE(w.documents().bookmarks().recentFiles().paths().first(), shown);
      QVERIFY(w.lifecycle().DropFiles({path}));
      QCOMPARE(w.session().DocFileName(), shown);
      QCOMPARE(w.ui().TEXT->toPlainText(), QStringLiteral("shown text"));
      QVERIFY(w.windowTitle().startsWith(QStringLiteral("shown.txt")));
    } else {
      w.ProcessCmdLineParams();
      QVERIFY(w.session().DocFileName() != path);
    }
    // Exactly one dialog is seen: No to installing the plug-in or OK to the read error.
    QTRY_COMPARE(dialogs.texts.size(), 1);
    QVERIFY(!w.documents().bookmarks().recentFiles().paths().contains(path));
  }

  void loggingSwitchWritesTheStartOfTheRun() {
    // The /logging switch turns logging on when the command line is processed; the file is removed
    // first so only this run's lines are read.
    TNotepad &w = makeWindow({"/logging"});
    QFile::remove(w.log().currentFile());
    w.ProcessCmdLineParams();
    QVERIFY(w.loggingEnabled());
    QFile log(w.log().currentFile());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(log.readAll()).split("\r\n");
    // Split on CR LF, two ended lines give three parts: twenty '=' signs, a line ending in a
    // colon, and an empty remainder.
    QCOMPARE(lines.size(), 3); // two lines, each ended by CR LF
    QCOMPARE(lines[0], QString(20, u'='));
    QVERIFY(lines[1].endsWith(u':') && lines[1].size() > 5);
    QVERIFY(lines[2].isEmpty());
  }

  void readWithoutCloseKeepsTheWindow() {
    // /C without /R neither closes after reading nor makes the run unattended.
    TNotepad &w = makeWindow({"/C"});
    w.ProcessCmdLineParams();
    QVERIFY(!w.switches().CloseAfterReading);
    QVERIFY(!w.unattended());
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_Lifecycle)
#include "tst_Lifecycle.moc"
