/*
 * Layout and look rules for the top toolbars, with no widgets involved: alignToolbars derives the
 * panel layout from which bars show, and ButtonLookState picks a button's picture.
 */
#include "styles/ToolbarArrangement.h"

namespace orlavo {

ToolbarArrangement alignToolbars(const ToolbarVisibility &shown, ToolbarArrangement current) {
  ToolbarArrangement a = current;
  a.panelVisible = shown.standard || shown.format || shown.speech;
  a.panelHeight = shown.standard == shown.format ? kTwoRows : kOneRow;
  if (!shown.standard && shown.format) {
    a.formatTop = 0;
  } else if (shown.standard) {
    a.standardTop = 0;
    a.formatTop = 29;
  }
  if (shown.speech)
    a.panelHeight = kTwoRows;
  a.barsLeft = barsLeftFor(shown.speech);
  return a;
}

bool ButtonLookState::setLasting(bool on) {
  if (m_lasting == on)
    return false;
  m_lasting = on;
  return true;
}

ButtonLook ButtonLookState::look() const {
  if (m_down && m_hovered)
    return ButtonLook::Pressed;
  if (m_hovered)
    return ButtonLook::Hot;
  // Hover outranks the lasting state, so a held-on button under the pointer but not pressed shows
  // Hot.
  return m_lasting ? ButtonLook::Pressed : ButtonLook::Normal;
}

} // namespace orlavo
