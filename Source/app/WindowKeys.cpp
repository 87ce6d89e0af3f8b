#include "app/WindowKeys.h"

namespace orlavo {

WindowKeyCommand windowKeyCommand(int key, Qt::KeyboardModifiers modifiers, bool languageDebugMode) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
  const auto ctrlShiftAlt = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;

  if (mods == (Qt::ControlModifier | Qt::AltModifier) && key == Qt::Key_1 && !keypad)
    return WindowKeyCommand::OpenDataFolder;
  if (mods == Qt::NoModifier && key == Qt::Key_F6)
    return languageDebugMode ? WindowKeyCommand::ToggleMessageList : WindowKeyCommand::None;
  if (mods == ctrlShiftAlt) {
    if (key == Qt::Key_T)
      return WindowKeyCommand::ToggleTranslucency;
    if (key == Qt::Key_G)
      return WindowKeyCommand::ToggleGhost;
    if (keypad && key == Qt::Key_Plus)
      return WindowKeyCommand::OpacityDown;
    if (keypad && key == Qt::Key_Minus)
      return WindowKeyCommand::OpacityUp;
  }
  // The Windows key is Super on Linux keyboards; some systems report it as Meta. While
  // it is itself being pressed, some platforms already count it among the modifiers.
  const bool windowsKey = key == Qt::Key_Super_L || key == Qt::Key_Super_R || key == Qt::Key_Meta;
  if (windowsKey && (mods == Qt::ShiftModifier || mods == (Qt::ShiftModifier | Qt::MetaModifier)))
    return WindowKeyCommand::ToggleBorder;
  return WindowKeyCommand::None;
}

} // namespace orlavo
