/*
 * Builds the info panel's widgets by hand and gives them to InfoPanelController with service
 * callbacks. It then checks how the controller reacts to the menu item, the buttons, the link
 * labels and a taller panel. The services read the Panel's fields on every call, so a test can
 * point tipsFile at a new file after construction and the controller sees it on its next load. Tip
 * files are written into a temporary folder.
 */
#include "localisation/ui/InfoPanelController.h"

#include "TestEnvironment.h"
#include "base/FileIo.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace orlavo;

class InfoPanelTest : public QObject {
  Q_OBJECT

  // The panel as the main window builds it, with the places it starts from.
  struct Panel {
    QWidget window;
    QFrame *panel = new QFrame(&window);
    QAction *menuItem = new QAction(QStringLiteral("Useful information"), &window);
    QToolButton *close = new QToolButton(panel);
    QFrame *frame = new QFrame(panel);
    QPlainTextEdit *tip = new QPlainTextEdit(frame);
    QToolButton *prev = new QToolButton(panel);
    QPushButton *read = new QPushButton(QStringLiteral("Read it!"), panel);
    QToolButton *next = new QToolButton(panel);
    std::array<QLabel *, 4> links{new QLabel("a", panel), new QLabel("b", panel), new QLabel("c", panel),
                                  new QLabel("d", panel)};
    QString tipsFile;
    QString missing = QStringLiteral("Text file with tips is not loaded.");
    QStringList opened;
    std::unique_ptr<InfoPanelController> controller;

    // The default random source always returns 0, so the first tip shown after a load is "Tip 0",
    // which opensClosesAndReloadsTips relies on.
    explicit Panel(TipsState::Random random = [](int) { return 0; }) {
      // Width 6 is the closed width the tests compare against; opened, the panel becomes 169 wide.
      panel->setFixedWidth(6);
      panel->setFixedHeight(300);
      // The frame starts at y 211 and the button row at y 291; tipRowFollowsATallPanel checks how
      // these move when the panel grows.
      frame->setGeometry(8, 211, 153, 72);
      tip->setGeometry(1, 1, 151, 70);
      prev->setGeometry(8, 291, 25, 25);
      read->setGeometry(39, 291, 90, 25);
      next->setGeometry(136, 291, 25, 25);
      InfoPanelController::Widgets w;
      w.InfoPanel = panel;
      w.Help_Info_Menu_Item = menuItem;
      w.InfoPanel_CloseButton = close;
      w.Links = links;
      w.Shape14 = frame;
      w.TipText = tip;
      w.PrevTip_Button = prev;
      w.ReadTip_Button = read;
      w.NextTip_Button = next;
      InfoPanelController::Services s;
      s.tipsFile = [this] { return tipsFile; };
      s.missingText = [this] { return missing; };
      // Records each key in click order so the link tests can compare the whole sequence.
      s.openLink = [this](const QString &key) { opened << key; };
      controller = std::make_unique<InfoPanelController>(w, s, std::move(random));
    }
  };

  QTemporaryDir dir;

  // Writes lines "Tip 0" up to "Tip n-1" with CRLF endings, named after the count, so tipsFile(3)
  // and tipsFile(5) are separate files. QVERIFY can only return from a void function, so a failed
  // write here stops the run with qFatal instead.
  QString tipsFile(int lines) {
    QByteArray b;
    for (int i = 0; i < lines; ++i)
      b += "Tip " + QByteArray::number(i) + "\r\n";
    const QString f = dir.filePath(QStringLiteral("tips_%1.txt").arg(lines));
    if (const Status written = writeFileAtomically(f, b); !written)
      qFatal("%s", qPrintable(written.errorMessage()));
    return f;
  }

private Q_SLOTS:
  void opensClosesAndReloadsTips() {
    Panel p;
    p.tipsFile = tipsFile(3);
    p.menuItem->trigger();
    QCOMPARE(p.panel->width(), 169);
    QVERIFY(p.menuItem->isChecked());
    QCOMPARE(p.tip->toPlainText(), QStringLiteral("Tip 0"));
    // From Tip 0 of three, the second click reaches the last tip and the third leaves it there
    // rather than going round, so the text is "Tip 2".
    QTest::mouseClick(p.next, Qt::LeftButton);
    QTest::mouseClick(p.next, Qt::LeftButton);
    QTest::mouseClick(p.next, Qt::LeftButton);
    QCOMPARE(p.tip->toPlainText(), QStringLiteral("Tip 2"));
    QTest::mouseClick(p.prev, Qt::LeftButton);
    QCOMPARE(p.tip->toPlainText(), QStringLiteral("Tip 1"));
    // The close button runs the same command: closed, and the tips are read again.
    p.tipsFile = tipsFile(5);
    QTest::mouseClick(p.close, Qt::LeftButton);
    QCOMPARE(p.panel->width(), 6);
    QVERIFY(!p.menuItem->isChecked());
    // Five tips after closing shows the file is read again when the panel closes, not only when it
    // opens.
    QCOMPARE(p.controller->tips().count(), 5);
    // Run twice (as a language change does) the panel stays as it was.
    p.controller->Help_Info_Menu_ItemClick();
    p.controller->Help_Info_Menu_ItemClick();
    QCOMPARE(p.panel->width(), 6);
  }

