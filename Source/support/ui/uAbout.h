#pragma once

#include "support/AboutBox.h"

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPoint>
#include <QTimer>

#include <functional>
#include <memory>

class QPushButton;

namespace orlavo {

class AboutWindowApi;

// A caption that runs an action when clicked, or on Enter or Space while it has the focus.
class ClickLabel : public QLabel {
public:
  ClickLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}
  std::function<void()> onClick;

protected:
  void mouseReleaseEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
};

// The secret splash: program name, version, the maker's address and a scrolling thank-you.
class TfrmSecret : public QWidget {
public:
  TfrmSecret(AboutWindowApi &window, QWidget *parent = nullptr);
  void FormShow();
  QLabel *NameLabel, *VersionLabel, *TeachLabel, *ThanksLabel;
  ClickLabel *WebLink;
  QTimer StartTimer;  // waits before the thank-you starts to scroll
  QTimer ScrollTimer; // one character per tick
  int scrollPosition() const { return m_position; }

protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;

private:
  void loadPictures(const QString &programFolder);
  AboutWindowApi &m_window;
  QImage m_background;
  int m_position = 0;
};

// The about box: a borderless window with the program's name, version, maker and links.
class TfrmAbout : public QDialog {
public:
  TfrmAbout(AboutWindowApi &window, QWidget *parent);
  ~TfrmAbout() override;

  // Before every showing, after the language has been applied.
  void FormShow();
  // Starts the fade; the window closes when it reaches nothing.
  void closeFading();

  QLabel *ProgramIcon, *ProgramName, *Label1, *ProgramVersionLabel, *Description, *Company;
  QLabel *Developer_Label, *DeveloperName, *Producer_Label, *ProducerName, *Label5;
  ClickLabel *FENWOLDLink, *ProductLink, *SupportLink;
  ClickLabel *LicencesLink; // the libraries' licences
  ClickLabel *Label4;       // the small "^" beside the name: opens the secret splash
  QPushButton *OKBtn;
  QTimer Timer1;    // the colour effect
  QTimer FadeTimer; // one fade step per tick

  QColor gradientEnd() const { return m_gradientEnd; }
  int fadeSteps() const { return m_fadeSteps; }
  int iconMoves() const { return m_trigger.count(); }
  TfrmSecret *secret() const { return m_secret.get(); }

  void reject() override { closeFading(); }

protected:
  void paintEvent(QPaintEvent *e) override;
  void mousePressEvent(QMouseEvent *e) override;
  void mouseMoveEvent(QMouseEvent *e) override;
  bool eventFilter(QObject *watched, QEvent *event) override;
  void changeEvent(QEvent *e) override;

private:
  void createControls();
  void Timer1Timer();
  void FadeTimerTimer();
  void Label4Click();
  void setEffectColour(const QColor &c);

  AboutWindowApi &m_window;
  ColourEffectTrigger m_trigger;
  std::unique_ptr<TfrmSecret> m_secret;
  QColor m_gradientEnd;
  QColor m_nameColour;
  bool m_translucent = false;
  int m_opacity = 255;
  std::unique_ptr<FadeOut> m_fade;
  int m_fadeSteps = 0;
  QPoint m_dragFrom;
};

} // namespace orlavo
