/*
 * A small borderless tool window that stays on top, showing a picture and a fixed label over a
 * grey-to-white gradient painted pixel by pixel. Callers set the picture, then call showCentred,
 * which places, shows and paints the window at once.
 */
#include "styles/ui/uWaiting.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace orlavo {

TfrmWaiting::TfrmWaiting(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("frmWaiting"));
  setFixedSize(204, 67);
  WaitImage = new QLabel(this);
  WaitImage->setObjectName(QStringLiteral("WaitImage"));
  WaitImage->setGeometry(8, 8, 48, 48);
  PleaseWaitLabel = new QLabel(QStringLiteral("Please wait..."), this);
  PleaseWaitLabel->setObjectName(QStringLiteral("PleaseWaitLabel"));
  QFont font = PleaseWaitLabel->font();
  font.setPixelSize(16);
  PleaseWaitLabel->setFont(font);
  PleaseWaitLabel->move(64, 24);
  PleaseWaitLabel->resize(136, 22);
  QPalette p = PleaseWaitLabel->palette();
  p.setColor(QPalette::WindowText, Qt::black);
  PleaseWaitLabel->setPalette(p);
}

void TfrmWaiting::setPicture(const QPixmap &picture) {
  WaitImage->setPixmap(picture);
}

void TfrmWaiting::showCentred() {
  if (const QScreen *screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->geometry();
    // Screen centre minus the window's own centre gives the top-left. On a 1920×1080 screen:
    // (959,539) − (101,33) = (858,506).
    move(area.center() - rect().center());
  }
  show();
  raise();
  // Paints at once instead of waiting for the event loop, so the window is visible even while the
  // caller blocks.
  repaint();
}

void TfrmWaiting::paintEvent(QPaintEvent *) {
  // A pyramid gradient: light grey at the edges, white towards the centre.
  QPainter p(this);
  const QColor edge(0xE5, 0xE5, 0xE5);
  const int w = width(), h = height();
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const double dx = std::abs(2.0 * x / (w - 1) - 1.0);
      const double dy = std::abs(2.0 * y / (h - 1) - 1.0);
      // dx and dy fall from 1 at the edges to 0 in the middle; taking the larger gives the pyramid
      // shape. The grey value runs from 255 in the centre to 229 at the edges.
      const double t = std::max(dx, dy);
      const int c = int(255 - (255 - edge.red()) * t + 0.5);
      p.setPen(QColor(c, c, c));
      p.drawPoint(x, y);
    }
  }
}

} // namespace orlavo
