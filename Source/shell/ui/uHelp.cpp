/*
 * Builds the help window: a tab widget with contents, index and search pages beside a text
 * browser. All of these are created in the constructor but filled only when open() succeeds.
 * open() loads the engine module, sets up the collection file and registers the help file,
 * replacing a registration that points at another copy; only then does buildPages() put the
 * engine's widgets into the pages and install its handlers. Links from the tree, the index, the
 * search results and the browser all go through followLink(). Searches asked for before indexing
 * ends wait in m_pendingSearch.
 */
#include "shell/ui/uHelp.h"

#include "shell/HelpTopics.h"
#include "widgets/ObjectNames.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace orlavo {

namespace {

// Texts of the help window in the language files.
enum HelpText {
  // Numbers passed to the lng function in translate(); an empty answer falls back to the English
  // text given there.
  kTitle = 9600,
  kContents = 9601,
  kIndex = 9602,
  kSearch = 9603,
  kLookFor = 9604,
  kPage = 9605
};

// The help engine's own controls (the contents tree, the index list, the search box and its
// buttons) come without names; each is named after its hint, or after its page.
void nameEngineControls(QWidget *page, const QString &pageName) {
  // Every descendant widget of the page, not only its direct children.
  const QList<QWidget *> controls = page->findChildren<QWidget *>();
  for (QWidget *w : controls) {
    // Widgets that take no focus are skipped, but buttons are kept even when their policy is
    // NoFocus.
    if (w->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractButton *>(w))
      continue;
    // The property marks names given here, so a later call after translate() renames them, while
    // names that already existed are left alone.
    const bool ours = w->property("orlavoPageName").toBool();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!ours && iface && !iface->text(QAccessible::Name).isEmpty())
      continue;
    w->setProperty("orlavoPageName", true);
    // A control with a tooltip is named after it; one without a tooltip gets the tab text of its
    // page.
    w->setAccessibleName(w->toolTip().isEmpty() ? pageName : w->toolTip());
  }
}

} // namespace

QVariant HelpBrowser::loadResource(int type, const QUrl &name) {
  // Only qthelp URLs are read from the engine; every other scheme, and any URL before setEngine(),
  // goes to QTextBrowser's own loader.
  if (m_engine && name.scheme() == QLatin1String("qthelp"))
    return m_engine->fileData(name);
  return QTextBrowser::loadResource(type, name);
}

THelpWindow::THelpWindow(QString helpFile, QString collectionFile, QWidget *parent)
    : QWidget(parent, Qt::Window), m_helpFile(std::move(helpFile)),
      m_collectionFile(std::move(collectionFile)) {
  setObjectName(QStringLiteral("frmHelp"));
  setWindowTitle(QStringLiteral("Orlavo Help"));
  m_splitter = named(new QSplitter(this), "HelpSplitter");
  HelpTabs = named(new QTabWidget(m_splitter), "HelpTabs");
  ContentsPage = named(new QWidget(HelpTabs), "ContentsPage");
  IndexPage = named(new QWidget(HelpTabs), "IndexPage");
  SearchPage = named(new QWidget(HelpTabs), "SearchPage");
  HelpTabs->addTab(ContentsPage, QStringLiteral("Contents"));
  HelpTabs->addTab(IndexPage, QStringLiteral("Index"));
  HelpTabs->addTab(SearchPage, QStringLiteral("Search"));
  HelpTabs->setAccessibleName(windowTitle());
  IndexFilter_Label = named(new QLabel(QStringLiteral("&Look for:"), IndexPage), "IndexFilter_Label");
  IndexFilter = named(new QLineEdit(IndexPage), "IndexFilter");
  IndexFilter_Label->setBuddy(IndexFilter);
  Browser = named(new HelpBrowser(m_splitter), "Browser");
  // The browser does not follow links itself: anchorClicked goes to followLink(), which can send
  // outside links to the desktop.
  Browser->setOpenLinks(false);
  Browser->setAccessibleName(QStringLiteral("Help page"));
  // The second splitter widget, the browser, gets stretch 3.
  m_splitter->setStretchFactor(1, 3);
  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_splitter);
  resize(820, 560);
  connect(Browser, &QTextBrowser::anchorClicked, this, &THelpWindow::followLink);
}

