/*
 * Drives the spelling commands end to end through a fake main window. Each test builds a
 * FakeWindow, gets a SpellCommands from commandsFor and triggers the speller action. It then
 * answers the spelling dialog by clicking its buttons once waitForWord sees the word it expects.
 * The window records every text and icon it is asked to show, so reports and warnings are checked
 * as strings. All command objects of one test object share a marker file in one runtime folder,
 * which lets a test hold that marker itself to look like a check running elsewhere.
 */
#include "TestEnvironment.h"
#include "base/AppFolders.h"
#include "base/MessageDialogApi.h"
#include "base/ProgramOptions.h"
#include "localisation/MessageList.h"
#include "spell/SpellHighlighter.h"
#include "spell/SpellMarker.h"
#include "spell/ui/SpellCommands.h"
#include "spell/ui/uSpell.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtTest>

using namespace orlavo;

namespace {

// The main window as the spelling commands see it: an editor, the command, the status
// label, the options, and a message dialog that records what it was asked to show.
class FakeWindow : public SpellWindowApi {
public:
  // Wires the editor, the action and the status label into the widget set the commands receive.
  // The data folder is a fresh temporary folder with a trailing slash, so every window starts from
  // an empty data folder of its own.
  FakeWindow() {
    m_folders.dataFolder = home.path() + u'/';
    editor.resize(500, 300);
    widgets.TEXT = &editor;
    widgets.Edit_Speller_Action = &action;
    widgets.Status_Action = &status;
  }
  QWidget *dialogParent() override { return &editor; }
  // Gives text only for the two numbers the tests look for; any other number yields an empty
  // string. The %ERROR% placeholder is how the no-dictionary test finds the reason placed after
  // "Cannot check: ".
  QString Lng(int n) const override {
    return n == 2014   ? QStringLiteral("busy")
           : n == 9329 ? QStringLiteral("Cannot check: %ERROR%")
                       : QString();
  }
  // Uses the built-in message texts, so the completion reports compared below come from
  // MessageList and not from the fake.
  QString MessageText(int n) const override { return MessageList::builtInText(n); }
  // Records each text and icon and always answers Ok, so no check waits on a real dialog; the
  // caption and buttons arguments are ignored.
  int MessageDialog(const QString &text, int icon, const QString &, int) override {
    messages.append(text);
    icons.append(icon);
    return message_result::Ok;
  }
  ProgramOptions &programOptions() override { return options; }
  const AppFolders &folders() const override { return m_folders; }

  // Owned by the window, so the data folder exists for the window's whole life and is removed with
  // it.
  QTemporaryDir home;
  ProgramOptions options;
  QTextEdit editor;
  QAction action;
  QLabel status;
  // Holds pointers to the editor, action and status label above, so the commands must not outlive
  // the window they were made for.
  SpellWidgets widgets;
  QStringList messages;
  QList<int> icons;

private:
  AppFolders m_folders;
};

} // namespace

