// The main window's side of the support dialogs.
#include "app/ui/uMain.h"

#include "shell/HelpTopics.h"
#include "shell/ui/uHelp.h"
#include "support/ui/AboutWindowApi.h"
#include "support/ui/uAbout.h"

#include <QAction>

namespace orlavo {

// The main window as the about box sees it.
class AboutWindowAdapter : public AboutWindowApi {
public:
  explicit AboutWindowAdapter(TNotepad &w) : m_w(w) {}
  void OpenWebLink(const QString &key, bool lookUp) override { m_w.OpenWebLink(key, lookUp); }
  QString programFolder() const override { return m_w.folders().programFolder; }

private:
  TNotepad &m_w;
};

void TNotepad::connectSupport() {
  if (m_aboutWindow)
    return;
  m_aboutWindow = std::make_unique<AboutWindowAdapter>(*this);
  for (QAction *a : {m_ui.About_Action, m_ui.HelpContents_Action, m_ui.QuickStart_Action})
    a->setEnabled(true);
  connect(m_ui.About_Action, &QAction::triggered, this, &TNotepad::About_ActionExecute);
  connect(m_ui.HelpContents_Action, &QAction::triggered, this,
          [this] { ShowHelpTopic(QString::fromLatin1(kHelpContentsTopic)); });
  connect(m_ui.QuickStart_Action, &QAction::triggered, this,
          [this] { ShowHelpTopic(QString::fromLatin1(kQuickStartTopic)); });
}

void TNotepad::ShowHelpTopic(const QString &topic) {
  if (!m_helpWindow)
    m_helpWindow = new THelpWindow(helpFilePath(m_folders.programFolder),
                                   m_folders.dataFolder + QStringLiteral("Help/help.qhc"), this);
  m_helpWindow->translate([this](int n) { return Lng(n); });
  if (Status s = m_helpWindow->ShowHelpTopic(topic); !s)
    ApplicationEventsException(s.errorMessage());
}

void TNotepad::About_ActionExecute() {
  if (!m_frmAbout)
    m_frmAbout = new TfrmAbout(*m_aboutWindow, this);
  TranslateDialog(QStringLiteral("about"));
  m_frmAbout->FormShow();
  m_frmAbout->exec();
}

} // namespace orlavo
