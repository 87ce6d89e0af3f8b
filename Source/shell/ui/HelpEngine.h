#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class QListView;
class QObject;
class QTreeView;
class QWidget;

namespace orlavo {

// The compiled help's engine: its registration in a collection file, its pages, and the
// controls that show its contents, index and search. It lives in the help module, loaded
// when the help window first opens, so that the program starts without Qt Help and the
// database library behind it.
class HelpEngine {
public:
  struct Handlers {
    // A page chosen in the contents, the index (its first page when it has several) or the
    // search results.
    std::function<void(const QUrl &)> linkActivated;
    // The search box asks for a search of these words.
    std::function<void(const QString &)> searchRequested;
    std::function<void()> indexingStarted;
    std::function<void()> indexingFinished;
    std::function<void(int hits)> searchFinished;
  };

  virtual ~HelpEngine() = default;
  virtual void setHandlers(Handlers handlers) = 0;

  // Opens the collection file (made when missing); false with error() set on failure.
  virtual bool setupData() = 0;
  virtual QString error() const = 0;
  virtual QStringList registeredDocumentations() const = 0;
  virtual QString documentationFileName(const QString &helpNamespace) const = 0;
  virtual bool unregisterDocumentation(const QString &helpNamespace) = 0;
  virtual bool registerDocumentation(const QString &helpFile) = 0;
  // A page or picture of the help by its qthelp: address.
  virtual QByteArray fileData(const QUrl &url) const = 0;

  // The engine's controls, made at the first call; the caller lays them out, and the
  // engine (the window's child) goes after them.
  struct Controls {
    QTreeView *contents = nullptr; // expands itself when its contents are ready
    QListView *index = nullptr;
    QWidget *searchQuery = nullptr;
    QWidget *searchResults = nullptr;
  };
  virtual Controls controls() = 0;
  virtual void filterIndex(const QString &text) = 0;
  virtual void activateCurrentIndexEntry() = 0;

  virtual void reindex() = 0;
  virtual void search(const QString &words) = 0;
  // The addresses of the last search's results from first, at most count of them.
  virtual QList<QUrl> searchResultUrls(int first, int count) const = 0;

  // An engine on collectionFile from the help module, a child of parent; the error names
  // the module and why it could not be loaded.
  static Result<HelpEngine *> create(const QString &collectionFile, QObject *parent);
};

} // namespace orlavo
