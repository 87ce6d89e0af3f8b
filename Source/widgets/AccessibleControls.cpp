/*
 * Gives selected controls the accessible names, descriptions and interfaces that Qt does not
 * supply itself. Names come from a control's tooltip, split at "|" and kept current by an event
 * filter, or from a label's caption without its mnemonic. A slider paired with a number box, or a
 * number box paired with UpDown arrows, is marked with a dynamic property. A factory installed on
 * first use reads that property to build BoxValueSlider or NumberSpinBox, and each text change of
 * the box announces the new number. Other helpers give an editor Ctrl+Tab focus moves and let a
 * menu action click a button and follow its enabled state.
 */
#include "widgets/AccessibleControls.h"

#include "widgets/UpDown.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QShortcut>
#include <QSlider>
#include <QToolButton>

#include <utility>

namespace orlavo::accessible {

namespace {

// Dynamic properties that tell the factory below which controls get our interfaces.
const char kValueBoxProperty[] = "orlavoAccessibleValueBox";
const char kSpinArrowsProperty[] = "orlavoAccessibleSpinArrows";
const char kNamedFromHintProperty[] = "orlavoAccessibleNameFromHint";

// A null box, an empty text and text that is not a number all give 0, because QString::toInt
// returns 0 when it fails.
int numberIn(const QLineEdit *box) {
  return box ? box->text().trimmed().toInt() : 0;
}

// The box's range from its integer validator; the shown number when it has none.
std::pair<int, int> rangeOf(const QLineEdit *box) {
  // A box without a QIntValidator, or with another kind of validator, reports its current number
  // as both ends, so a box showing 150 reports the range 150..150.
  if (const auto *validator = box ? qobject_cast<const QIntValidator *>(box->validator()) : nullptr)
    return {validator->bottom(), validator->top()};
  return {numberIn(box), numberIn(box)};
}

// Keeps a control's accessible name and description on its hint.
class HintNamer : public QObject {
public:
  // Parented to the control, so it is deleted with it; applying at once names the control before
  // any tooltip change arrives.
  explicit HintNamer(QWidget *control) : QObject(control) { apply(control); }

  // For the hint "Volume|Sets the loudness" the name is "Volume" and the description is "Sets the
  // loudness".
  static void apply(QWidget *control) {
    const QString hint = control->toolTip();
    control->setAccessibleName(hintName(hint));
    control->setAccessibleDescription(hintDescription(hint));
    // The text field of an editable box is a control of its own to assistive technology.
    if (auto *box = qobject_cast<QComboBox *>(control); box && box->lineEdit())
      box->lineEdit()->setAccessibleName(hintName(hint));
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    // Returns false so the tooltip change still reaches the control itself.
    if (event->type() == QEvent::ToolTipChange && watched->isWidgetType())
      apply(static_cast<QWidget *>(watched));
    return false;
  }
};

// Keeps a menu item enabled exactly when the button it runs is.
class EnabledFollower : public QObject {
public:
  // Parented to the action and filtering the button: the item copies the button's state now, and
  // after that on each EnabledChange.
  EnabledFollower(QAction *item, QAbstractButton *button) : QObject(item), m_item(item) {
    item->setEnabled(button->isEnabled());
    button->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() == QEvent::EnabledChange && watched->isWidgetType())
      m_item->setEnabled(static_cast<QWidget *>(watched)->isEnabled());
    return false;
  }

private:
  QAction *m_item;
};

// A slider whose value is the number shown in its box.
class BoxValueSlider : public QAccessibleWidget, public QAccessibleValueInterface {
public:
  BoxValueSlider(QSlider *slider, QLineEdit *box)
      : QAccessibleWidget(slider, QAccessible::Slider), m_box(box) {}

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface)
      return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return m_box ? m_box->text() : QString();
    return QAccessibleWidget::text(t);
  }

  // Every value comes from the box's text, not from the slider's position, so a slider at position
  // 10 can report 150.
  QVariant currentValue() const override { return numberIn(m_box); }
  QVariant maximumValue() const override { return rangeOf(m_box).second; }
  QVariant minimumValue() const override { return rangeOf(m_box).first; }
  // The box's numbers do not follow the slider's positions in even steps.
  QVariant minimumStepSize() const override { return 0; }
  // Moves the slider position by position, as the arrow keys would, until the box shows
  // the wanted number or the slider's end is reached.
  void setCurrentValue(const QVariant &value) override {
    // Example: the box shows 150 and 170 is wanted, so the direction is +1. If position 11 shows
    // 160 and 12 shows 180, the loop stops at 12 with 180, the first number at or past the wanted
    // one. The direction is fixed before the loop, and the box is read right after each setValue,
    // so its text has to follow the slider at once for the checks to see the new number.
    auto *slider = static_cast<QSlider *>(widget());
    const int wanted = value.toInt();
    const int direction = wanted > numberIn(m_box) ? 1 : -1;
    while (m_box && numberIn(m_box) != wanted) {
      const int next = slider->value() + direction;
      if (next < slider->minimum() || next > slider->maximum())
        break;
      slider->setValue(next);
      if ((direction > 0) == (numberIn(m_box) >= wanted))
        break;
    }
  }

