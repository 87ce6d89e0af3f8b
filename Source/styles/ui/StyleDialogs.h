#pragma once

#include "styles/MessageLayout.h"
#include "styles/StylePackage.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace orlavo {

// The restyle mark (help-context value 99): the dialog takes the current style the next
// time it is shown. A dialog without any help-context value is one created after the
// last style load, and so carries the mark.
constexpr int kRestyleMark = 99;
bool restyleMarked(const QWidget *dialog);
void setRestyleMark(QWidget *dialog, bool on);

// How a dialog takes a style; one row per dialog, found by its name (letter case
// ignored) or by its window's objectName.
struct DialogStyleRow {
  const char *name;       // the name StyleDialog is called with
  const char *objectName; // the dialog window's objectName
  enum When { WhenMarked, Always, AlwaysKeepMark } when;
  std::function<void(QWidget *dialog, const LoadedStyle &style)> apply;
};
const std::vector<DialogStyleRow> &dialogStyleRows();
// The row of a dialog window, by its objectName ("frmBookmarks" or "TfrmBookmarks"); nullptr
// for a window without one.
const DialogStyleRow *dialogStyleRowOf(const QWidget *window);

// Copies the style into the dialog's controls (as its row says) and clears the mark;
// another name does nothing. False when nothing was done.
bool StyleDialog(QWidget *dialog, const QString &name, const LoadedStyle &style);
// The get-more-voices dialog's own routine.
void LoadStyleForEnginesForm(QWidget *dialog, const LoadedStyle &style);

// The message dialog's look from a style's values.
MessageStyle messageStyleOf(const StyleValues &values);

// Styles every dialog with a row in the table just before it is shown, so each opener
// gets the current style without calling StyleDialog itself.
class DialogStyler : public QObject {
  Q_OBJECT
public:
  DialogStyler(std::function<const LoadedStyle &()> current, QObject *parent);

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  std::function<const LoadedStyle &()> m_current;
};

} // namespace orlavo
