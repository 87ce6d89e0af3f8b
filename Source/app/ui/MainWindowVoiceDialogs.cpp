// The main window's side of the voice-information and get-more-voices dialogs.
#include "app/ui/uMain.h"

#include "base/MessageDialogApi.h"
#include "speech/ui/EnginesWindowApi.h"
#include "speech/ui/ReadingCommands.h"
#include "speech/ui/VoiceInfoWindowApi.h"
#include "speech/ui/uEngines.h"
#include "speech/ui/uVoiceInfo.h"

#include <QAction>

namespace orlavo {

namespace {
// The message number passed to MessageText for the text SpeakWelcome speaks.
constexpr int kMsgWelcome = 19;
} // namespace

// The main window as the voice-information dialog sees it.
class VoiceInfoWindowAdapter : public VoiceInfoWindowApi {
public:
  explicit VoiceInfoWindowAdapter(TNotepad &w) : m_w(w) {}
  // Passes the reading commands' answer straight through, including an empty optional.
  std::optional<VoiceInformation> selectedVoiceInformation() override {
    return m_w.readingCommands().selectedVoiceInformation();
  }
  QString MessageText(int n) const override { return m_w.MessageText(n); }
  // Qualified with :: so that the free function is called, not this override of the same name.
  QString programVersion() const override { return ::orlavo::programVersion(); }
  void showInformation(const QString &text, const QString &caption) override {
    // Always offers only an Ok button, and the dialog's result is dropped.
    m_w.MessageDialog(text, message_icon::Information, caption, message_buttons::Ok);
  }
  void ApplicationEventsException(const QString &message) override {
    m_w.ApplicationEventsException(message);
  }

private:
  // Holds a reference, so the adapter must not outlive the window. The window owns it through a
  // unique_ptr.
  TNotepad &m_w;
};

// The main window as the get-more-voices dialog sees it.
class EnginesWindowAdapter : public EnginesWindowApi {
public:
  explicit EnginesWindowAdapter(TNotepad &w) : m_w(w) {}
  void openUrlTableLink(const QString &section, const QString &key) override {
    // The argument order changes here: the dialog gives the section first, while OpenWebLink takes
    // the key first, with look-up on.
    m_w.OpenWebLink(key, true, section);
  }
  QString Lng(int n) const override { return m_w.Lng(n); }
  void SpeakWelcome() override { m_w.readingCommands().SpeakWelcome(m_w.MessageText(kMsgWelcome)); }

private:
  TNotepad &m_w;
};

void TNotepad::connectVoiceDialogs() {
  // The first adapter's presence marks that this already ran, so repeated calls neither replace
  // the adapters nor add duplicate signal connections.
  if (m_voiceInfoWindow)
    return;
  m_voiceInfoWindow = std::make_unique<VoiceInfoWindowAdapter>(*this);
  m_enginesWindow = std::make_unique<EnginesWindowAdapter>(*this);
  for (QAction *a : {m_ui.MainMenu_VoiceInfo_Action, m_ui.GetMoreVoices_Action})
    a->setEnabled(true);
  connect(m_ui.MainMenu_VoiceInfo_Action, &QAction::triggered, this, &TNotepad::VoiceInfo_ActionExecute);
  connect(m_ui.GetMoreVoices_Action, &QAction::triggered, this, &TNotepad::GetMoreVoices_ActionExecute);
}

void TNotepad::VoiceInfo_ActionExecute() {
  // Created on first use, parented to the window, and reused afterwards.
  if (!m_frmVoiceInfo)
    m_frmVoiceInfo = new TfrmVoiceInfo(*m_voiceInfoWindow, this);
  // Translated before every showing, so a language chosen since the last showing takes effect.
  TranslateDialog(QStringLiteral("VoiceInfo"));
  m_frmVoiceInfo->exec();
}

// Both first-run handling and the menu command go through here, so they share one dialog object.
void TNotepad::CreateEnginesDialog() {
  if (!m_frmEngines)
    m_frmEngines = new TfrmEngines(*m_enginesWindow, this);
}

void TNotepad::DoFirstRun() {
  CreateEnginesDialog();
  if (Status s = m_frmEngines->DoFirstRun(m_args, m_folders.optionsFile); !s)
    WriteLog(s.errorMessage()); // the program goes on; the dialog comes again next time
}

void TNotepad::GetMoreVoices_ActionExecute() {
  CreateEnginesDialog();
  // Cleared before each showing from the menu.
  m_frmEngines->SpeakWelcome = false;
  m_frmEngines->exec();
}

} // namespace orlavo
