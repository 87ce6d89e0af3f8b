#pragma once

#include "shell/ui/HelpEngine.h"

#include <QObject>

class QHelpEngine;

namespace orlavo {

// The help engine through Qt Help. Built into a module of its own (see HelpEngine) so that
// the program starts without Qt Help and Qt Sql.
class QtHelpEngine : public QObject, public HelpEngine {
public:
  QtHelpEngine(const QString &collectionFile, QObject *parent);

  void setHandlers(Handlers handlers) override { m_handlers = std::move(handlers); }
  bool setupData() override;
  QString error() const override;
  QStringList registeredDocumentations() const override;
  QString documentationFileName(const QString &helpNamespace) const override;
  bool unregisterDocumentation(const QString &helpNamespace) override;
  bool registerDocumentation(const QString &helpFile) override;
  QByteArray fileData(const QUrl &url) const override;
  Controls controls() override;
  void filterIndex(const QString &text) override;
  void activateCurrentIndexEntry() override;
  void reindex() override;
  void search(const QString &words) override;
  QList<QUrl> searchResultUrls(int first, int count) const override;

private:
  void followLink(const QUrl &url) const;
  void connectControls();

  QHelpEngine *m_engine; // child
  Handlers m_handlers;
  bool m_connected = false;
};

} // namespace orlavo

// The module's entry point, found by name when it is loaded.
extern "C" {
// A new engine, a child of parent.
Q_DECL_EXPORT orlavo::HelpEngine *orlavo_help_engine_create(const QString &collectionFile, QObject *parent);
}