private:
  QPointer<QLineEdit> m_box;
};

// A number box with arrows, shown as one spin box. Its text stays readable as text.
class NumberSpinBox : public QAccessibleWidget,
                      public QAccessibleValueInterface,
                      public QAccessibleTextInterface {
public:
  // m_arrows is a QPointer, so setCurrentValue does nothing once the arrows are gone.
  NumberSpinBox(QLineEdit *box, UpDown *arrows)
      : QAccessibleWidget(box, QAccessible::SpinBox), m_arrows(arrows) {}

  QLineEdit *box() const { return static_cast<QLineEdit *>(widget()); }

  void *interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface)
      return static_cast<QAccessibleValueInterface *>(this);
    if (type == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value)
      return box()->text();
    return QAccessibleWidget::text(t);
  }
  // Editable follows the box's read-only flag, and focusable is set in every case so the spin box
  // can be reached.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.editable = !box()->isReadOnly();
    s.focusable = true;
    return s;
  }

  // Value.
  QVariant currentValue() const override { return numberIn(box()); }
  QVariant maximumValue() const override { return rangeOf(box()).second; }
  QVariant minimumValue() const override { return rangeOf(box()).first; }
  QVariant minimumStepSize() const override { return 0; }
  // Clicks the arrows until the box shows the wanted number or stops changing.
  void setCurrentValue(const QVariant &value) override {
    // Example: the box shows 5, 7 is wanted and each click steps by 1, so up goes to 6, then 7,
    // and the loop ends. With a step of 5 it reaches 10 and stops, because it has gone past 7. At
    // the end of the range a click leaves the number as it was, and the loop stops instead of
    // spinning.
    const int wanted = value.toInt();
    while (m_arrows && numberIn(box()) != wanted) {
      const bool up = wanted > numberIn(box());
      const int before = numberIn(box());
      (up ? m_arrows->upButton() : m_arrows->downButton())->click();
      const int after = numberIn(box());
      if (after == before || (up ? after > wanted : after < wanted))
        break;
    }
  }

  // Text.
  void selection(int selectionIndex, int *startOffset, int *endOffset) const override {
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection, so only index 0 reports one; any other index reports
    // 0..0.
    if (selectionIndex == 0 && box()->hasSelectedText()) {
      *startOffset = box()->selectionStart();
      *endOffset = *startOffset + box()->selectedText().size();
    }
  }
  int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int) override { box()->deselect(); }
  // The selection is given as start and end offsets, but QLineEdit wants a start and a length.
  void setSelection(int, int startOffset, int endOffset) override {
    box()->setSelection(startOffset, endOffset - startOffset);
  }
  int cursorPosition() const override { return box()->cursorPosition(); }
  void setCursorPosition(int position) override { box()->setCursorPosition(position); }
  QString text(int startOffset, int endOffset) const override {
    // QString::mid clips an end past the text, so an end offset too large gives the rest of the
    // text.
    return box()->text().mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(box()->text().size()); }
  // Approximates the glyph box from font metrics: 2 px inside the contents on the left, or centred
  // when the box is centred (contents 40 px wide and text 20 px wide give a left edge 10 px in).
  // It is centred vertically on one line height and mapped to screen coordinates. An offset
  // outside the text gives an empty rect.
  QRect characterRect(int offset) const override {
    const QString shown = box()->text();
    if (offset < 0 || offset >= shown.size())
      return QRect();
    const QFontMetrics metrics(box()->font());
    const QRect area = box()->contentsRect();
    int left = area.left() + 2;
    if (box()->alignment() & Qt::AlignHCenter)
      left = area.left() + (area.width() - metrics.horizontalAdvance(shown)) / 2;
    const QRect character(left + metrics.horizontalAdvance(shown.left(offset)),
                          area.top() + (area.height() - metrics.height()) / 2,
                          metrics.horizontalAdvance(shown.at(offset)), metrics.height());
    return QRect(box()->mapToGlobal(character.topLeft()), character.size());
  }
  int offsetAtPoint(const QPoint &point) const override {
    return box()->cursorPositionAt(box()->mapFromGlobal(point));
  }
  // The box is a few characters wide and always shows its whole text.
  void scrollToSubstring(int, int) override {}
  // One attribute run covers the whole text and carries no attributes.
  QString attributes(int, int *startOffset, int *endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return QString();
  }

private:
  QPointer<UpDown> m_arrows;
};

// Qt asks this factory for every object it needs an interface for; returning null leaves Qt to
// build its usual interface. Only a slider with a value box, or a line edit with arrows, set in
// their dynamic properties, gets one of ours.
QAccessibleInterface *controlFactory(const QString &className, QObject *object) {
  if (!object || !object->isWidgetType())
    return nullptr;
  if (className == QLatin1String("QSlider"))
    if (auto *box = qobject_cast<QLineEdit *>(object->property(kValueBoxProperty).value<QObject *>()))
      return new BoxValueSlider(static_cast<QSlider *>(object), box);
  if (className == QLatin1String("QLineEdit"))
    if (auto *arrows = qobject_cast<UpDown *>(object->property(kSpinArrowsProperty).value<QObject *>()))
      return new NumberSpinBox(static_cast<QLineEdit *>(object), arrows);
  return nullptr;
}

