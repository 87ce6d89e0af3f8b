// The preferences dialog on the real main window: what OK applies and saves, what
// Cancel leaves alone, the pages, the language list and the language information.
#include "TestEnvironment.h"
#include "app/ui/uMain.h"
#include "base/IniFiles32.h"
#include "localisation/LanguageModule.h"
#include "localisation/ui/uLngInfo.h"
#include "preferences/ui/uPref.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QFontDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QtTest>

#include <functional>

using namespace orlavo;

// Each test builds its own main window through FormCreate. Most tests reach the dialog through
// withPreferences, so their checks run inside the dialog's modal loop and their effects are
// checked after it returns.
class tst_Preferences : public QObject {
  Q_OBJECT

  // Opens the preferences and runs answer on the showing dialog.
  static void withPreferences(TNotepad &w, const std::function<void(TfrmPref &)> &answer) {
    bool ran = false;
    // The zero timer fires only once the dialog's modal loop runs inside
    // Preferences_ActionExecute, so the dialog is then the active modal widget. A failing QVERIFY
    // inside the lambda only leaves the lambda, so ran is checked afterwards to catch a dialog
    // that never showed.
    QTimer::singleShot(0, [&] {
      auto *pref = qobject_cast<TfrmPref *>(QApplication::activeModalWidget());
      QVERIFY(pref);
      ran = true;
      answer(*pref);
      // If answer left the dialog open, rejecting it lets Preferences_ActionExecute return instead
      // of blocking the test.
      if (pref->isVisible())
        pref->reject();
    });
    w.Preferences_ActionExecute();
    QVERIFY(ran);
  }
  static void clickItem(QListWidget *list, int row) {
    // Scrolling first keeps the item's rectangle inside the viewport, so the click lands on the
    // row; a real click goes the way a user's would, unlike setCurrentRow.
    list->scrollToItem(list->item(row));
    const QRect r = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  }
  static QString optionsValue(TNotepad &w, const QString &section, const QString &key) {
    // "?" makes a missing key differ from every value the program writes.
    return TIniFile32(w.folders().optionsFile).ReadString(section, key, QStringLiteral("?"));
  }

private Q_SLOTS:
  void okAppliesAndSavesCancelKeepsOnlyTheDictionary() {
    TNotepad w({});
    QVERIFY(w.FormCreate());
    w.show();
    // The toolbar commands as the visual styles wire them: the bar follows the check mark.
    for (auto [command, bar] :
         {std::pair<QAction *, QWidget *>{w.ui().FormatToolBar_Action, w.ui().Format_ToolBar},
          {w.ui().StandardToolbar_Action, w.ui().Standard_Toolbar}}) {
      // The spy below expects OK to trigger the command once, and this connection makes the bar
      // follow the check mark, so the hidden bar proves the command ran.
      command->setEnabled(true);
      QObject::connect(command, &QAction::triggered, bar,
                       [command, bar] { bar->setVisible(command->isChecked()); });
    }
    QSignalSpy formatCommand(w.ui().FormatToolBar_Action, &QAction::triggered);
    QVERIFY(!w.ui().Format_ToolBar->isHidden());
    withPreferences(w, [&](TfrmPref &p) {
      QVERIFY(p.FormatTB->isChecked());
      p.FormatTB->setChecked(false);
      p.Sentence_TR->setChecked(true);
      p.Changes_CheckBox->setChecked(true);
      p.Position_CheckBox->setChecked(false);
      p.WordWrap_CheckBox->setChecked(false);
      clickItem(p.DicsList, 25); // Russian
      p.OK_Button->click();
    });
    QCOMPARE(formatCommand.count(), 1);
    QVERIFY(w.ui().Format_ToolBar->isHidden());
    // Sentence_TR checked in the dialog shows up here as mode 1.
    QCOMPARE(w.options().typeAndReadMode, 1);
    QCOMPARE(w.ui().TEXT->lineWrapMode(), QTextEdit::NoWrap);
    QVERIFY(!w.ui().WordWrap_Action->isChecked());
    QCOMPARE(optionsValue(w, "View", "Format"), QStringLiteral("0"));
    QCOMPARE(optionsValue(w, "Speller", "Language"), QStringLiteral("25"));
    QCOMPARE(optionsValue(w, "Speller", "ChangesCount"), QStringLiteral("1"));
    QCOMPARE(optionsValue(w, "Other", "LastPosActive"), QStringLiteral("0"));
    QCOMPARE(optionsValue(w, "Voice_Help", "Pref"), QStringLiteral("0")); // spoken help only once

    // Reopening shows that what OK applied is read back into the dialog; the changes made this
    // time are then cancelled.
    withPreferences(w, [&](TfrmPref &p) {
      QVERIFY(!p.FormatTB->isChecked());
      QVERIFY(p.Sentence_TR->isChecked());
      QCOMPARE(p.DicsList->currentRow(), 25);
      p.StandardTB->setChecked(false);
      p.Word_TR->setChecked(true);
      clickItem(p.DicsList, 12); // French: in effect at once
      p.Cancel_Button->click();
    });
    QVERIFY(!w.ui().Standard_Toolbar->isHidden());
    QCOMPARE(w.options().typeAndReadMode, 1);
    // The dictionary click took effect at once and Cancel keeps it, while the file still holds 25.
    QCOMPARE(w.options().spellerLanguage, 12);
    QCOMPARE(optionsValue(w, "Speller", "Language"), QStringLiteral("25")); // saved with the next save
  }

