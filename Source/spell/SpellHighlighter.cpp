/*
 * Underlines misspelt words without asking the dictionary on the GUI thread. One watched future
 * opens the speller at construction; another judges each batch of words not yet known.
 * highlightBlock underlines only words already known to be wrong and queues the rest. startBatch
 * sends the queue once the speller is open and no batch runs. batchFinished merges the answers
 * into m_known, redraws the blocks that were waiting, and starts the next batch.
 */
#include "spell/SpellHighlighter.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QtConcurrent/QtConcurrentRun>

namespace orlavo {

SpellHighlighter::SpellHighlighter(QTextDocument *document, SpellerSetup setup)
    : QSyntaxHighlighter(static_cast<QObject *>(nullptr)), m_filter(setup.filter) {
  // Not the document's child: the owner deletes it, before or after the document.
  setDocument(document);
  // Both connections are made before any future is set, so a finished signal cannot be missed.
  connect(&m_batch, &QFutureWatcher<QHash<QString, bool>>::finished, this, &SpellHighlighter::batchFinished);
  connect(&m_opening, &QFutureWatcher<std::shared_ptr<Speller>>::finished, this, [this] {
    m_speller = m_opening.result();
    // Words queued while the speller was opening are sent now.
    startBatch();
  });
  m_opening.setFuture(QtConcurrent::run([setup] {
    Result<std::shared_ptr<Speller>> r = Speller::open(setup);
    // Without a dictionary nothing is underlined; the spell command says why.
    return r ? r.value() : Speller::acceptingAll(setup);
  }));
}

// Waits so that no worker result arrives at watchers that are being destroyed.
SpellHighlighter::~SpellHighlighter() {
  m_opening.waitForFinished();
  m_batch.waitForFinished();
}

void SpellHighlighter::highlightBlock(const QString &text) {
  QTextCharFormat wrong;
  wrong.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
  wrong.setUnderlineColor(Qt::red);
  WordIterator words(text, m_filter);
  bool waiting = false;
  for (WordSpan w; words.next(w);) {
    const QString word = text.mid(w.start, w.length);
    const auto it = m_known.constFind(word);
    // A word not yet judged stays unmarked until its batch returns.
    if (it == m_known.constEnd()) {
      m_pending.insert(word);
      waiting = true;
    } else if (!*it) {
      setFormat(w.start, w.length, wrong);
    }
  }
  if (waiting) {
    m_waitingBlocks.insert(currentBlock().blockNumber());
    // Queued, so the batch starts after the current highlighting pass. Repeated requests collapse,
    // because startBatch returns while a batch runs or the queue is empty.
    QMetaObject::invokeMethod(this, &SpellHighlighter::startBatch, Qt::QueuedConnection);
  }
}

void SpellHighlighter::startBatch() {
  // While the speller is still null the words stay pending, and the open handler sends them.
  if (!m_speller || m_batch.isRunning() || m_pending.isEmpty())
    return;
  const QList<QString> words = m_pending.values();
  // Cleared at once, so words that arrive during the batch collect for the next one.
  m_pending.clear();
  // The lambda holds its own shared_ptr copy, which keeps the speller alive for the batch.
  m_batch.setFuture(QtConcurrent::run([speller = m_speller, words] {
    QHash<QString, bool> judged;
    judged.reserve(words.size());
    for (const QString &w : words)
      judged.insert(w, speller->isCorrect(w));
    return judged;
  }));
}

void SpellHighlighter::batchFinished() {
  const QHash<QString, bool> results = m_batch.result();
  for (auto it = results.cbegin(); it != results.cend(); ++it)
    m_known.insert(it.key(), it.value());
  // Taken out before redrawing, because rehighlightBlock calls highlightBlock, which may mark
  // blocks as waiting again. A number whose block no longer exists fails the isValid check and is
  // skipped.
  const QSet<int> blocks = std::exchange(m_waitingBlocks, {});
  for (int n : blocks)
    if (const QTextBlock b = document()->findBlockByNumber(n); b.isValid())
      rehighlightBlock(b);
  // Sends the words that came in while this batch ran.
  startBatch();
  Q_EMIT judged();
}

} // namespace orlavo