// Installs the factory once and drops an interface Qt made for the control before (an
// early change event), so that the next query makes ours.
template <typename Ours> void useOurInterface(QObject *control) {
  static const bool installed = [] {
    QAccessible::installFactory(&controlFactory);
    return true;
  }();
  Q_UNUSED(installed);
  // The query itself may now go through the factory, since the property was set first. An
  // interface of another class, cached earlier, is deleted so that the next query builds ours.
  QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
  if (iface && !dynamic_cast<Ours *>(iface))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
}

void announceValue(QObject *control, const QLineEdit *box) {
  // Skipped while no assistive technology is listening, so the event is not even built.
  if (!QAccessible::isActive())
    return;
  QAccessibleValueChangeEvent event(control, numberIn(box));
  QAccessible::updateAccessibility(&event);
}

// The next or previous control of the window that Tab would reach.
void focusNeighbour(QWidget *from, bool next) {
  // Walks the focus chain from the editor and takes the first control that accepts Tab focus, is
  // visible and enabled, sits in the same window and has no focus proxy. When the walk comes back
  // to the editor without finding one, the focus stays where it was.
  QWidget *w = from;
  do {
    w = next ? w->nextInFocusChain() : w->previousInFocusChain();
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
        w->window() == from->window() && !w->focusProxy()) {
      w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  } while (w != from);
}

} // namespace

QString hintName(const QString &hint) {
  // "Zoom | Enlarges the page" gives "Zoom"; a hint without a bar gives the whole hint, trimmed.
  const qsizetype bar = hint.indexOf(u'|');
  return (bar < 0 ? hint : hint.left(bar)).trimmed();
}

QString hintDescription(const QString &hint) {
  const qsizetype bar = hint.indexOf(u'|');
  // Empty without a bar, and also when the second part repeats the name: "Zoom|Zoom" gives "".
  if (bar < 0)
    return QString();
  const QString more = hint.mid(bar + 1).trimmed();
  return more == hintName(hint) ? QString() : more;
}

void nameAfterLabel(QWidget *control, QLabel *label) {
  label->setBuddy(control);
  QString caption = label->text();
  // A doubled ampersand is swapped out first so that it survives as one literal "&": "Save &&
  // &quit" gives "Save & quit".
  caption.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(u'&').replace(u'\x01', u'&');
  control->setAccessibleName(caption.trimmed());
}

void nameFromHint(QWidget *control) {
  // The property stops a second call from adding another filter; the HintNamer's constructor also
  // applies the current hint at once.
  if (control->property(kNamedFromHintProperty).toBool())
    return;
  control->setProperty(kNamedFromHintProperty, true);
  control->installEventFilter(new HintNamer(control));
}

void leaveWithControlTab(QWidget *editor) {
  // Ctrl+Shift+Tab can arrive either as Tab or as Backtab, so both forms move back.
  const struct {
    QKeyCombination keys;
    bool next;
  } moves[] = {{Qt::CTRL | Qt::Key_Tab, true},
               {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, false},
               {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, false}};
  for (const auto &move : moves) {
    auto *shortcut = new QShortcut(QKeySequence(move.keys), editor);
    // WidgetShortcut means the keys act only while the editor itself has the focus.
    shortcut->setContext(Qt::WidgetShortcut);
    QObject::connect(shortcut, &QShortcut::activated, editor,
                     [editor, next = move.next] { focusNeighbour(editor, next); });
  }
}

void runsButton(QAction *item, QAbstractButton *button) {
  new EnabledFollower(item, button);
  // Triggering clicks the button, so the button's own clicked handlers do the work.
  QObject::connect(item, &QAction::triggered, button, &QAbstractButton::click);
}

void valueShownIn(QSlider *slider, QLineEdit *box) {
  // The property is set before useOurInterface, so that any query made there or later finds the
  // box through the factory.
  slider->setProperty(kValueBoxProperty, QVariant::fromValue<QObject *>(box));
  useOurInterface<BoxValueSlider>(slider);
  // The slider is the connection's context, so the announcement stops when the slider is
  // destroyed.
  QObject::connect(box, &QLineEdit::textChanged, slider, [slider, box] { announceValue(slider, box); });
}

void presentAsSpinBox(QLineEdit *box, UpDown *arrows) {
  box->setProperty(kSpinArrowsProperty, QVariant::fromValue<QObject *>(arrows));
  useOurInterface<NumberSpinBox>(box);
  // The box is both the control announced and the source of the number.
  QObject::connect(box, &QLineEdit::textChanged, box, [box] { announceValue(box, box); });
}

} // namespace orlavo::accessible
