/*
 * Checks FontFamilyBox against a QFontComboBox by doing the same thing to both and then comparing
 * the text shown, the current font and the families reported through currentFontChanged. init()
 * gives each test a new pair of boxes, with spies attached right after construction. cleanup()
 * resets the spies before the boxes they watch, so no spy outlives its object. A new box holds one
 * item until its full family list is filled. That happens through fillFamilies, opening the popup,
 * taking focus or a wheel event, and the tests check familiesListed to see which of these fills
 * it.
 */
#include "widgets/FontFamilyBox.h"

#include "TestEnvironment.h"

#include <QAbstractItemView>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QtTest>

#include <memory>

using namespace orlavo;

namespace {

// The text of every item, in row order, so two item lists can be compared as a whole.
QStringList itemsOf(const QComboBox &box) {
  QStringList items;
  for (int i = 0; i < box.count(); ++i)
    items.append(box.itemText(i));
  return items;
}

// Takes the first family of the QFont that is the first argument of each recorded signal, in the
// order the signals came. value(0) gives an empty string for a font with no families.
QStringList familiesOf(const QSignalSpy &spy) {
  QStringList families;
  for (const QList<QVariant> &call : spy)
    families.append(call.at(0).value<QFont>().families().value(0));
  return families;
}

} // namespace

// The box against the toolkit's own font list: whatever is done to both, they show the
// same text, hold the same font and report the same changes, listed or not.
class FontFamilyBoxTest : public QObject {
  Q_OBJECT

  std::unique_ptr<QFontComboBox> reference;
  std::unique_ptr<FontFamilyBox> box;
  // Created in init just after the boxes, so anything emitted during construction is not recorded
  // and both histories start empty.
  std::unique_ptr<QSignalSpy> referenceChanges, boxChanges;

  // Compares the whole signal history, not only the end state. A box that emits one change too
  // many or too few fails even when its final text and font match. step names the action in the
  // failure message.
  void compareWithReference(const char *step) {
    QVERIFY2(
        box->currentText() == reference->currentText(),
        qPrintable(QStringLiteral("%1: %2 / %3").arg(step, box->currentText(), reference->currentText())));
    QVERIFY2(box->currentFont() == reference->currentFont(), step);
    QVERIFY2(familiesOf(*boxChanges) == familiesOf(*referenceChanges),
             qPrintable(QStringLiteral("%1: %2 / %3")
                            .arg(step, familiesOf(*boxChanges).join(u','),
                                 familiesOf(*referenceChanges).join(u','))));
  }

  // Returns the first installed, non-private family that differs from the one given. If there is
  // none, it returns the given family, and the test then sets the same family again.
  static QString installedOtherThan(const QString &family) {
    for (const QString &f : QFontDatabase::families())
      if (f != family && !QFontDatabase::isPrivateFamily(f))
        return f;
    return family;
  }

private Q_SLOTS:
  void init() {
    reference = std::make_unique<QFontComboBox>();
    box = std::make_unique<FontFamilyBox>();
    referenceChanges = std::make_unique<QSignalSpy>(reference.get(), &QFontComboBox::currentFontChanged);
    boxChanges = std::make_unique<QSignalSpy>(box.get(), &FontFamilyBox::currentFontChanged);
  }
  void cleanup() {
    boxChanges.reset();
    referenceChanges.reset();
    box.reset();
    reference.reset();
  }

  // The unfilled box already shows the current family as its single item. A second fillFamilies
  // must not duplicate the list.
  void aNewBoxHoldsOnlyTheCurrentFamilyUntilFilled() {
    QVERIFY(!box->familiesListed());
    QCOMPARE(box->count(), 1);
    compareWithReference("made");
    box->fillFamilies();
    QVERIFY(box->familiesListed());
    QCOMPARE(itemsOf(*box), itemsOf(*reference));
    QVERIFY(box->count() > 1);
    compareWithReference("filled");
    box->fillFamilies();
    QCOMPARE(itemsOf(*box), itemsOf(*reference));
  }

