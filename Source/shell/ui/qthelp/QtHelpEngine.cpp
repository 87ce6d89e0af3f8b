/*
 * Implements the HelpEngine interface over a QHelpEngine that it owns as a Qt child, passing
 * registration, file data, index filtering and search calls straight to it. The engine's own
 * widgets are handed out by controls(), and their signals are wired once, lazily, to the Handlers
 * callbacks that the window sets. Link activation, search requests and indexing and search
 * progress all reach the caller through those callbacks. Each callback is checked before it is
 * called, so an unset handler drops its event. The exported orlavo_help_engine_create lets the
 * module be created by name once it is loaded.
 */
#include "shell/ui/qthelp/QtHelpEngine.h"

#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QHelpSearchQueryWidget>
#include <QHelpSearchResult>
#include <QHelpSearchResultWidget>

namespace orlavo {

QtHelpEngine::QtHelpEngine(const QString &collectionFile, QObject *parent)
    : QObject(parent), m_engine(new QHelpEngine(collectionFile, this)) {
  // Not read-only, so setupData() and registerDocumentation() can write the registration and
  // search index into the collection file.
  m_engine->setReadOnly(false);
}

void QtHelpEngine::followLink(const QUrl &url) const {
  // An unset handler means the link is ignored.
  if (m_handlers.linkActivated)
    m_handlers.linkActivated(url);
}

bool QtHelpEngine::setupData() {
  return m_engine->setupData();
}

QString QtHelpEngine::error() const {
  return m_engine->error();
}

QStringList QtHelpEngine::registeredDocumentations() const {
  return m_engine->registeredDocumentations();
}

QString QtHelpEngine::documentationFileName(const QString &helpNamespace) const {
  return m_engine->documentationFileName(helpNamespace);
}

bool QtHelpEngine::unregisterDocumentation(const QString &helpNamespace) {
  return m_engine->unregisterDocumentation(helpNamespace);
}

bool QtHelpEngine::registerDocumentation(const QString &helpFile) {
  return m_engine->registerDocumentation(helpFile);
}

QByteArray QtHelpEngine::fileData(const QUrl &url) const {
  return m_engine->fileData(url);
}

HelpEngine::Controls QtHelpEngine::controls() {
  // Wires the widgets before handing them out; connectControls() runs its body only once, so
  // calling controls() again adds no second set of connections.
  connectControls();
  QHelpSearchEngine *search = m_engine->searchEngine();
  return {m_engine->contentWidget(), m_engine->indexWidget(), search->queryWidget(), search->resultWidget()};
}

void QtHelpEngine::connectControls() {
  // Connecting twice would deliver every signal twice; both controls() and reindex() come through
  // here.
  if (m_connected)
    return;
  m_connected = true;
  QHelpContentWidget *contents = m_engine->contentWidget();
  connect(contents, &QHelpContentWidget::linkActivated, this, &QtHelpEngine::followLink);
  // Each time the content model is built again, the whole tree is expanded.
  connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, contents, &QTreeView::expandAll);

  QHelpIndexWidget *index = m_engine->indexWidget();
  connect(index, &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink &document, const QString &) { followLink(document.url); });
  connect(index, &QHelpIndexWidget::documentsActivated, this,
          [this](const QList<QHelpLink> &documents, const QString &) {
            // When one keyword leads to several documents, the first one is opened; an empty list
            // opens nothing.
            if (!documents.isEmpty())
              followLink(documents.first().url);
          });

  QHelpSearchEngine *engine = m_engine->searchEngine();
  QHelpSearchQueryWidget *query = engine->queryWidget();
  // The engine does not search by itself here: the handler receives the typed words and decides
  // when to search.
  connect(query, &QHelpSearchQueryWidget::search, this, [this, query] {
    if (m_handlers.searchRequested)
      m_handlers.searchRequested(query->searchInput());
  });
  connect(engine->resultWidget(), &QHelpSearchResultWidget::requestShowLink, this, &QtHelpEngine::followLink);
  connect(engine, &QHelpSearchEngine::indexingStarted, this, [this] {
    if (m_handlers.indexingStarted)
      m_handlers.indexingStarted();
  });
  connect(engine, &QHelpSearchEngine::indexingFinished, this, [this] {
    if (m_handlers.indexingFinished)
      m_handlers.indexingFinished();
  });
  connect(engine, &QHelpSearchEngine::searchingFinished, this, [this](int hits) {
    if (m_handlers.searchFinished)
      m_handlers.searchFinished(hits);
  });
}

void QtHelpEngine::filterIndex(const QString &text) {
  m_engine->indexWidget()->filterIndices(text);
}

void QtHelpEngine::activateCurrentIndexEntry() {
  m_engine->indexWidget()->activateCurrentItem();
}

void QtHelpEngine::reindex() {
  // Connects first, so the indexingStarted and indexingFinished signals of this reindex already
  // reach the handlers.
  connectControls();
  m_engine->searchEngine()->reindexDocumentation();
}

void QtHelpEngine::search(const QString &words) {
  m_engine->searchEngine()->search(words);
}

QList<QUrl> QtHelpEngine::searchResultUrls(int first, int count) const {
  QList<QUrl> urls;
  // The engine is given a start and an end; for example, first 10 and count 5 pass 10 and 15.
  for (const QHelpSearchResult &r : m_engine->searchEngine()->searchResults(first, first + count))
    urls.append(r.url());
  return urls;
}

} // namespace orlavo

// The new engine is a QObject child of parent, which deletes it along with itself.
orlavo::HelpEngine *orlavo_help_engine_create(const QString &collectionFile, QObject *parent) {
  return new orlavo::QtHelpEngine(collectionFile, parent);
}
