#pragma once

namespace orlavo {

// Exit status of the program. A run started with "/R /C" ends by itself and tells a
// calling script through its status whether the document was spoken.
namespace exit_status {
inline constexpr int Ok = 0;
inline constexpr int StartupFailed = 1;     // no speech engine, style not loadable
inline constexpr int DocumentNotOpened = 2; // "/R /C": the document could not be opened
inline constexpr int NothingSpoken = 3;     // "/R /C": no speech was heard or written
inline constexpr int Error = 4;             // "/R /C": an error reached the general handler
} // namespace exit_status

} // namespace orlavo
