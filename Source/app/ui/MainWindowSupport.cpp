// The main window's side of the support dialogs.
#include "app/ui/uMain.h"

#include "base/MessageDialogApi.h"
#include "documents/ConversionJob.h"
#include "documents/ui/DocumentCommands.h"
#include "documents/ui/FileCommands.h"
#include "localisation/LanguageModule.h"
#include "shell/HelpTopics.h"
#include "shell/WebLinks.h"
#include "shell/ui/uHelp.h"
#include "speech/ui/ReadingCommands.h"
#include "support/ConverterPlugin.h"
#include "support/ui/AboutWindowApi.h"
#include "support/ui/BugReportWindowApi.h"
#include "support/ui/PluginWindowApi.h"
#include "support/ui/uAbout.h"
#include "support/ui/uBugReport.h"
#include "support/ui/uLicences.h"
#include "support/ui/uPlugin.h"

#include <QAction>

namespace orlavo {

// The main window as the about box sees it.
class AboutWindowAdapter : public AboutWindowApi {
public:
  explicit AboutWindowAdapter(TNotepad &w) : m_w(w) {}
  void OpenWebLink(const QString &key, bool lookUp) override { m_w.OpenWebLink(key, lookUp); }
  QString programFolder() const override { return m_w.folders().programFolder; }
  void showLicences() override { m_w.showLicences(); }

private:
  TNotepad &m_w;
};

// The main window as the bug report sees it.
class BugReportWindowAdapter : public BugReportWindowApi {
public:
  explicit BugReportWindowAdapter(TNotepad &w) : m_w(w) {}
  int MessageDialog(const QString &text, int iconKind, const QString &caption, int buttonsKind) override {
    return m_w.MessageDialog(text, iconKind, caption, buttonsKind);
  }
  QString messageText(int number) const override { return m_w.language().LngElements.text(number); }
  QString Lng(int number) const override { return m_w.Lng(number); }
  void readHelp(int number) override { m_w.readingCommands().ReadHelp(number); }
  QString urlAddress(const QString &key) const override {
    return UrlTable(UrlTable::fileIn(m_w.folders().programFolder)).address(QStringLiteral("URLs"), key);
  }
  void openAddress(const QUrl &url) override { ::orlavo::openAddress(url.toString(QUrl::FullyEncoded)); }
  QString programFolder() const override { return m_w.folders().programFolder; }
  QString dataFolder() const override { return m_w.folders().dataFolder; }

private:
  TNotepad &m_w;
};

// The main window as the plug-in installer sees it.
class PluginWindowAdapter : public PluginWindowApi {
public:
  explicit PluginWindowAdapter(TNotepad &w) : m_w(w) {}
  QString Lng(int n) const override { return m_w.Lng(n); }
  int tell(const QString &text, int iconKind) override {
    return m_w.MessageDialog(text, iconKind, QStringLiteral("Orlavo"), message_buttons::Ok);
  }
  void OpenWebLink(const QString &key, bool lookUp) override { m_w.OpenWebLink(key, lookUp); }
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

void TNotepad::connectSupport() {
  if (m_aboutWindow)
    return;
  m_aboutWindow = std::make_unique<AboutWindowAdapter>(*this);
  m_bugReportWindow = std::make_unique<BugReportWindowAdapter>(*this);
  m_pluginWindow = std::make_unique<PluginWindowAdapter>(*this);
  m_ui.Help_Plugin_Menu_Item->setEnabled(true);
  connect(m_ui.Help_Plugin_Menu_Item, &QAction::triggered, this, &TNotepad::Help_Plugin_Menu_ItemClick);
  for (QAction *a :
       {m_ui.About_Action, m_ui.HelpContents_Action, m_ui.QuickStart_Action, m_ui.Help_BugReport_Menu_Item})
    a->setEnabled(true);
  connect(m_ui.Help_BugReport_Menu_Item, &QAction::triggered, this, &TNotepad::Help_BugReport_Menu_ItemClick);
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

void TNotepad::Help_BugReport_Menu_ItemClick() {
  if (!m_frmBugReport)
    m_frmBugReport = new TfrmBugReport(*m_bugReportWindow, this);
  TranslateDialog(QStringLiteral("SendBugReport"));
  m_frmBugReport->FormShow();
  m_frmBugReport->exec();
}

void TNotepad::showLicences() {
  if (!m_frmLicences) {
    m_frmLicences = new TfrmLicences(m_folders.programFolder, this);
    m_frmLicences->lng = [this](int n) { return Lng(n); };
  }
  TranslateDialog(QStringLiteral("licences"));
  m_frmLicences->FormShow();
  m_frmLicences->exec();
}

void TNotepad::Help_Plugin_Menu_ItemClick() {
  if (!m_frmPlugin)
    m_frmPlugin = new TfrmPlugin(*m_pluginWindow, this);
  TranslateDialog(QStringLiteral("plugin"));
  m_frmPlugin->FormShow();
  m_frmPlugin->exec();
}

void TNotepad::converterInstalled() {
  InitFilters();
  const QString waiting = m_session->PendingConvertFile();
  m_session->setPendingConvertFile(QString());
  if (!waiting.isEmpty())
    m_documents->files().OPENFILE(waiting, false);
}

bool TNotepad::converterPluginInstalled() const {
  return IsConverterInstalled(m_folders.dataFolder);
}

} // namespace orlavo
