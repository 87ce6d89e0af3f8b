/*
 * Runs an interactive spell check of the editor and the spelling preferences.
 * Edit_Speller_ActionExecute takes the marker, starts the blinking status label and opens the
 * speller and scans the chosen text on a worker thread. scanFinished picks up the result on the
 * GUI thread and shows the dialog for each misspelt word, with suggestions fetched on another
 * worker. answer moves the SpellSession on, and finishCheck writes the corrections into the editor
 * in one edit block, shows the completion message and calls endCheck to release the marker.
 * m_running gates every step, and session positions are relative to m_checkedOffset.
 */
#include "spell/ui/SpellCommands.h"

#include "base/AppFolders.h"
#include "base/MessageDialogApi.h"
#include "base/ProgramOptions.h"
#include "localisation/TextNumbers.h"
#include "spell/DictionaryTable.h"
#include "spell/SpellHighlighter.h"
#include "spell/ui/uSpell.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QtConcurrent/QtConcurrentRun>

namespace orlavo {

namespace {

const QString kCheckerCaption = QStringLiteral("Orlavo Spell Checker");
const QString kProgramCaption = QStringLiteral("Orlavo");

// Spaces and control characters both count as blank when the selection is trimmed.
bool isBlank(QChar c) {
  return c.isSpace() || c.category() == QChar::Other_Control;
}

} // namespace

SpellCommands::SpellCommands(const SpellWidgets &widgets, SpellWindowApi &window, QObject *parent)
    : QObject(parent), m_w(widgets), m_window(window), m_dictionaryFolders(spellDictionaryFolders()),
      m_marker(std::make_unique<SpellMarker>()) {
  // Each 700 ms tick calls blink, which flips the status label's emphasis.
  SpellCheckingTimer.setInterval(700);
  connect(&SpellCheckingTimer, &QTimer::timeout, this, &SpellCommands::blink);
  connect(&m_scan, &QFutureWatcher<ScanResult>::finished, this, &SpellCommands::scanFinished);
  connect(&m_suggestions, &QFutureWatcher<QStringList>::finished, this, [this] {
    // The dialog may not exist yet, and result() needs a stored result, so both are checked before
    // showing suggestions.
    if (m_dialog && m_suggestions.future().isValid() && m_suggestions.future().resultCount() > 0)
      m_dialog->showSuggestions(m_suggestions.result());
  });
  // The action may be absent; the command can then only be driven directly.
  if (m_w.Edit_Speller_Action) {
    connect(m_w.Edit_Speller_Action, &QAction::triggered, this, &SpellCommands::Edit_Speller_ActionExecute);
    m_w.Edit_Speller_Action->setEnabled(true);
  }
}

SpellCommands::~SpellCommands() {
  // A running scan is asked to stop, and both workers are waited for, so neither watcher reports
  // after this object is gone.
  if (m_cancel)
    m_cancel->store(true);
  m_scan.waitForFinished();
  m_suggestions.waitForFinished();
  if (m_marker)
    m_marker->release();
}

bool SpellCommands::IsWordInstalled() const {
  return !installedSpellDictionaries(m_dictionaryFolders).isEmpty();
}

std::function<QString(int)> SpellCommands::lngFunction() const {
  return [this](int n) { return m_window.Lng(n); };
}

SpellerSetup SpellCommands::setup() const {
  const ProgramOptions &o = m_window.programOptions();
  SpellerSetup s;
  s.languageIndex = o.spellerLanguage;
  s.localeName = QLocale::system().name();
  s.filter = SpellFilter{o.spellIgnoreUppercase, o.spellIgnoreDigits, o.spellIgnoreAddresses};
  s.dataFolder = m_window.folders().dataFolder;
  s.dictionaryFolders = m_dictionaryFolders;
  return s;
}

void SpellCommands::Edit_Speller_ActionExecute() {
  // A second command while a check runs, or a missing editor, does nothing.
  if (m_running || !m_w.TEXT)
    return;
  // If the marker exists elsewhere or cannot be taken, no check starts and the user gets a busy
  // warning.
  if (m_marker->existsElsewhere() || !m_marker->acquire()) {
    m_window.MessageDialog(m_window.Lng(kLngSpellCheckerBusy), message_icon::Warning, kCheckerCaption,
                           message_buttons::Ok);
    return;
  }
  m_running = true;
  m_blinkBold = false;
  // Calling blink once now shows the label without waiting for the first tick.
  blink();
  SpellCheckingTimer.start();

  const QTextCursor sel = m_w.TEXT->textCursor();
  m_rangeStart = sel.selectionStart();
  m_rangeEnd = sel.selectionEnd();
  const QString whole = m_w.TEXT->toPlainText();
  QString text = whole.mid(m_rangeStart, m_rangeEnd - m_rangeStart);
  // Blanks are trimmed from both ends of the selection: for "  cat \n" selected at 10..17, lead is
  // 2 and tail is 5, so "cat" is checked with m_checkedOffset 12.
  int lead = 0;
  while (lead < text.size() && isBlank(text.at(lead)))
    ++lead;
  int tail = static_cast<int>(text.size());
  while (tail > lead && isBlank(text.at(tail - 1)))
    --tail;
  // An empty or all-blank selection checks the whole text from offset 0; m_rangeStart and
  // m_rangeEnd still record the original selection.
  m_selectionChecked = tail > lead;
  if (m_selectionChecked) {
    text = text.mid(lead, tail - lead);
    m_checkedOffset = m_rangeStart + lead;
  } else {
    text = whole;
    m_checkedOffset = 0;
  }

  const SpellerSetup s = setup();
  m_cancel = std::make_shared<std::atomic_bool>(false);
  // The worker gets copies of the setup and text plus the shared cancel flag, and never touches
  // this object, so opening the dictionary and scanning stay off the GUI thread.
  m_scan.setFuture(QtConcurrent::run([s, text, cancel = m_cancel] {
    ScanResult r;
    Result<std::shared_ptr<Speller>> speller = Speller::open(s);
    if (!speller) {
      r.error = speller.errorMessage();
      return r;
    }
    r.speller = speller.value();
    r.misspelt = r.speller->misspelt(text, [&cancel] { return cancel->load(); });
    return r;
  }));
  // A session with no words is made at once so that scanFinished can take its text back; it is
  // replaced when the scan ends.
  m_session = std::make_unique<SpellSession>(text, std::vector<WordSpan>{});
}

void SpellCommands::scanFinished() {
  // A result that arrives after the check has ended is dropped.
  if (!m_running)
    return;
  ScanResult r = m_scan.result();
  // A missing speller means opening failed; the error replaces %ERROR% in the message.
  if (!r.speller) {
    stopBlinking();
    m_window.MessageDialog(m_window.Lng(kLngSpellCannotCheck).replace(QStringLiteral("%ERROR%"), r.error),
                           message_icon::Warning, kCheckerCaption, message_buttons::Ok);
    endCheck();
    return;
  }
  m_speller = r.speller;
  m_session = std::make_unique<SpellSession>(m_session->text(), std::move(r.misspelt));
  // If no word is misspelt, the check finishes without showing the dialog.
  if (m_session->atEnd()) {
    finishCheck();
    return;
  }
  // The dialog is created once and reused, so its connections are made only once.
  if (!m_dialog) {
    m_dialog = new TfrmSpell(m_window.dialogParent());
    connect(m_dialog, &TfrmSpell::answered, this, [this](TfrmSpell::Answer a, const QString &replacement) {
      answer(static_cast<int>(a), replacement);
    });
    connect(m_dialog, &TfrmSpell::closedEarly, this, [this] {
      if (m_running && m_session)
        finishCheck();
    });
    connect(m_dialog, &TfrmSpell::optionsRequested, this, &SpellCommands::AdvancedSpellingOptions);
  }
  // The captions are refreshed on every check to follow the current language.
  m_dialog->retranslate(lngFunction());
  askCurrentWord(); // placed before it shows, so that the window manager keeps the place
  m_dialog->show();
  m_dialog->raise();
  m_dialog->activateWindow();
}

// Moves the dialog off the line of the word it asks about, so that the word stays
// readable in its line: below it when there is room, else above it.
void SpellCommands::keepWordVisible() {
  QTextCursor at(m_w.TEXT->document());
  // The session's word start is relative to the checked text; the position is clamped to the last
  // character because the document can shrink while the dialog shows.
  at.setPosition(
      std::min(m_checkedOffset + m_session->current().start, m_w.TEXT->document()->characterCount() - 1));
  const QPoint origin = m_w.TEXT->viewport()->mapToGlobal(QPoint(0, 0));
  const QRect caret = m_w.TEXT->cursorRect(at).translated(origin);
  // The word's band spans the viewport's full width on the caret's line.
  const QRect word(origin.x(), caret.top(), m_w.TEXT->viewport()->width(), caret.height());
  QRect frame = m_dialog->frameGeometry();
  // On first showing the dialog is centred horizontally over the editor; after that it moves only
  // when its frame touches the word band widened by 4 px.
  if (!m_dialog->isVisible()) // first showing: over the middle of the editor
    frame.moveLeft(origin.x() + (m_w.TEXT->viewport()->width() - frame.width()) / 2);
  else if (!frame.intersects(word.adjusted(-4, -4, 4, 4)))
    return;
  const QRect screen = m_dialog->screen() ? m_dialog->screen()->availableGeometry() : QRect();
  // The dialog goes 8 px below the word when it fits on the available screen, or when no screen is
  // known; otherwise it goes 8 px above.
  if (word.bottom() + 8 + frame.height() <= screen.bottom() || screen.isNull())
    frame.moveTop(word.bottom() + 8);
  else
    frame.moveBottom(word.top() - 8);
  m_dialog->move(frame.topLeft());
}

void SpellCommands::askCurrentWord() {
  // showWord puts the list back to "looking up" until the new suggestions arrive.
  m_dialog->showWord(m_session->currentContext(), m_speller->dictionaryName());
  keepWordVisible();
  const QString word = m_session->currentWord();
  std::shared_ptr<Speller> speller = m_speller;
  // The worker gets its own shared pointer, so the speller outlives the lookup even if the check
  // ends first; setting the watcher's future replaces the previous lookup.
  m_suggestions.setFuture(QtConcurrent::run([speller, word] { return speller->suggest(word); }));
}

void SpellCommands::answer(int answer, const QString &replacement) {
  // Answers that come after the check has ended are ignored.
  if (!m_running || !m_session || m_session->atEnd())
    return;
  switch (static_cast<TfrmSpell::Answer>(answer)) {
  case TfrmSpell::Answer::Ignore:
    m_session->ignore();
    break;
  case TfrmSpell::Answer::IgnoreAll:
    m_session->ignoreAll();
    break;
  case TfrmSpell::Answer::Add: {
    const QString word = m_session->currentWord();
    // The word is accepted in the session first; if saving it fails the user is only warned and
    // the check goes on.
    m_session->accept();
    if (Status s = m_speller->addToDictionary(word); !s)
      m_window.MessageDialog(
          m_window.Lng(kLngSpellWordNotSaved).replace(QStringLiteral("%ERROR%"), s.errorMessage()),
          message_icon::Warning, kCheckerCaption, message_buttons::Ok);
    break;
  }
  case TfrmSpell::Answer::Change:
    m_session->change(replacement);
    break;
  case TfrmSpell::Answer::ChangeAll:
    m_session->changeAll(replacement);
    break;
  }
  // After each answer the check either finishes or asks about the next word.
  if (m_session->atEnd())
    finishCheck();
  else
    askCurrentWord();
}

int SpellCommands::applyCorrections() {
  const std::vector<Correction> &corrections = m_session->corrections();
  if (corrections.empty())
    return 0;
  QTextDocument *doc = m_w.TEXT->document();
  QTextCursor c(doc);
  int applied = 0;
  int growth = 0;
  c.beginEditBlock();
  // Corrections are applied from last to first, so earlier positions stay valid while later words
  // change length (an edit at 20 leaves position 5 where it was).
  for (auto it = corrections.rbegin(); it != corrections.rend(); ++it) {
    const int pos = m_checkedOffset + it->start;
    // Corrections that reach past the document's last character are skipped.
    if (pos + it->length >= doc->characterCount())
      continue;
    c.setPosition(pos);
    c.setPosition(pos + it->length, QTextCursor::KeepAnchor);
    // The editor stayed usable during the check: a word the user has changed since is
    // left as the user made it.
    if (c.selectedText() != m_session->text().mid(it->start, it->length))
      continue;
    // The format is read from inside the word (pos + 1), so the replacement takes the word's own
    // format, not the format of the character before it.
    QTextCursor inside(doc);
    inside.setPosition(pos + 1);
    c.insertText(it->replacement, inside.charFormat());
    ++applied;
    // growth totals the length changes, e.g. "colour" to "color" gives -1, which moves the end of
    // the restored selection.
    growth += static_cast<int>(it->replacement.size()) - it->length;
  }
  c.endEditBlock();
  if (applied == 0)
    return 0;
  QTextCursor place(doc);
  // The original selection is restored and widened or narrowed by growth; both ends are clamped to
  // the document.
  place.setPosition(std::min(m_rangeStart, doc->characterCount() - 1));
  if (m_selectionChecked)
    place.setPosition(std::min(m_rangeEnd + growth, doc->characterCount() - 1), QTextCursor::KeepAnchor);
  m_w.TEXT->setTextCursor(place);
  return applied;
}

void SpellCommands::finishCheck() {
  // Corrections are applied before the session is reset, because applyCorrections reads it.
  const int changes = applyCorrections();
  if (m_dialog)
    m_dialog->hide();
  stopBlinking();
  const QString text = spellCompletionText(
      m_window.MessageText(kMsgSpellCheckComplete), m_window.MessageText(kMsgChangesMade),
      m_window.MessageText(kMsgNoChangesMade), m_window.programOptions().changesCount, changes);
  // Clearing the session before the modal message makes answer and closedEarly ignore anything
  // that arrives while the message shows.
  m_session.reset();
  m_window.MessageDialog(text, message_icon::Information, kProgramCaption, message_buttons::Ok);
  endCheck();
  Q_EMIT checkFinished(changes);
}

void SpellCommands::endCheck() {
  // Both the failure path and finishCheck come through here; blinking is stopped only if it is
  // still active.
  m_marker->release();
  m_running = false;
  m_session.reset();
  if (SpellCheckingTimer.isActive())
    stopBlinking();
}

void SpellCommands::blink() {
  if (!m_w.Status_Action)
    return;
  m_w.Status_Action->setText(m_window.Lng(kLngCheckingSpelling));
  QFont f = m_w.Status_Action->font();
  // Bold, underline and link colour switch together on each tick.
  m_blinkBold = !m_blinkBold;
  f.setBold(m_blinkBold);
  f.setUnderline(m_blinkBold);
  m_w.Status_Action->setFont(f);
  m_w.Status_Action->setForegroundRole(m_blinkBold ? QPalette::Link : QPalette::WindowText);
}

void SpellCommands::stopBlinking() {
  SpellCheckingTimer.stop();
  if (!m_w.Status_Action)
    return;
  m_w.Status_Action->setText(m_window.Lng(kLngEditorStatus));
  QFont f = m_w.Status_Action->font();
  f.setBold(false);
  f.setUnderline(false);
  m_w.Status_Action->setFont(f);
  m_w.Status_Action->setForegroundRole(QPalette::WindowText);
  m_blinkBold = false;
}

void SpellCommands::AdvancedSpellingOptions() {
  ProgramOptions &o = m_window.programOptions();
  // While the spelling dialog shows, the options dialog is parented to it so it stays above it.
  QWidget *parent =
      m_dialog && m_dialog->isVisible() ? static_cast<QWidget *>(m_dialog) : m_window.dialogParent();
  TfrmSpellOptions dlg(lngFunction(), parent);
  dlg.Uppercase_CheckBox->setChecked(o.spellIgnoreUppercase);
  dlg.Digits_CheckBox->setChecked(o.spellIgnoreDigits);
  dlg.Addresses_CheckBox->setChecked(o.spellIgnoreAddresses);
  // A cancelled dialog leaves the options as they were; an accepted one writes them back in place.
  if (dlg.exec() != QDialog::Accepted)
    return;
  o.spellIgnoreUppercase = dlg.Uppercase_CheckBox->isChecked();
  o.spellIgnoreDigits = dlg.Digits_CheckBox->isChecked();
  o.spellIgnoreAddresses = dlg.Addresses_CheckBox->isChecked();
  // The underlining is rebuilt only when it is on, so it picks up the new filter.
  if (m_highlighter)
    setAsYouType(true);
}

void SpellCommands::setAsYouType(bool on) {
  // The old highlighter is destroyed first; switching off leaves none.
  m_highlighter.reset();
  if (on && m_w.TEXT)
    m_highlighter = std::make_unique<SpellHighlighter>(m_w.TEXT->document(), setup());
}

void SpellCommands::AddCustomDictionary() {
  const QString file =
      QFileDialog::getOpenFileName(m_window.dialogParent(), m_window.Lng(kLngCustomDictionaryTitle),
                                   QString(), m_window.Lng(kLngSpellDictionaryFilter));
  if (file.isEmpty())
    return;
  PersonalDictionaries personal(m_window.folders().dataFolder);
  if (Status s = personal.addCustomDictionary(file); !s) {
    m_window.MessageDialog(s.errorMessage(), message_icon::Warning, kProgramCaption, message_buttons::Ok);
    return;
  }
  m_window.MessageDialog(m_window.MessageText(kMsgCustomDictionaryAdded), message_icon::Information,
                         kProgramCaption, message_buttons::Ok);
}

bool SpellCommands::checkLanguageAvailable(int index) {
  SpellerSetup s = setup();
  s.languageIndex = index;
  const QStringList installed = installedSpellDictionaries(m_dictionaryFolders);
  const DictionaryChoice choice = chooseDictionary(index, s.localeName, installed);
  // A no-proofing entry or a found dictionary answers true without opening anything.
  if (choice.noProofing || !choice.dictionary.isEmpty())
    return true;
  // Opening fails here and says which entries are installed.
  const Result<std::shared_ptr<Speller>> r = Speller::open(s);
  if (!r)
    m_window.MessageDialog(r.errorMessage(), message_icon::Warning, kCheckerCaption, message_buttons::Ok);
  return false;
}

} // namespace orlavo