class tst_SpellCommands : public QObject {
  Q_OBJECT

private:
  // One runtime folder for the whole test object; every command object made by commandsFor points
  // at the same marker file inside it.
  QTemporaryDir m_runtime;
  std::unique_ptr<SpellCommands> commandsFor(FakeWindow &w) {
    auto c = std::make_unique<SpellCommands>(w.widgets, w);
    // Puts the marker at a known path, so a test can acquire or inspect the very same file through
    // its own SpellMarker.
    c->setMarkerPath(m_runtime.path() + QStringLiteral("/marker.lock"));
    return c;
  }
  // Polls, with the default five-second limit of qWaitFor, until the dialog is visible, shows the
  // word in its context and has enabled its suggestions list. Only then does an answer go to that
  // word.
  static bool waitForWord(SpellCommands &c, const QString &word) {
    return QTest::qWaitFor([&] {
      return c.dialog() && c.dialog()->isVisible() &&
             c.dialog()->Context_Text->toPlainText().contains(word) &&
             c.dialog()->Suggestions_List->isEnabled();
    });
  }
  // Takes a pointer to a button member of TfrmSpell, so one helper can click any button. An empty
  // replacement leaves the change-to box as the dialog filled it.
  static void answer(SpellCommands &c, QPushButton *(TfrmSpell::*button), const QString &replacement = {}) {
    if (!replacement.isEmpty())
      c.dialog()->ChangeTo_Edit->setText(replacement);
    (c.dialog()->*button)->click();
  }

private Q_SLOTS:
  // Four changes are counted: Change All turns both "Ths" into "This", a chosen suggestion gives
  // "test", and "agian" becomes "again". "speling" is ignored, and afterwards bold, red and italic
  // runs keep their formats.
  void correctsWordsAndKeepsTheFormatting() {
    FakeWindow w;
    // With the count on, the completion message ends with the number of changes; the selection
    // test leaves it off and its message stops after the line breaks.
    w.options.changesCount = true;
    w.editor.setHtml(QStringLiteral("<p>Ths is a <b>bold</b> tset with speling and "
                                    "<span style=\"color:#ff0000\">red</span> text. Ths <i>agian</i>.</p>"));
    // With an empty undo stack, the single undo at the end must return exactly to this text.
    w.editor.document()->clearUndoRedoStacks();
    const QString before = w.editor.toPlainText();
    auto c = commandsFor(w);
    QSignalSpy finished(c.get(), &SpellCommands::checkFinished);
    w.action.trigger();
    QVERIFY(c->running());
    w.action.trigger(); // a second press while the check runs does nothing
    QVERIFY(waitForWord(*c, QStringLiteral("Ths")));
    QVERIFY(c->dialog()->Suggestions_List->count() > 0);
    answer(*c, &TfrmSpell::ChangeAll_Button, QStringLiteral("This"));
    QVERIFY(waitForWord(*c, QStringLiteral("tset")));
    const QList<QListWidgetItem *> test =
        c->dialog()->Suggestions_List->findItems(QStringLiteral("test"), Qt::MatchExactly);
    QCOMPARE(test.size(), 1);
    c->dialog()->Suggestions_List->setCurrentItem(test.first()); // choosing a suggestion fills the box
    QCOMPARE(c->dialog()->ChangeTo_Edit->text(), QStringLiteral("test"));
    answer(*c, &TfrmSpell::Change_Button);
    QVERIFY(waitForWord(*c, QStringLiteral("speling")));
    answer(*c, &TfrmSpell::Ignore_Button);
    QVERIFY(waitForWord(*c, QStringLiteral("agian"))); // the second "Ths" was changed without asking
    answer(*c, &TfrmSpell::Change_Button, QStringLiteral("again"));
    // wait only sees a new emission, so if the signal fired before the wait started it returns
    // false; a count of one is accepted then.
    QVERIFY(finished.wait(5000) || finished.count() == 1);
    QCOMPARE(finished.first().first().toInt(), 4);

    QCOMPARE(w.editor.toPlainText(),
             QStringLiteral("This is a bold test with speling and red text. This again."));
    // Places the cursor one character into the word, because charFormat reports the character
    // before the cursor; at the word's first position it would read the text in front of it.
    QTextCursor at(w.editor.document());
    auto formatAt = [&](const QString &word) {
      at.setPosition(static_cast<int>(w.editor.toPlainText().indexOf(word)) + 1);
      return at.charFormat();
    };
    QVERIFY(formatAt(QStringLiteral("bold")).font().bold());
    QCOMPARE(formatAt(QStringLiteral("red")).foreground().color(), QColor(Qt::red));
    QVERIFY(formatAt(QStringLiteral("again")).font().italic()); // the changed word keeps its own look
    QVERIFY(!formatAt(QStringLiteral("test")).font().bold());
    QVERIFY(!w.editor.textCursor().hasSelection());
    QCOMPARE(w.messages.size(), 1);
    QCOMPARE(w.messages.first(), QStringLiteral("The spelling check is complete.\r\n\r\nChanges made: 4"));
    QVERIFY(!c->running());
    // The marker is released once the check ends, so nothing still looks like a running check.
    QVERIFY(!SpellMarker(m_runtime.path() + QStringLiteral("/marker.lock")).existsElsewhere());
    w.editor.undo(); // all changes are one step
    QCOMPARE(w.editor.toPlainText(), before);
  }

