#pragma once

namespace orlavo {

// Whether ending the process needs the toolkit's own teardown: on X11 the contents of the
// clipboard and of the selection the program owns are handed to the desktop's clipboard
// manager while the application object is destroyed, so that they outlive the program.
bool toolkitTeardownNeeded();

// The end of the process, once the main window and everything it owns are gone (closing
// the window stored the options, the document memory and the recent list; the log writes
// each line as it comes). Without the clipboard to hand over, the process ends here with
// status: the toolkit's and the libraries' teardown would only free memory, threads and
// handles the system takes back anyway, and costs tens of milliseconds after the last word.
// Otherwise it returns status for main to return through the full teardown.
int endProcess(int status);

} // namespace orlavo
