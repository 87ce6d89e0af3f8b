/*
 * A small non-modal busy window: showOver sets its caption and wait text and centres it over the
 * parent, and the show and hide events start and stop the bar's busy animation.
 */
#include "documents/ui/uFileOpening.h"

#include <QLabel>
#include <QProgressBar>

namespace orlavo {

// Custom hints with only the title hint give a title bar with no close, minimise or maximise
// buttons.
TfrmFileOpening::TfrmFileOpening(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("frmFileOpening"));
  setWindowTitle(QStringLiteral("Opening file..."));
  setModal(false);
  setFixedSize(226, 52);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  ProgressBar1->setGeometry(8, 8, width() - 16, 17);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setRange(0, 1);
  Label1 = new QLabel(QStringLiteral("Please wait..."), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(80, 31);
}

void TfrmFileOpening::showOver(const QString &caption, const QString &wait) {
  setWindowTitle(caption);
  Label1->setText(wait);
  Label1->adjustSize();
  ProgressBar1->setAccessibleName(caption);
  // Takes the parent's centre in screen coordinates less half this window's size; a parent centred
  // at (500, 400) puts the 226 by 52 window's corner at (387, 374).
  if (QWidget *over = parentWidget())
    move(over->mapToGlobal(over->rect().center()) - QPoint(width() / 2, height() / 2));
  show();
  raise();
}

// A range of 0..0 is Qt's moving (busy) bar; a still bar while hidden costs nothing.
void TfrmFileOpening::showEvent(QShowEvent *e) {
  ProgressBar1->setRange(0, 0);
  QDialog::showEvent(e);
}

void TfrmFileOpening::hideEvent(QHideEvent *e) {
  ProgressBar1->setRange(0, 1);
  QDialog::hideEvent(e);
}

} // namespace orlavo