  void theSampleFontGoesToTheWholeTextAndTheCaretStays() {
    TNotepad w({});
    QVERIFY(w.FormCreate());
    w.ui().TEXT->setHtml(QStringLiteral("<p>plain <b>bold</b> words</p>"));
    QTextCursor c = w.ui().TEXT->textCursor();
    // In "plain bold words" position 7 lies inside "bold", so the caret sits in the differently
    // formatted word.
    c.setPosition(7);
    w.ui().TEXT->setTextCursor(c);
    QFont wanted(QStringLiteral("DejaVu Serif"), 17);
    withPreferences(w, [&](TfrmPref &p) {
      // Font_Button opens a modal font dialog, so a second zero timer answers it from that
      // dialog's own loop.
      QTimer::singleShot(0, [&] {
        auto *fd = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        QVERIFY(fd);
        fd->setCurrentFont(wanted);
        fd->accept();
      });
      p.Font_Button->click();
      // Both sample texts follow the chosen font before OK is pressed.
      QCOMPARE(p.Text1->font().pointSize(), 17);
      QCOMPARE(p.Text2->font().family(), p.Text1->font().family());
      p.OK_Button->click();
    });
    QTextCursor probe(w.ui().TEXT->document());
    // Positions 1, 8 and 14 fall in "plain", "bold" and "words", so the new size covers every run,
    // the bold one included.
    for (int pos : {1, 8, 14}) {
      probe.setPosition(pos);
      QCOMPARE(probe.charFormat().font().pointSize(), 17);
    }
    // The caret is back at 7 with no selection, so applying the font to the whole text did not
    // leave it selected.
    QCOMPARE(w.ui().TEXT->textCursor().position(), 7);
    QVERIFY(!w.ui().TEXT->textCursor().hasSelection());
    QCOMPARE(optionsValue(w, "Text", "Font.Size"), QStringLiteral("17"));
  }

