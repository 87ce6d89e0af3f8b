#pragma once

#include "spell/Speller.h"

#include <QFutureWatcher>
#include <QHash>
#include <QSet>
#include <QSyntaxHighlighter>

#include <memory>

namespace orlavo {

// Underlines misspelt words as the user types. The dictionary is never asked on the
// GUI thread: a block shows what is already known about its words, and the words not
// yet known are judged in a batch on a worker, after which only the blocks that hold
// them are drawn again. The marks are drawing only; the document is not changed.
class SpellHighlighter : public QSyntaxHighlighter {
  Q_OBJECT
public:
  SpellHighlighter(QTextDocument *document, SpellerSetup setup);
  ~SpellHighlighter() override;

  // The words judged so far (for tests); true: correct.
  const QHash<QString, bool> &known() const { return m_known; }
  // No batch is running or waiting.
  bool idle() const { return !m_batch.isRunning() && m_pending.isEmpty() && m_speller; }

Q_SIGNALS:
  // A batch of words was judged and its blocks drawn again.
  void judged();

protected:
  void highlightBlock(const QString &text) override;

private:
  void startBatch();
  void batchFinished();

  SpellFilter m_filter;
  std::shared_ptr<Speller> m_speller; // null until opened on the worker
  QHash<QString, bool> m_known;
  QSet<QString> m_pending;
  QSet<int> m_waitingBlocks; // block numbers that hold pending words
  QFutureWatcher<QHash<QString, bool>> m_batch;
  QFutureWatcher<std::shared_ptr<Speller>> m_opening;
};

} // namespace orlavo
