// The main window's side of the spelling commands.
#include "app/ui/uMain.h"

#include "spell/ui/SpellCommands.h"

#include <QAction>

namespace orlavo {

// The Preferences command is wired and enabled here, so it stays off until m_spellCommands exists,
// which the preferences' spelling methods dereference.
void TNotepad::createSpellCommands() {
  SpellWidgets w;
  w.TEXT = m_ui.TEXT;
  w.Edit_Speller_Action = m_ui.Edit_Speller_Action;
  w.Status_Action = m_ui.Status_Action;
  m_spellCommands = std::make_unique<SpellCommands>(w, static_cast<SpellWindowApi &>(*this));
  m_hooks.spellCheckRunning = [this] { return m_spellCommands->running(); };
  QObject::connect(m_ui.Preferences_Action, &QAction::triggered, this, &TNotepad::Preferences_ActionExecute);
  m_ui.Preferences_Action->setEnabled(true);
}

} // namespace orlavo
