#pragma once

#include "base/Result.h"
#include "shell/ui/HelpEngine.h"

#include <QTextBrowser>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QSplitter;
class QTabWidget;

namespace orlavo {

// Shows the pages of the help file, reading them from the help engine.
class HelpBrowser : public QTextBrowser {
public:
  explicit HelpBrowser(QWidget *parent) : QTextBrowser(parent) {}
  void setEngine(HelpEngine *engine) { m_engine = engine; }
  QVariant loadResource(int type, const QUrl &name) override;

private:
  HelpEngine *m_engine = nullptr;
};

// The program's help window: contents, index and search beside the page.
class THelpWindow : public QWidget {
  Q_OBJECT
public:
  // helpFile: the compiled help; collectionFile: a writable file the engine keeps its
  // registration and search index in.
  THelpWindow(QString helpFile, QString collectionFile, QWidget *parent);
  ~THelpWindow() override;

  // Opens the help file; an error names a missing or unreadable file, or the help module
  // that could not be loaded.
  Status open();
  // Opens (when needed), shows a topic by its path inside the help file and brings the window up.
  Status ShowHelpTopic(const QString &topic);
  // Window and tab captions; lng gives a text of the current language by number.
  void translate(const std::function<QString(int)> &lng);
  // Searches the pages, once the index is ready.
  void search(const QString &words);

  HelpEngine *engine() const { return m_engine; }

  QTabWidget *HelpTabs;
  QWidget *ContentsPage, *IndexPage, *SearchPage;
  QLabel *IndexFilter_Label;
  QLineEdit *IndexFilter;
  HelpBrowser *Browser;

Q_SIGNALS:
  // A search has finished with this many pages found.
  void searchFinished(int hits);

protected:
  void keyPressEvent(QKeyEvent *e) override;

private:
  void buildPages();
  void followLink(const QUrl &url);
  void runPendingSearch();

  QString m_helpFile, m_collectionFile;
  HelpEngine *m_engine = nullptr; // child of the window, made by open()
  QSplitter *m_splitter;
  bool m_indexReady = false;
  QString m_pendingSearch;
};

} // namespace orlavo