  void controlTabMovesBetweenPagesWithoutWrapping() {
    TNotepad w({});
    QVERIFY(w.FormCreate());
    withPreferences(w, [&](TfrmPref &p) {
      QCOMPARE(p.OptionsPages->currentIndex(), 0);
      // Ctrl+Shift+Tab on the first page does not wrap to the last.
      QTest::keyClick(&p, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
      QCOMPARE(p.OptionsPages->currentIndex(), 0);
      // Three Ctrl+Tab presses reach the last page (3); the fourth leaves it there. The keys go to
      // the focused widget, where a user's keys would go.
      for (int expected : {1, 2, 3, 3}) {
        QTest::keyClick(p.focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(p.OptionsPages->currentIndex(), expected);
      }
      // The current page's button gets a stronger colour than the others.
      QCOMPARE(p.Page4_button->palette().color(QPalette::Button), QColor(0xFF, 0xDF, 0xBF));
      QCOMPARE(p.Page1_Button->palette().color(QPalette::Button), QColor(0xFF, 0xF1, 0xE1));
      p.Page2_Button->click();
      QCOMPARE(p.OptionsPages->currentIndex(), 1);
    });
  }

  void theLanguageListLoadsALanguageEverywhere() {
    TNotepad w({});
    QVERIFY(w.FormCreate());
    w.LoadLanguage();
    withPreferences(w, [&](TfrmPref &p) {
      QCOMPARE(p.LanguagesList->count(), 3);
      QStringList names;
      for (int i = 0; i < p.LanguagesList->count(); ++i) {
        names << p.LanguagesList->item(i)->text();
        QVERIFY(!p.LanguagesList->item(i)->icon().isNull());
      }
      names.sort();
      QCOMPARE(names, (QStringList{"Deutsch", "English", "Fran\u00e7ais"}));
      // Before a choice no row is current, so Lng_Load_Button would have nothing to load.
      QCOMPARE(p.LanguagesList->currentRow(), -1);
      p.LanguagesList->setCurrentRow(
          static_cast<int>(p.languageFiles().indexOf(QStringLiteral("german.lng"))));
      p.Lng_Load_Button->click();
      QCOMPARE(p.Page1_Button->text(), QStringLiteral("Allgemein"));
      QCOMPARE(p.windowTitle(), QStringLiteral("Einstellungen"));
      // After loading, the accessible name is the translated text without its mnemonic ampersand.
      QCOMPARE(p.StandardTB->accessibleName(), p.StandardTB->text().remove(u'&'));
      p.Cancel_Button->click(); // the language stays
    });
    // Cancel does not undo a loaded language: the main window's menus are translated too.
    QCOMPARE(w.language().LanguageFileName, QStringLiteral("german.lng"));
    QCOMPARE(w.ui().File_Menu_Header->title(), QStringLiteral("&Datei"));
  }

  void everyShowingControlHasAName() {
    TNotepad w({});
    QVERIFY(w.FormCreate());
    withPreferences(w, [&](TfrmPref &p) {
      for (int page = 0; page < 4; ++page) {
        // Showing each page makes its controls visible; a hidden page's children would be skipped
        // by the visibility test.
        p.showPage(page);
        for (QWidget *child : p.findChildren<QWidget *>()) {
          // Only controls a keyboard user can reach by Tab have to carry a name.
          if (!child->isVisible() || !(child->focusPolicy() & Qt::TabFocus))
            continue;
          QAccessibleInterface *ai = QAccessible::queryAccessibleInterface(child);
          // The failure message names the control that has no accessible name.
          QVERIFY2(ai && !ai->text(QAccessible::Name).isEmpty(), qPrintable(child->objectName()));
        }
      }
    });
  }

  void languageInformationBlinksAnOlderVersion() {
    TfrmLngInfo info;
    const QString flag = orlavo::test::runtimeDir() + QStringLiteral("/Languages/german.bmp");
    // The language file's version 5.1 is older than the program's 5.2.2.4515, which starts the
    // blinking and shows the update icon.
    info.fill({"Deutsch", "5.1", "Fenwold", "1 May, 10:00", flag}, QStringLiteral("5.2.2.4515"), "old",
              "update");
    info.show();
    QVERIFY(info.VersionsTimer.isActive());
    QVERIFY(info.UpdateIcon->isVisible());
    QVERIFY(info.Lng_OLVersion->font().bold());
    QCOMPARE(info.Lng_OLVersion->toolTip(), QStringLiteral("old"));
    QVERIFY(!info.Lng_Image->pixmap().isNull());
    // The timer toggles the underline each tick while the bold stays, so the version blinks.
    QTRY_VERIFY_WITH_TIMEOUT(info.Lng_OLVersion->font().underline(), 2000); // first tick: underlined
    QTRY_VERIFY_WITH_TIMEOUT(!info.Lng_OLVersion->font().underline(), 2000);
    QVERIFY(info.Lng_OLVersion->font().bold());
    // With 5.2 the file no longer counts as older: the timer stops and the highlight goes away.
    info.fill({"Deutsch", "5.2", "Fenwold", "1 May, 10:00", QString()}, QStringLiteral("5.2.2.4515"), "old",
              "update");
    QVERIFY(!info.VersionsTimer.isActive());
    QVERIFY(!info.UpdateIcon->isVisible());
    QVERIFY(!info.Lng_OLVersion->font().bold() && !info.Lng_OLVersion->font().underline());
    QVERIFY(!info.Lng_Image->pixmap().isNull()); // no picture named: the previous one stays
    // Escape closes the information window.
    QTest::keyClick(&info, Qt::Key_Escape);
    QVERIFY(!info.isVisible());
  }
};

ORLAVO_WIDGET_TEST_MAIN(tst_Preferences)
#include "tst_Preferences.moc"