  // Only the selection is checked, and without its surrounding spaces; the misspelt "Wrng" words
  // outside stay as they are. Afterwards the whole range is selected again, spaces included,
  // widened to fit the new word.
  void aSelectionIsCheckedTrimmedAndSelectedAfterwards() {
    FakeWindow w;
    w.editor.setPlainText(QStringLiteral("Wrng start.   tset  \nAnd wrng end."));
    QTextCursor sel(w.editor.document());
    // Positions 11 to 20 cover three spaces, "tset" and two spaces, right after the 11 characters
    // of "Wrng start.".
    sel.setPosition(11);
    sel.setPosition(20, QTextCursor::KeepAnchor); // "   tset  "
    w.editor.setTextCursor(sel);
    auto c = commandsFor(w);
    QSignalSpy finished(c.get(), &SpellCommands::checkFinished);
    w.action.trigger();
    QVERIFY(waitForWord(*c, QStringLiteral("tset")));
    QCOMPARE(c->dialog()->Context_Text->toPlainText(), QStringLiteral("tset"));
    answer(*c, &TfrmSpell::Change_Button, QStringLiteral("tests"));
    QVERIFY(finished.wait(5000) || finished.count() == 1);
    QCOMPARE(w.editor.toPlainText(), QStringLiteral("Wrng start.   tests  \nAnd wrng end."));
    // The selection is one character longer than before, because "tests" is one character longer
    // than "tset".
    QCOMPARE(w.editor.textCursor().selectedText(), QStringLiteral("   tests  "));
    QCOMPARE(w.messages.first(), QStringLiteral("The spelling check is complete.\r\n\r\n")); // count off
  }

  // Closing ends the check at once: checkFinished has already fired when click returns, the
  // earlier change stays, and "anothr" is left untouched.
  void closingEarlyKeepsTheAnswersSoFar() {
    FakeWindow w;
    w.editor.setPlainText(QStringLiteral("One wrng and anothr wrd."));
    auto c = commandsFor(w);
    QSignalSpy finished(c.get(), &SpellCommands::checkFinished);
    w.action.trigger();
    QVERIFY(waitForWord(*c, QStringLiteral("wrng")));
    answer(*c, &TfrmSpell::Change_Button, QStringLiteral("wrong"));
    QVERIFY(waitForWord(*c, QStringLiteral("anothr")));
    c->dialog()->Close_Button->click();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(w.editor.toPlainText(), QStringLiteral("One wrong and anothr wrd."));
    QVERIFY(!c->dialog()->isVisible());
  }

  // In the first phase another holder of the same marker stops the command before it starts and
  // shows the busy text with a Warning icon. In the second phase the marker is free but no
  // dictionary is found: the check starts, then ends with the error text, no finished signal and
  // an unchanged document.
  void aCheckElsewhereOrNoDictionaryLeavesTheDocumentAlone() {
    FakeWindow w;
    w.editor.setPlainText(QStringLiteral("Ths text"));
    auto c = commandsFor(w);
    SpellMarker other(m_runtime.path() + QStringLiteral("/marker.lock"));
    QVERIFY(other.acquire());
    w.action.trigger();
    QVERIFY(!c->running());
    QCOMPARE(w.messages, QStringList{QStringLiteral("busy")});
    QCOMPARE(w.icons.first(), message_icon::Warning);
    other.release();

    // Makes a folder that was never created the only place searched for dictionaries.
    c->setDictionaryFolders({w.home.path() + QStringLiteral("/none")});
    QVERIFY(!c->IsWordInstalled());
    QSignalSpy finished(c.get(), &SpellCommands::checkFinished);
    w.action.trigger();
    // With no dictionary the check ends on its own, so the test only waits and answers no dialog.
    QVERIFY(QTest::qWaitFor([&] { return !c->running(); }));
    QCOMPARE(w.messages.size(), 2);
    QVERIFY(
        w.messages.last().startsWith(QStringLiteral("Cannot check: No spelling dictionary is installed")));
    QCOMPARE(w.editor.toPlainText(), QStringLiteral("Ths text"));
    QCOMPARE(finished.count(), 0);
  }

  // Two languages pass without any message. The failing one shows one message naming the language
  // asked for and the installed ones, German and EnglishUS.
  void aLanguageWithoutDictionaryNamesTheInstalledOnes() {
    FakeWindow w;
    auto c = commandsFor(w);
    QVERIFY(c->checkLanguageAvailable(7));
    QVERIFY(c->checkLanguageAvailable(1)); // no proofing needs no dictionary
    QVERIFY(w.messages.isEmpty());
    QVERIFY(!c->checkLanguageAvailable(14)); // Italian
    QCOMPARE(w.messages.size(), 1);
    QVERIFY(w.messages.first().contains(QStringLiteral("Italian")));
    QVERIFY(w.messages.first().contains(QStringLiteral("German")) &&
            w.messages.first().contains(QStringLiteral("EnglishUS")));
  }