  // Runs the next test once on an unfilled box and once on a filled one.
  void settingTheFontShowsWhatTheToolkitsListShows_data() {
    QTest::addColumn<bool>("listed");
    QTest::newRow("before the list is filled") << false;
    QTest::newRow("with the list filled") << true;
  }
  void settingTheFontShowsWhatTheToolkitsListShows() {
    QFETCH(bool, listed);
    if (listed)
      box->fillFamilies();
    const QString first = QFontInfo(reference->currentFont()).family();
    const QString other = installedOtherThan(first);
    QFont bold(other);
    bold.setBold(true);
    // Sets the same font twice to check that a repeat is reported only as the reference reports
    // it. The list also has a bold variant of the same family, a family that is not installed, a
    // return to the first family and the system's fixed font.
    for (const QFont &font : {QFont(other), QFont(other), bold, QFont(QStringLiteral("No Such Family Here")),
                              QFont(first), QFontDatabase::systemFont(QFontDatabase::FixedFont)}) {
      reference->setCurrentFont(font);
      box->setCurrentFont(font);
      compareWithReference(qPrintable(font.toString()));
    }
    // Setting fonts alone never fills the list, and filling it beforehand is kept.
    QCOMPARE(box->familiesListed(), listed);
  }

  void choosingAFamilyFromTheListReportsIt() {
    box->showPopup();
    QVERIFY(box->familiesListed());
    box->hidePopup();
    QCOMPARE(itemsOf(*box), itemsOf(*reference));
    // Picks the last, the first and the middle row; with 300 items these are rows 299, 0 and 150.
    for (int row : {box->count() - 1, 0, box->count() / 2}) {
      reference->setCurrentIndex(row);
      box->setCurrentIndex(row);
      compareWithReference(qPrintable(box->itemText(row)));
    }
    QVERIFY(!boxChanges->isEmpty());
  }

  // The typed family is not installed. The reference gets the same keys first, so both signal
  // histories can be compared.
  void aNameTypedInIsReportedAsTheToolkitsListReportsIt() {
    box->show();
    reference->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    box->setFocus();
    QVERIFY(box->familiesListed()); // completed from the whole list
    for (QComboBox *b : {static_cast<QComboBox *>(reference.get()), static_cast<QComboBox *>(box.get())}) {
      b->lineEdit()->selectAll();
      QTest::keyClicks(b->lineEdit(), QStringLiteral("Zq Typed"));
      QTest::keyClick(b->lineEdit(), Qt::Key_Return);
    }
    compareWithReference("typed");
    QCOMPARE(box->currentFont().families().value(0), QStringLiteral("Zq Typed"));
    QCOMPARE(itemsOf(*box), itemsOf(*reference));
  }

  void theWheelListsTheFamiliesFirst() {
    // An angle delta of -120 is one notch downward, sent at a point inside the widget.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // The box gets the event first, so the list is checked to be filled before the same scroll is
    // compared with the reference.
    QApplication::sendEvent(box.get(), &wheel);
    QVERIFY(box->familiesListed());
    QApplication::sendEvent(reference.get(), &wheel);
    compareWithReference("wheel");
  }

  // The drop-down is as wide as the toolkit's: wider than the box, for long names.
  void theDropDownIsWiderThanTheBox() {
    // At both widths, the drop-down window must match the reference's and be wider than the box.
    for (int width : {120, 200}) {
      box->resize(width, box->sizeHint().height());
      reference->resize(width, reference->sizeHint().height());
      box->show();
      reference->show();
      QVERIFY(QTest::qWaitForWindowExposed(box.get()));
      QCOMPARE(box->view()->window()->width(), reference->view()->window()->width());
      QVERIFY(box->view()->window()->width() > width);
    }
  }
};

ORLAVO_WIDGET_TEST_MAIN(FontFamilyBoxTest)
#include "tst_FontFamilyBox.moc"
