#pragma once

namespace orlavo {

// What the close request needs from the main window and the subsystems it touches.
class CloseRequestHost {
public:
  virtual ~CloseRequestHost() = default;
  virtual bool fileAttached() const = 0;
  virtual void storeDocumentMemory() = 0;
  virtual void saveOptions() = 0;
  virtual bool spellCheckRunning() const = 0;
  virtual void warnSpellCheckRunning() = 0; // the message; the close is refused
  virtual bool docModified() const = 0;
  virtual int askToSave() = 0; // Yes/No/Cancel question; a message_result value
  virtual void save() = 0;
  virtual bool saveCancelled() const = 0;
  virtual bool isReading() const = 0;
  virtual void stopReading() = 0;
  virtual void focusEditor() = 0;
};

// The close request: stores the document's memory and the options (even when the
// close is then refused), refuses while a spell check runs, and asks about unsaved
// changes unless the text came from the converter. True when the window may close.
bool runCloseRequest(CloseRequestHost &host);

} // namespace orlavo
