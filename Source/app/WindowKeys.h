#pragma once

#include <Qt>
#include <QtGlobal>

namespace orlavo {

// The keys the main window handles before the focused control.
enum class WindowKeyCommand {
  None,
  OpenDataFolder,     // Ctrl+Alt+1
  ToggleMessageList,  // F6, only in language debug mode
  ToggleTranslucency, // Ctrl+Shift+Alt+T
  OpacityDown,        // Ctrl+Shift+Alt+keypad plus: opacity - 10
  OpacityUp,          // Ctrl+Shift+Alt+keypad minus: opacity + 10
  ToggleBorder,       // Shift+left or right Windows key
  ToggleGhost,        // Ctrl+Shift+Alt+G
};

// The modifiers must be exactly those of the table; the keypad mark tells the keypad
// plus and minus from the others (and the main row's 1 from the keypad's).
WindowKeyCommand windowKeyCommand(int key, Qt::KeyboardModifiers modifiers, bool languageDebugMode);

// Opacity of a translucent window, out of 255.
inline constexpr int kTranslucentOpacity = 220;
inline constexpr int kOpacityStep = 10;
// Opacity is an 8-bit value: a step beyond 0 or 255 wraps around.
inline quint8 stepOpacity(quint8 opacity, int delta) {
  return static_cast<quint8>(opacity + delta);
}

} // namespace orlavo
