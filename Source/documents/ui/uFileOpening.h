#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;

namespace orlavo {

// The small window shown while the converter works: a moving bar and "Please wait...".
// It does not block the main window.
class TfrmFileOpening : public QDialog {
  Q_OBJECT
public:
  explicit TfrmFileOpening(QWidget *parent);

  // Shows the window centred over its parent, in the given texts.
  void showOver(const QString &caption, const QString &wait);

  QProgressBar *ProgressBar1; // indeterminate: moves while the window is shown
  QLabel *Label1;

protected:
  void showEvent(QShowEvent *e) override;
  void hideEvent(QHideEvent *e) override;
};

} // namespace orlavo
