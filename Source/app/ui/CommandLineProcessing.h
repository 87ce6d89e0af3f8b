#pragma once

namespace orlavo {

class TNotepad;
struct CommandLineRequest;

// ProcessCmdLineParams: opens the document named by the first argument, takes the
// switches into the window's state, logs the start and starts reading or recording.
// An opening that fails stops here: the switches are not processed. A run started with
// "/R /C" never asks anything: a document that cannot be opened, or a reading that
// cannot start, ends it at once with a non-zero status and the reason on standard error.
void processCommandLine(TNotepad &window, const CommandLineRequest &request);

} // namespace orlavo