  // About five million characters, with the only misspelt word at the very end. The trigger must
  // return within 1.5 s while the scan goes on, and the dialog may take up to a minute to appear.
  void aLargeDocumentIsScannedWithoutBlockingTheWindow() {
    FakeWindow w;
    QString big;
    while (big.size() < 5'000'000)
      big += QStringLiteral("The quick brown fox jumps over the lazy dog and keeps running home. ");
    big += QStringLiteral("Finaly");
    w.editor.setPlainText(big);
    auto c = commandsFor(w);
    QElapsedTimer t;
    t.start();
    w.action.trigger();
    QVERIFY2(t.elapsed() < 1500, "the command returned only after the scan");
    QVERIFY(c->running());
    QVERIFY(QTest::qWaitFor([&] { return c->dialog() && c->dialog()->isVisible(); }, 60000));
    // The change-to box starts filled with the misspelt word itself.
    QCOMPARE(c->dialog()->ChangeTo_Edit->text(), QStringLiteral("Finaly"));
    c->dialog()->Close_Button->click();
    QVERIFY(!c->running());
  }

  // Turning on checking while typing returns within a second, and the highlighter then judges
  // words in the background. Its known map holds true for correct words and false for misspelt
  // ones. The underlines live only in the block layouts, so the document is neither modified nor
  // given an undo step.
  void misspeltWordsAreUnderlinedWhileTypingWithoutTouchingTheDocument() {
    FakeWindow w;
    QString big;
    while (big.size() < 1'000'000)
      big += QStringLiteral("Plain words in a paragraph that keeps going on.\n");
    w.editor.setPlainText(big + QStringLiteral("A wrng word at the end."));
    // Reset after loading, so the isModified and isUndoAvailable checks below see only what the
    // highlighter did.
    w.editor.document()->setModified(false);
    w.editor.document()->clearUndoRedoStacks();
    auto c = commandsFor(w);
    QElapsedTimer t;
    t.start();
    c->setAsYouType(true);
    QVERIFY2(t.elapsed() < 1000, "switching on waited for the dictionary");
    SpellHighlighter *h = c->highlighter();
    QVERIFY(h);
    // Allows 30 s for the highlighter to reach "wrng", which sits behind about a million
    // characters of correct text.
    QVERIFY(QTest::qWaitFor([&] { return h->idle() && h->known().contains(QStringLiteral("wrng")); }, 30000));
    QVERIFY(!h->known().value(QStringLiteral("wrng")));
    QVERIFY(h->known().value(QStringLiteral("paragraph")));
    const QTextBlock last = w.editor.document()->lastBlock();
    const QList<QTextLayout::FormatRange> marks = last.layout()->formats();
    // Only "wrng" is marked in the last block; the correct words around it get no format range.
    QCOMPARE(marks.size(), 1);
    QCOMPARE(last.text().mid(marks.first().start, marks.first().length), QStringLiteral("wrng"));
    QCOMPARE(marks.first().format.underlineStyle(), QTextCharFormat::SpellCheckUnderline);
    QVERIFY(!w.editor.document()->isModified());
    QVERIFY(!w.editor.document()->isUndoAvailable());

    // Typing a new misspelt word underlines it once the batch is judged.
    QTextCursor end(w.editor.document());
    end.movePosition(QTextCursor::End);
    end.insertText(QStringLiteral(" Anothr"));
    QVERIFY(
        QTest::qWaitFor([&] { return h->idle() && h->known().contains(QStringLiteral("Anothr")); }, 10000));
    // The typed word adds a second range to the same last block.
    QCOMPARE(w.editor.document()->lastBlock().layout()->formats().size(), 2);
    c->setAsYouType(false);
    QVERIFY(!c->highlighter());
  }

  // Every visible control reachable with Tab must have an accessible name, even though both
  // dialogs get empty translations from the lambdas. The two labels must be buddies of the fields
  // they name.
  void everyControlOfTheDialogsIsNamed() {
    TfrmSpell spell;
    spell.retranslate([](int) { return QString(); });
    spell.show();
    TfrmSpellOptions options([](int) { return QString(); });
    options.show();
    for (QWidget *dialog : {static_cast<QWidget *>(&spell), static_cast<QWidget *>(&options)}) {
      QVERIFY(QTest::qWaitForWindowExposed(dialog));
      for (QWidget *child : dialog->findChildren<QWidget *>()) {
        // Hidden controls and controls that take no Tab focus are skipped.
        if (!child->isVisible() || !(child->focusPolicy() & Qt::TabFocus))
          continue;
        QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(child);
        QVERIFY(ai);
        QVERIFY2(!ai->text(QAccessible::Name).isEmpty(), qPrintable(child->objectName()));
      }
    }
    QCOMPARE(spell.ChangeTo_Label->buddy(), spell.ChangeTo_Edit);
    QCOMPARE(spell.Suggestions_Label->buddy(), spell.Suggestions_List);
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_SpellCommands)
#include "tst_SpellCommands.moc"
