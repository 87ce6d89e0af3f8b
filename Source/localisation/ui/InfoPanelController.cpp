/*
 * Drives the information panel from its menu item, buttons, link labels and resize events.
 * TipsState holds the tips, and InfoPanelLayout gives the widths and the tip-row geometry. Null
 * widget pointers are skipped where they are checked, but toggling and resizing read InfoPanel
 * without a check, and toggling calls the tipsFile and missingText services unchecked. The tips
 * stay unloaded until the first toggle. The panel and the links report to eventFilter(), which
 * keeps contents visibility, the tip row and the link colours in step.
 */
#include "localisation/ui/InfoPanelController.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QResizeEvent>

namespace orlavo {

InfoPanelController::InfoPanelController(Widgets widgets, Services services, TipsState::Random random,
                                         QObject *parent)
    : QObject(parent), m_w(widgets), m_services(std::move(services)), m_tips(std::move(random)) {
  if (m_w.Help_Info_Menu_Item) {
    m_w.Help_Info_Menu_Item->setCheckable(true);
    m_w.Help_Info_Menu_Item->setEnabled(true);
    connect(m_w.Help_Info_Menu_Item, &QAction::triggered, this,
            &InfoPanelController::Help_Info_Menu_ItemClick);
  }
  if (m_w.InfoPanel_CloseButton) {
    m_w.InfoPanel_CloseButton->setEnabled(true);
    connect(m_w.InfoPanel_CloseButton, &QAbstractButton::clicked, this,
            &InfoPanelController::InfoPanel_CloseButtonClick);
  }
  if (m_w.PrevTip_Button) {
    m_w.PrevTip_Button->setEnabled(true);
    connect(m_w.PrevTip_Button, &QAbstractButton::clicked, this, &InfoPanelController::PrevTip_ButtonClick);
  }
  if (m_w.NextTip_Button) {
    m_w.NextTip_Button->setEnabled(true);
    connect(m_w.NextTip_Button, &QAbstractButton::clicked, this, &InfoPanelController::NextTip_ButtonClick);
  }
  if (m_w.ReadTip_Button)
    connect(m_w.ReadTip_Button, &QAbstractButton::clicked, this,
            [this] { Q_EMIT readTipRequested(m_tips.currentTip()); });
  for (QLabel *link : m_w.Links)
    if (link) {
      // Reached with Tab and opened with Enter or Space, like a link on a web page.
      link->setFocusPolicy(Qt::TabFocus);
      link->installEventFilter(this);
      colorLink(link, m_linkColor);
    }
  if (m_w.InfoPanel) {
    m_w.InfoPanel->installEventFilter(this);
    showContents(m_w.InfoPanel->width());
  }
}

void InfoPanelController::Help_Info_Menu_ItemClick() {
  // Only the closed width 6 opens the panel; any other width, for example 100, closes it to 6.
  const int width = InfoPanelLayout::toggledWidth(m_w.InfoPanel->width());
  m_w.InfoPanel->setFixedWidth(width);
  showContents(width);
  if (m_w.Help_Info_Menu_Item)
    m_w.Help_Info_Menu_Item->setChecked(width == InfoPanelLayout::kOpenWidth);
  // Tips reload on every toggle, closing included, so a changed tips file is picked up and a new
  // random tip is chosen.
  const QString error = m_tips.reload(m_services.tipsFile(), m_services.missingText());
  if (!error.isEmpty() && m_services.writeLog)
    m_services.writeLog(error);
  showTip();
}

void InfoPanelController::showContents(int panelWidth) {
  if (!m_w.Contents)
    return;
  // Only direct children of Contents are shown or hidden; deeper widgets follow their parent's
  // visibility.
  const bool open = panelWidth > InfoPanelLayout::kClosedWidth;
  const QList<QWidget *> parts = m_w.Contents->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
  for (QWidget *part : parts)
    part->setVisible(open);
}

void InfoPanelController::PrevTip_ButtonClick() {
  m_tips.previous();
  showTip();
}

void InfoPanelController::NextTip_ButtonClick() {
  m_tips.next();
  showTip();
}

void InfoPanelController::showTip() {
  if (m_w.TipText)
    m_w.TipText->setPlainText(m_tips.currentTip());
}

void InfoPanelController::InfoPanelResize() {
  if (!m_w.ReadTip_Button || !m_w.Shape14)
    return;
  // Uses the panel's height inside its frame and the Read button's height; the frame's current top
  // stays where it is.
  const auto area = InfoPanelLayout::resized(m_w.InfoPanel->contentsRect().height(),
                                             m_w.ReadTip_Button->height(), m_w.Shape14->y());
  if (!area)
    return;
  // Buttons keep their x position and move only vertically.
  for (QAbstractButton *b : {m_w.PrevTip_Button, m_w.ReadTip_Button, m_w.NextTip_Button})
    if (b)
      b->move(b->x(), area->buttonsTop);
  m_w.Shape14->resize(m_w.Shape14->width(), area->frameHeight);
  if (m_w.TipText)
    m_w.TipText->resize(m_w.TipText->width(), area->textHeight);
}

void InfoPanelController::setLinkColors(const QColor &normal, const QColor &over) {
  m_linkColor = normal;
  m_linkOverColor = over;
  // Every link is recoloured to the normal colour, including one under the mouse or focused, until
  // its next enter or focus event.
  for (QLabel *link : m_w.Links)
    if (link)
      colorLink(link, normal);
}

void InfoPanelController::colorLink(QLabel *link, const QColor &color) {
  QPalette p = link->palette();
  p.setColor(QPalette::WindowText, color);
  link->setPalette(p);
}

bool InfoPanelController::eventFilter(QObject *watched, QEvent *e) {
  if (watched == m_w.InfoPanel && e->type() == QEvent::Resize) {
    showContents(static_cast<QResizeEvent *>(e)->size().width());
    InfoPanelResize();
    // Returning false lets the panel still handle its own resize.
    return false;
  }
  // Link i opens kLinkKeys[i], so Links and kLinkKeys must stay in the same order; null links
  // never equal watched.
  for (size_t i = 0; i < m_w.Links.size(); ++i) {
    // A link stays lit while it is hovered or focused: leaving restores the colour only without
    // focus, and losing focus only without the mouse.
    QLabel *link = m_w.Links[i];
    if (watched != link)
      continue;
    // The keyboard's focus lights a link up as the mouse does.
    if (e->type() == QEvent::Enter || e->type() == QEvent::FocusIn)
      colorLink(link, m_linkOverColor);
    else if ((e->type() == QEvent::Leave && !link->hasFocus()) ||
             (e->type() == QEvent::FocusOut && !link->underMouse()))
      colorLink(link, m_linkColor);
    else if (e->type() == QEvent::MouseButtonRelease &&
             static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton && m_services.openLink)
      m_services.openLink(QString::fromLatin1(kLinkKeys[i]));
    else if (e->type() == QEvent::KeyPress && m_services.openLink) {
      const int key = static_cast<QKeyEvent *>(e)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        // Return, Enter and Space are consumed, so the label never sees them. A left click opens
        // the link, but its release still passes on.
        m_services.openLink(QString::fromLatin1(kLinkKeys[i]));
        return true;
      }
    }
  }
  return QObject::eventFilter(watched, e);
}

} // namespace orlavo
