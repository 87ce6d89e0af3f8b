#pragma once

#include "styles/MessageLayout.h"

#include <QDialog>
#include <QMargins>
#include <QPixmap>

#include <array>
#include <vector>

class QLabel;
class QPushButton;

namespace orlavo {

// A band filled with a vertical gradient of a fixed number of colour steps.
class TGradientBand : public QWidget {
  Q_OBJECT
public:
  TGradientBand(int steps, QWidget *parent);
  void setColors(const QColor &start, const QColor &end);
  QColor startColor() const { return m_start; }
  QColor endColor() const { return m_end; }

protected:
  void paintEvent(QPaintEvent *e) override;

private:
  int m_steps;
  QColor m_start, m_end;
};

// The program's one message dialog for every question, warning and error. Created at
// start-up and reused; each message sets text, caption, icon, buttons and size afresh.
class TfrmMessage : public QDialog {
  Q_OBJECT
public:
  explicit TfrmMessage(QWidget *parent = nullptr);

  // Lays the dialog out for the message, shows it modally and returns the pressed
  // button's result (990..993), or 2 when the close box closed it.
  int Execute(const QString &text, int iconKind, const QString &caption, int buttonsKind);
  // Everything Execute does before showing.
  void Prepare(const QString &text, int iconKind, const QString &caption, int buttonsKind);

  // The restyle mark (help-context value 99): the dialog takes the style values given
  // last the next time it is shown.
  static constexpr int kRestyleMark = 99;
  bool restyleMarked() const;
  void setRestyleMark(bool on);
  void setStyleValues(const MessageStyle &style, const QString &styleFolder);
  // Copies the style values and icon files into the dialog and clears the mark; runs
  // only while the mark is set.
  void LoadStyleForMessageForm();

  const MessageStyle &currentStyle() const { return m_applied; }
  const MessageLayout &lastLayout() const { return m_layout; }
  QString messageText() const { return m_text; }
  // What the window frame adds around the client area, as last seen.
  QMargins frameMargins() const { return m_frame; }

  TGradientBand *TopGradient;
  QLabel *DialogIcon;
  std::array<QLabel *, 4> Icons; // Icon1 .. Icon4: information, question, warning, error
  QLabel *Text;
  QWidget *Shape1; // the one-pixel line between the text and the buttons
  TGradientBand *BottomGradient;
  QPushButton *OK_Button;
  QPushButton *Yes_Button;
  QPushButton *No_Button;
  QPushButton *Cancel_Button;

public Q_SLOTS:
  // The close box.
  void reject() override;

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void showEvent(QShowEvent *e) override;

private:
  bool handleKey(QKeyEvent *e);
  QPushButton *buttonFor(int result) const;
  void applyLook();
  // The picture for icon kind 1..4: the style's, else the desktop theme's.
  QPixmap iconPicture(int iconKind) const;

  QString m_text;
  MessageStyle m_pending;
  QString m_pendingFolder;
  MessageStyle m_applied;
  MessageLayout m_layout;
  std::vector<int> m_shown;
  QMargins m_frame;
};

// Loads the picture of an icon file the way the dialog's holders take it: the 32×32
// image when the file has one, else its first image, pixel for pixel.
QPixmap loadIconPicture(const QString &fileName);

} // namespace orlavo