  void missingOrEmptyTipsFileShowsTheMessage() {
    Panel p;
    const QString empty = dir.filePath("tips_empty.txt");
    QVERIFY(writeFileAtomically(empty, "").ok());
    // A missing file and an empty file are handled alike, and in both cases prev and next leave
    // the message in place.
    for (const QString &f : {dir.filePath("tips_none.txt"), empty}) {
      p.tipsFile = f;
      p.controller->Help_Info_Menu_ItemClick();
      QCOMPARE(p.tip->toPlainText(), p.missing);
      QTest::mouseClick(p.next, Qt::LeftButton);
      QTest::mouseClick(p.prev, Qt::LeftButton);
      QCOMPARE(p.tip->toPlainText(), p.missing);
    }
  }

  void readItAsksForTheShownTip() {
    Panel p;
    p.tipsFile = tipsFile(3);
    p.controller->Help_Info_Menu_ItemClick();
    // Made after opening, so it counts only the signal from the "Read it!" click.
    QSignalSpy spy(p.controller.get(), &InfoPanelController::readTipRequested);
    QTest::mouseClick(p.read, Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("Tip 0"));
  }

  void tipRowFollowsATallPanel() {
    Panel p;
    p.window.show();
    p.panel->setFixedHeight(323);
    QCoreApplication::processEvents();
    // At height 323 the row stays at its set position.
    QCOMPARE(p.read->y(), 291);
    p.panel->setFixedHeight(500);
    QCoreApplication::processEvents();
    for (QWidget *b :
         {static_cast<QWidget *>(p.prev), static_cast<QWidget *>(p.read), static_cast<QWidget *>(p.next)})
      QCOMPARE(b->y() + b->height() + 8, 500);
    // The frame keeps its top at 211 and grows to 500 - 33 - 211 - 8 = 248; the tip is 2 smaller,
    // keeping its 1-pixel inset on each side.
    QCOMPARE(p.frame->height(), 500 - 33 - 211 - 8);
    QCOMPARE(p.tip->height(), p.frame->height() - 2);
  }

  void linksOpenTheirTableKeysAndLightUp() {
    Panel p;
    for (QLabel *l : p.links)
      QTest::mouseClick(l, Qt::LeftButton);
    // Labels open the keys in array order, one per click.
    QCOMPARE(p.opened, QStringList({"CompanyPage", "ProductPage", "VoicesPage", "CepstralVoicesPage"}));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(p.links[1], &enter);
    QCOMPARE(p.links[1]->palette().color(QPalette::WindowText), QColor(0xA4, 0xA4, 0xA4));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(p.links[1], &leave);
    QCOMPARE(p.links[1]->palette().color(QPalette::WindowText), QColor(0x6F, 0x6F, 0x6F));
    // The first colour becomes the one a link shows at rest, checked on link 3, which has not been
    // hovered.
    p.controller->setLinkColors(Qt::blue, Qt::red);
    QCOMPARE(p.links[3]->palette().color(QPalette::WindowText), QColor(Qt::blue));
  }

  // Without a mouse: Tab reaches each link, which lights up, and Enter or Space opens it.
  void linksOpenFromTheKeyboard() {
    Panel p;
    for (QLabel *l : p.links)
      QCOMPARE(l->focusPolicy(), Qt::TabFocus);
    p.opened.clear();
    // Return, keypad Enter and Space are each tried; one key per link keeps the opened list in
    // link order.
    const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Return};
    for (int i = 0; i < 4; ++i) {
      QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
      QCoreApplication::sendEvent(p.links[i], &in);
      QCOMPARE(p.links[i]->palette().color(QPalette::WindowText), QColor(0xA4, 0xA4, 0xA4));
      QTest::keyClick(p.links[i], keys[i]);
      QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
      QCoreApplication::sendEvent(p.links[i], &out);
      QCOMPARE(p.links[i]->palette().color(QPalette::WindowText), QColor(0x6F, 0x6F, 0x6F));
    }
    // A key other than these opens nothing, so the list still holds exactly four keys.
    QTest::keyClick(p.links[0], Qt::Key_A);
    QCOMPARE(p.opened, QStringList({"CompanyPage", "ProductPage", "VoicesPage", "CepstralVoicesPage"}));
  }
};

ORLAVO_WIDGET_TEST_MAIN(InfoPanelTest)
#include "tst_infopanel.moc"