THelpWindow::~THelpWindow() = default;

Status THelpWindow::open() {
  // Already open: nothing is done, so ShowHelpTopic() can call open() every time.
  if (m_engine)
    return {};
  const QFileInfo file(m_helpFile);
  if (!file.isFile() || !file.isReadable())
    return Error{QStringLiteral("The help file \"%1\" is missing or cannot be read.")
                     .arg(QDir::toNativeSeparators(m_helpFile))};
  // The folder of the collection file is created first, because the engine writes the file there.
  QDir().mkpath(QFileInfo(m_collectionFile).absolutePath());
  // This fails when the help module cannot be loaded; the error message passes that reason on.
  Result<HelpEngine *> made = HelpEngine::create(m_collectionFile, this);
  if (!made)
    return Error{QStringLiteral("The help cannot be shown: %1").arg(made.errorMessage())};
  HelpEngine *engine = made.value();
  if (!engine->setupData()) {
    const QString reason = engine->error();
    // The engine is not yet in m_engine, so it is deleted on each failure; m_engine stays null,
    // and a later open() tries again from the start.
    delete engine;
    return Error{QStringLiteral("The help index \"%1\" cannot be written: %2")
                     .arg(QDir::toNativeSeparators(m_collectionFile), reason)};
  }
  const QString ns = QString::fromLatin1(kHelpNamespace);
  // A registration of another copy of the help file (an older install) is replaced.
  if (engine->registeredDocumentations().contains(ns) &&
      QFileInfo(engine->documentationFileName(ns)).canonicalFilePath() != file.canonicalFilePath())
    engine->unregisterDocumentation(ns);
  // The list is asked for again because the unregister above may have just removed the namespace.
  if (!engine->registeredDocumentations().contains(ns) && !engine->registerDocumentation(m_helpFile)) {
    const QString reason = engine->error();
    delete engine;
    return Error{QStringLiteral("The help file \"%1\" cannot be opened: %2")
                     .arg(QDir::toNativeSeparators(m_helpFile), reason)};
  }
  m_engine = engine;
  // The browser must have the engine before any qthelp page is loaded into it.
  Browser->setEngine(engine);
  buildPages();
  return {};
}

void THelpWindow::buildPages() {
  // controls() also connects the engine's widgets to the handlers installed below.
  const HelpEngine::Controls controls = m_engine->controls();
  controls.contents->setObjectName(QStringLiteral("ContentsTree"));
  auto *contentsLayout = new QVBoxLayout(ContentsPage);
  contentsLayout->addWidget(controls.contents);

  controls.index->setObjectName(QStringLiteral("IndexList"));
  auto *indexLayout = new QVBoxLayout(IndexPage);
  indexLayout->addWidget(IndexFilter_Label);
  indexLayout->addWidget(IndexFilter);
  indexLayout->addWidget(controls.index);
  connect(IndexFilter, &QLineEdit::textChanged, this,
          [this](const QString &text) { m_engine->filterIndex(text); });
  // Return in the filter box opens the index entry that is currently selected.
  connect(IndexFilter, &QLineEdit::returnPressed, this, [this] { m_engine->activateCurrentIndexEntry(); });

  auto *searchLayout = new QVBoxLayout(SearchPage);
  controls.searchQuery->setObjectName(QStringLiteral("SearchQuery"));
  controls.searchResults->setObjectName(QStringLiteral("SearchResults"));
  searchLayout->addWidget(controls.searchQuery);
  searchLayout->addWidget(controls.searchResults, 1);
  HelpEngine::Handlers handlers;
  handlers.linkActivated = [this](const QUrl &url) { followLink(url); };
  handlers.searchRequested = [this](const QString &words) { search(words); };
  // The engine indexes again on its own once its data is set up: a search waits for the
  // last indexing, since one made while the index is rebuilt finds nothing.
  handlers.indexingStarted = [this] { m_indexReady = false; };
  handlers.indexingFinished = [this] {
    m_indexReady = true;
    runPendingSearch();
  };
  handlers.searchFinished = [this](int hits) { Q_EMIT searchFinished(hits); };
  m_engine->setHandlers(std::move(handlers));
  // m_indexReady stays false until indexingFinished arrives, so a search asked for meanwhile is
  // kept pending.
  m_engine->reindex();
  // A page's first box takes the keyboard when its tab is chosen.
  connect(HelpTabs, &QTabWidget::currentChanged, this, [this](int i) {
    // Pages without a QLineEdit are skipped.
    if (auto *box = HelpTabs->widget(i)->findChild<QLineEdit *>())
      box->setFocus(Qt::TabFocusReason);
  });
  for (int i = 0; i < HelpTabs->count(); ++i)
    nameEngineControls(HelpTabs->widget(i), QString(HelpTabs->tabText(i)).remove(u'&'));
}

