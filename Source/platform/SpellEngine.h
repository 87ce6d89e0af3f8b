#pragma once

#include "base/Result.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace orlavo {

// One loaded spelling dictionary. Calls may come from any thread: the engine
// serialises them, so a worker can scan a text while the GUI thread asks for a
// suggestion.
class SpellEngine {
public:
  virtual ~SpellEngine() = default;
  // The dictionary's name ("en_US").
  virtual QString name() const = 0;
  virtual bool spell(QStringView word) const = 0;
  // Corrections, best first; the slow call (tens of milliseconds a word).
  virtual QStringList suggest(const QString &word) const = 0;
  // Accepts the word for the rest of this engine's life.
  virtual void addWord(const QString &word) = 0;
};

// Where the installed dictionaries are looked for: $DICPATH's folders, then the
// system's hunspell folders.
QStringList spellDictionaryFolders();

// The names of the dictionaries (".dic" with a ".aff" beside it) in the folders, sorted,
// each once.
QStringList installedSpellDictionaries(const QStringList &folders);

// Loads the named dictionary from the first folder that holds it. A missing or damaged
// pair of files gives an error that names the file.
Result<std::unique_ptr<SpellEngine>> openSpellDictionary(const QString &name, const QStringList &folders);

} // namespace orlavo
