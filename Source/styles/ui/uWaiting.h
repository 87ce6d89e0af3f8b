#pragma once

#include <QWidget>

class QLabel;

namespace orlavo {

// The please-wait window: borderless, always on top, 204×67, centred on the screen,
// filled with a pyramid gradient from light grey to white, a picture and the label.
class TfrmWaiting : public QWidget {
  Q_OBJECT
public:
  explicit TfrmWaiting(QWidget *parent = nullptr);

  void setPicture(const QPixmap &picture);
  QLabel *PleaseWaitLabel = nullptr;
  QLabel *WaitImage = nullptr;

  // Shows the window centred on the primary screen and lets it paint.
  void showCentred();

protected:
  void paintEvent(QPaintEvent *e) override;
};

} // namespace orlavo