void THelpWindow::search(const QString &words) {
  // Only the latest words are kept: a second search made before indexing ends replaces the first.
  m_pendingSearch = words;
  if (m_indexReady)
    runPendingSearch();
}

void THelpWindow::runPendingSearch() {
  // Empty pending words mean nothing is waiting, so the end of an indexing that no search is
  // waiting for does nothing.
  if (!m_engine || m_pendingSearch.isEmpty())
    return;
  const QString words = m_pendingSearch;
  // Cleared before searching, so the same words are not searched again when the next indexing
  // ends.
  m_pendingSearch.clear();
  m_engine->search(words);
}

Status THelpWindow::ShowHelpTopic(const QString &topic) {
  // An error from open() is returned unchanged, and the window stays hidden.
  if (Status s = open(); !s)
    return s;
  Browser->setSource(helpTopicUrl(topic));
  show();
  raise();
  activateWindow();
  return {};
}

void THelpWindow::followLink(const QUrl &url) {
  const QUrl target = url.isRelative() ? Browser->source().resolved(url) : url;
  if (target.scheme() == QLatin1String("qthelp"))
    Browser->setSource(target);
  else
    QDesktopServices::openUrl(target);
}

void THelpWindow::translate(const std::function<QString(int)> &lng) {
  const auto text = [&lng](int n, const char *fallback) {
    // With no lookup function, or an empty text from it, the English fallback is used.
    const QString t = lng ? lng(n) : QString();
    return t.isEmpty() ? QString::fromUtf8(fallback) : t;
  };
  setWindowTitle(text(kTitle, "Orlavo Help"));
  HelpTabs->setAccessibleName(windowTitle());
  HelpTabs->setTabText(0, text(kContents, "Contents"));
  HelpTabs->setTabText(1, text(kIndex, "Index"));
  HelpTabs->setTabText(2, text(kSearch, "Search"));
  IndexFilter_Label->setText(text(kLookFor, "&Look for:"));
  // The filter box is named after its label without the & marker.
  IndexFilter->setAccessibleName(QString(IndexFilter_Label->text()).remove(u'&'));
  Browser->setAccessibleName(text(kPage, "Help page"));
  // The engine's controls exist only after open(); renaming them lets names taken from a page pick
  // up the new tab texts.
  if (m_engine)
    for (int i = 0; i < HelpTabs->count(); ++i)
      nameEngineControls(HelpTabs->widget(i), QString(HelpTabs->tabText(i)).remove(u'&'));
}

void THelpWindow::keyPressEvent(QKeyEvent *e) {
  // Escape closes the window instead of passing the key to the focused widget.
  if (e->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(e);
}

} // namespace orlavo
