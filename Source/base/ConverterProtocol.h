#pragma once

// What the editor and the document converter agree on: the files beside the target, the
// completion counter, the completion message and the reason of a failure. Plain C++ with
// no Qt, because the converter itself starts without Qt (its start-up is most of the time
// it takes for a short document); the editor's side wraps these functions.

#include <optional>
#include <string>
#include <string_view>

namespace orlavo::converter {

// What the converter keeps beside its target while it works: the text until it is
// complete (then renamed to the target), a folder for intermediate files, and the reason
// of a failure. Their names end in ".txt", which the clean-up at closing removes.
std::string partialFile(const std::string &target);
std::string workFolder(const std::string &target);
std::string reasonFile(const std::string &target);
// The reason while it is written.
std::string partialReasonFile(const std::string &target);
// The partial text, the work folder and a half-written reason (never the reason itself,
// which the editor takes with takeFailure).
void removeLeftovers(const std::string &target);

// A file written in pieces through a temporary one that commit() renames over it, so
// that a reader sees the whole file or none. Not committed, the temporary goes.
class AtomicFile {
public:
  AtomicFile(std::string path, std::string temporary);
  AtomicFile(const AtomicFile &) = delete;
  AtomicFile &operator=(const AtomicFile &) = delete;
  ~AtomicFile();
  // False once anything has failed.
  bool write(std::string_view bytes);
  // On failure the system's reason in *error.
  bool commit(std::string *error = nullptr);

private:
  std::string m_path;
  std::string m_temporary;
  int m_fd = -1;
  int m_error = 0;
  bool m_committed = false;
};
// The whole file at once.
bool writeFileAtomically(const std::string &path, const std::string &temporary, std::string_view bytes,
                         std::string *error = nullptr);

// Why a conversion failed. The known kinds get a text of the user's language; detail is
// the converter's own description (English), shown for Other and logged for all.
enum class Reason { Other, Password, NoText, Damaged, Unsupported, Stopped };
struct Failure {
  Reason reason = Reason::Other;
  std::string detail;
};
// The reason file: the kind's keyword on the first line, the detail after it.
std::string encodeFailure(const Failure &failure);
Failure decodeFailure(std::string_view text);
// Written by the converter before it reports failure.
bool writeFailure(const std::string &target, const Failure &failure);
// Read and removed by the editor; empty when the converter left no reason.
std::optional<Failure> takeFailure(const std::string &target);

// The completion counter, a file holding a count in a folder of the user's, changed under
// a lock. The converter raises it when it has finished; the editor takes it back.
// $ORLAVO_ATOM_FOLDER when set, else "orlavo-atoms" in the runtime folder
// ($XDG_RUNTIME_DIR, or the temporary folder with the user's id when there is none).
std::string counterFolder();
// The counter of one conversion: "ORLAVO_CONVERTER_FINALIZED." and the handle the
// converter was given, with only its letters, digits, "-" and "_".
std::string finalizedCounterName(std::string_view handle);
// Each false when the counter could not be changed (add) or held nothing (remove).
bool addToCounter(const std::string &folder, const std::string &name);
bool removeFromCounter(const std::string &folder, const std::string &name);
int counterValue(const std::string &folder, const std::string &name);

// The editor's local socket for a handle: the handle itself when it is a path, else the
// file of that name in the temporary folder ($TMPDIR or /tmp), where Qt's local server
// listens under a plain name.
std::string socketPath(std::string_view handle);
// The completion message: "1" for success, "-1" for failure, one line over the socket.
bool sendCompletionMessage(std::string_view handle, bool success);
// The whole report: the message, then the counter, raised once on success and twice on
// failure, so that a lost message still reads as the right outcome. folder empty:
// counterFolder().
void signalCompletion(std::string_view handle, bool success, const std::string &folder = {});

} // namespace orlavo::converter
