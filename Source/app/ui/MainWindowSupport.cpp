// The main window's side of the support dialogs.
#include "app/ui/uMain.h"

#include "base/MessageDialogApi.h"
#include "documents/ConversionJob.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/FileCommands.h"
#include "shell/HelpTopics.h"
#include "shell/WebLinks.h"
#include "shell/ui/uHelp.h"
#include "support/ConverterPlugin.h"
#include "support/ui/AboutWindowApi.h"
#include "support/ui/PluginWindowApi.h"
#include "support/ui/uAbout.h"
#include "support/ui/uPlugin.h"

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

// The main window as the plug-in installer sees it.
class PluginWindowAdapter : public PluginWindowApi {
public:
  explicit PluginWindowAdapter(TNotepad &w) : m_w(w) {}
  QString Lng(int n) const override { return m_w.Lng(n); }
  // Always uses the "Orlavo" caption and an Ok button, and returns the dialog's result.
  int tell(const QString &text, int iconKind) override {
    return m_w.MessageDialog(text, iconKind, QStringLiteral("Orlavo"), message_buttons::Ok);
  }
  void OpenWebLink(const QString &key, bool lookUp) override { m_w.OpenWebLink(key, lookUp); }
  // The URL table is read again on each call; an empty address falls back to the bundle beside the
  // program.
  QUrl pluginAddress() const override {
    // A deployment names its own server in the URL table; else the bundle beside the program.
    const QString configured = UrlTable(UrlTable::fileIn(m_w.folders().programFolder))
                                   .address(QStringLiteral("URLs"), QStringLiteral("ConverterPlugin"));
    return configured.isEmpty() ? defaultPluginAddress(m_w.folders().programFolder) : QUrl(configured);
  }
  QString dataFolder() const override { return m_w.folders().dataFolder; }
  void converterInstalled() override { m_w.converterInstalled(); }

private:
  TNotepad &m_w;
};

// Guarded by m_aboutWindow, so the adapters and connections are made only once. The about and
// plug-in commands dereference these adapters, so they must be created before either runs.
void TNotepad::connectSupport() {
  if (m_aboutWindow)
    return;
  m_aboutWindow = std::make_unique<AboutWindowAdapter>(*this);
  m_pluginWindow = std::make_unique<PluginWindowAdapter>(*this);
  m_ui.Help_Plugin_Menu_Item->setEnabled(true);
  connect(m_ui.Help_Plugin_Menu_Item, &QAction::triggered, this, &TNotepad::Help_Plugin_Menu_ItemClick);
  for (QAction *a : {m_ui.About_Action, m_ui.HelpContents_Action, m_ui.QuickStart_Action})
    a->setEnabled(true);
  connect(m_ui.About_Action, &QAction::triggered, this, &TNotepad::About_ActionExecute);
  connect(m_ui.HelpContents_Action, &QAction::triggered, this,
          [this] { ShowHelpTopic(QString::fromLatin1(kHelpContentsTopic)); });
  connect(m_ui.QuickStart_Action, &QAction::triggered, this,
          [this] { ShowHelpTopic(QString::fromLatin1(kQuickStartTopic)); });
}

// The help window is built once, from the help file and a collection in the data folder. It is
// translated on each call, and a failure to show the topic is reported.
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

void TNotepad::Help_Plugin_Menu_ItemClick() {
  if (!m_frmPlugin)
    m_frmPlugin = new TfrmPlugin(*m_pluginWindow, this);
  TranslateDialog(QStringLiteral("plugin"));
  m_frmPlugin->FormShow();
  m_frmPlugin->exec();
}

// Filters are refreshed first, so the new converter's formats are offered. The file waiting for a
// converter is cleared before it is opened, so it opens only once.
void TNotepad::converterInstalled() {
  InitFilters();
  const QString waiting = m_session->PendingConvertFile();
  m_session->setPendingConvertFile(QString());
  if (!waiting.isEmpty())
    m_documents->files().OPENFILE(waiting, false);
}

// Checks the data folder, the same folder the plug-in installer is given.
bool TNotepad::converterPluginInstalled() const {
  return IsConverterInstalled(m_folders.dataFolder);
}

} // namespace orlavo
