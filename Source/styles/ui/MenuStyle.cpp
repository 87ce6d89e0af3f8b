/*
 * Owner-draws menus as a proxy over the base style. drawControl and sizeFromContents turn each Qt
 * menu item into a MenuItemInfo for MenuDrawItemManual and MenuMeasureItemManual. drawPrimitive
 * and pixelMetric paint the menu background and frame and remove margins. markPopup stores a
 * menu's kind as dynamic properties on its widget, and kindOf reads them back at paint time.
 * Colours and pictures are fetched through the callbacks on each call.
 */
#include "styles/ui/MenuStyle.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace orlavo {

namespace {

// An action whose Tag property equals this value is drawn as a header.
constexpr int kHeaderTag = 777;
// Names of the dynamic properties that markPopup sets on the menu widget and that kindOf and
// drawControl read.
const char *const kKindProperty = "MenuKind";
const char *const kShortcutsProperty = "ShowsShortcuts";

// The headers' captions carry their own spaces on both sides.
QString headerCaption(const QString &caption) {
  // A caption that already starts with a space counts as padded, so padding is added only once;
  // "File" becomes "  File  ".
  return caption.startsWith(u' ') ? caption : QStringLiteral("  ") + caption + QStringLiteral("  ");
}

// A style option carries no action, so the action is taken to be the one under the centre of the
// item's rectangle in its menu bar or menu; any other widget gives nullptr.
const QAction *actionOf(const QStyleOption *option, const QWidget *widget) {
  if (const auto *bar = qobject_cast<const QMenuBar *>(widget))
    return bar->actionAt(option->rect.center());
  if (const auto *menu = qobject_cast<const QMenu *>(widget))
    return menu->actionAt(option->rect.center());
  return nullptr;
}

} // namespace

MenuStyle::MenuStyle(std::function<const MenuColors &()> colors,
                     std::function<const MenuPictures &()> pictures)
    : QProxyStyle(), m_colors(std::move(colors)), m_pictures(std::move(pictures)) {}

void MenuStyle::markPopup(QWidget *menu, bool showsShortcuts) {
  menu->setProperty(kKindProperty, int(MenuKind::Popup));
  menu->setProperty(kShortcutsProperty, showsShortcuts);
}

MenuKind MenuStyle::kindOf(const QWidget *menu) {
  // A null widget, or one without the property (toInt gives 0), counts as a main-menu drop-down.
  return menu && menu->property(kKindProperty).toInt() == int(MenuKind::Popup) ? MenuKind::Popup
                                                                               : MenuKind::MainMenu;
}

MenuItemInfo MenuStyle::itemInfo(const QAction *action, const QString &optionText, MenuKind kind) {
  MenuItemInfo item;
  // Qt puts the shortcut after a tab in the item text; with no tab, the shortcut stays empty.
  const qsizetype tab = optionText.indexOf(u'\t');
  item.caption = tab < 0 ? optionText : optionText.left(tab);
  item.shortcut = tab < 0 ? QString() : optionText.mid(tab + 1);
  if (action) {
    item.tag = action->property("Tag").toInt();
    item.header = item.tag == kHeaderTag;
    item.helpContext = action->property("HelpContext").toInt();
    item.checked = action->isCheckable() && action->isChecked();
    item.hasAction = true;
    item.actionCaption = action->text();
    item.enabled = action->isEnabled();
    if (action->isSeparator())
      item.caption = QStringLiteral("-");
  }
  if (item.header)
    item.caption = headerCaption(item.caption);
  Q_UNUSED(kind);
  return item;
}

void MenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                            const QWidget *widget) const {
  const auto *menuOption = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
  switch (element) {
  case CE_MenuItem:
  case CE_MenuBarItem: {
    if (!menuOption)
      break;
    const bool bar = element == CE_MenuBarItem;
    const MenuKind kind = bar ? MenuKind::MainMenu : kindOf(widget);
    MenuItemInfo item = itemInfo(actionOf(option, widget), menuOption->text, kind);
    // This also catches separators whose action was not found, because itemInfo sets "-" only when
    // it has an action.
    if (menuOption->menuItemType == QStyleOptionMenuItem::Separator)
      item.caption = QStringLiteral("-");
    if (bar) {
      item.header = true;
      if (!item.caption.startsWith(u' '))
        item.caption = headerCaption(item.caption);
    }
    item.selected = option->state & (State_Selected | State_Sunken);
    item.enabled = option->state & State_Enabled;
    if (kind == MenuKind::Popup && widget && widget->property(kShortcutsProperty).toBool() && item.tag == 0)
      item.tag = 1; // the editor's context menu: its items carry tags
    painter->setFont(menuOption->font);
    MenuDrawItemManual(*painter, option->rect, item, kind, m_colors(), m_pictures());
    if (menuOption->menuItemType == QStyleOptionMenuItem::SubMenu) {
      // The platform's part: the arrow that opens a submenu.
      QStyleOption arrow(*option);
      const int size = 8;
      // The arrow is an 8-pixel square 6 pixels in from the right edge, centred vertically;
      // sizeFromContents adds 12 pixels of width for it.
      arrow.rect = QRect(option->rect.right() - size - 6, option->rect.center().y() - size / 2, size, size);
      // The base style draws the arrow in the palette's text roles, so both are set to the menu's
      // text or disabled colour.
      arrow.palette.setColor(QPalette::ButtonText, item.enabled ? m_colors().TextColor : m_colors().Disabled);
      arrow.palette.setColor(QPalette::WindowText, item.enabled ? m_colors().TextColor : m_colors().Disabled);
      QProxyStyle::drawPrimitive(PE_IndicatorArrowRight, &arrow, painter, widget);
    }
    return;
  }
  // The empty parts of the bar and the menu, and the tear-off and scroller areas, are filled with
  // the menu colour so that no base-style background shows.
  case CE_MenuBarEmptyArea:
  case CE_MenuEmptyArea:
  case CE_MenuTearoff:
  case CE_MenuScroller:
    painter->fillRect(option->rect, m_colors().MenuColor);
    return;
  default:
    break;
  }
  QProxyStyle::drawControl(element, option, painter, widget);
}

void MenuStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const {
  switch (element) {
  case PE_PanelMenuBar:
  case PE_PanelMenu:
    painter->fillRect(option->rect, m_colors().MenuColor);
    return;
  case PE_FrameMenu:
    painter->save();
    painter->setPen(m_colors().Separator);
    painter->setBrush(Qt::NoBrush);
    // The rectangle is shrunk by one so the one-pixel frame stays inside it; this matches a
    // PM_MenuPanelWidth of 1.
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
    return;
  default:
    break;
  }
  QProxyStyle::drawPrimitive(element, option, painter, widget);
}

QSize MenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                  const QWidget *widget) const {
  const auto *menuOption = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
  // Measuring uses only the option text and type: bar items count as headers, and no action
  // properties are read.
  if (menuOption && (type == CT_MenuItem || type == CT_MenuBarItem)) {
    MenuItemInfo item;
    const qsizetype tab = menuOption->text.indexOf(u'\t');
    item.caption = tab < 0 ? menuOption->text : menuOption->text.left(tab);
    item.shortcut = tab < 0 ? QString() : menuOption->text.mid(tab + 1);
    item.header = type == CT_MenuBarItem;
    if (item.header)
      item.caption = headerCaption(item.caption);
    QSize s = MenuMeasureItemManual(item, QFontMetrics(menuOption->font));
    if (menuOption->menuItemType == QStyleOptionMenuItem::SubMenu)
      s.rwidth() += 12; // room for the submenu arrow
    return s;
  }
  return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int MenuStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const {
  switch (metric) {
  // With zero margins and spacing, items fill the bar, and the menu up to its one-pixel frame.
  case PM_MenuBarItemSpacing:
  case PM_MenuBarHMargin:
  case PM_MenuBarVMargin:
  case PM_MenuBarPanelWidth:
  case PM_MenuHMargin:
  case PM_MenuVMargin:
    return 0;
  case PM_MenuPanelWidth:
    return 1;
  default:
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
}

} // namespace orlavo
