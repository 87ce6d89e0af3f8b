#pragma once

#include "spell/SpellMarker.h"
#include "spell/SpellSession.h"
#include "spell/Speller.h"
#include "spell/ui/SpellWindowApi.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

namespace orlavo {

class SpellHighlighter;
class TfrmSpell;

// The spell command and the spelling operations the preferences offer. A check scans
// the text on a worker thread, then asks about each misspelt word in the spelling
// dialog (suggestions are looked up off the GUI thread too) and finally applies the
// changes to the editor as word edits in one undo step.
class SpellCommands : public QObject {
  Q_OBJECT
public:
  SpellCommands(const SpellWidgets &widgets, SpellWindowApi &window, QObject *parent = nullptr);
  ~SpellCommands() override;

  void Edit_Speller_ActionExecute();
  bool running() const { return m_running; }
  // Whether at least one dictionary is installed.
  bool IsWordInstalled() const;

  // The preferences' operations.
  void AdvancedSpellingOptions();
  void AddCustomDictionary();
  // Tells when the chosen table entry has no dictionary installed; true when it has one.
  bool checkLanguageAvailable(int index);
  // Underlines misspelt words in the editor while on; switching on again takes the
  // current language and spelling options.
  void setAsYouType(bool on);
  SpellHighlighter *highlighter() const { return m_highlighter.get(); }

  TfrmSpell *dialog() const { return m_dialog; }
  // The marker file (tests point it into their own folder).
  void setMarkerPath(const QString &path) { m_marker = std::make_unique<SpellMarker>(path); }
  // The dictionary folders (tests use a folder without dictionaries).
  void setDictionaryFolders(const QStringList &folders) { m_dictionaryFolders = folders; }

Q_SIGNALS:
  // A check ended: the completion message was shown (or the check failed).
  void checkFinished(int changes);

private:
  struct ScanResult {
    std::shared_ptr<Speller> speller;
    QString error;
    std::vector<WordSpan> misspelt;
  };
  SpellerSetup setup() const;
  void scanFinished();
  void askCurrentWord();
  void keepWordVisible();
  void answer(int answer, const QString &replacement);
  void finishCheck();
  int applyCorrections();
  void stopBlinking();
  void blink();
  void endCheck();
  std::function<QString(int)> lngFunction() const;

  SpellWidgets m_w;
  SpellWindowApi &m_window;
  QStringList m_dictionaryFolders;
  std::unique_ptr<SpellMarker> m_marker;
  QTimer SpellCheckingTimer;
  bool m_blinkBold = false;
  bool m_running = false;

  // The check under way.
  int m_rangeStart = 0;
  int m_rangeEnd = 0;
  int m_checkedOffset = 0; // document position of the checked text's first character
  bool m_selectionChecked = false;
  std::shared_ptr<std::atomic_bool> m_cancel;
  QFutureWatcher<ScanResult> m_scan;
  std::unique_ptr<SpellSession> m_session;
  std::shared_ptr<Speller> m_speller;
  QFutureWatcher<QStringList> m_suggestions;
  int m_suggestionTicket = 0;
  TfrmSpell *m_dialog = nullptr; // child of the window's dialog parent
  std::unique_ptr<SpellHighlighter> m_highlighter;
};

} // namespace orlavo
