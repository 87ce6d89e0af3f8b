#pragma once

#include "localisation/TipsPanel.h"

#include <QColor>
#include <QObject>

#include <array>
#include <functional>

class QAbstractButton;
class QAction;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QWidget;

namespace orlavo {

// The information panel on the right of the main window: opening and closing, the
// tips with their arrow buttons, the web links and the tip row that follows the
// panel's height.
class InfoPanelController : public QObject {
  Q_OBJECT
public:
  struct Widgets {
    QWidget *InfoPanel = nullptr;
    QAction *Help_Info_Menu_Item = nullptr;
    QAbstractButton *InfoPanel_CloseButton = nullptr;
    std::array<QLabel *, 4> Links{}; // Link1 .. Link4
    QFrame *Shape14 = nullptr;       // the frame round the tip
    QPlainTextEdit *TipText = nullptr;
    QAbstractButton *PrevTip_Button = nullptr;
    QAbstractButton *ReadTip_Button = nullptr;
    QAbstractButton *NextTip_Button = nullptr;
    // Holds the panel's labels and controls. They are hidden while the panel is closed
    // to its strip, so that Tab and a screen reader do not reach what nobody sees.
    QWidget *Contents = nullptr;
  };
  struct Services {
    std::function<QString()> tipsFile;                // the current language's tips file
    std::function<QString()> missingText;             // message text 41
    std::function<void(const QString &key)> openLink; // a key of the URL table's URLs section
    std::function<void(const QString &error)> writeLog;
  };

  // The URL table keys of Link1 .. Link4.
  static constexpr std::array<const char *, 4> kLinkKeys{"CompanyPage", "ProductPage", "VoicesPage",
                                                         "CepstralVoicesPage"};

  InfoPanelController(Widgets widgets, Services services, TipsState::Random random = {},
                      QObject *parent = nullptr);

  // Opens a closed panel and closes an open one; reloads the tips either way.
  void Help_Info_Menu_ItemClick();
  void PrevTip_ButtonClick();
  void NextTip_ButtonClick();
  void InfoPanelResize();
  void InfoPanel_CloseButtonClick() { Help_Info_Menu_ItemClick(); }

  void setLinkColors(const QColor &normal, const QColor &over);
  const TipsState &tips() const { return m_tips; }

Q_SIGNALS:
  // "Read it!": the shown tip is to be read aloud.
  void readTipRequested(const QString &tip);

protected:
  bool eventFilter(QObject *watched, QEvent *e) override;

private:
  void showTip();
  void showContents(int panelWidth);
  void colorLink(QLabel *link, const QColor &color);

  Widgets m_w;
  Services m_services;
  TipsState m_tips;
  QColor m_linkColor{0x6F, 0x6F, 0x6F};
  QColor m_linkOverColor{0xA4, 0xA4, 0xA4};
};

} // namespace orlavo
