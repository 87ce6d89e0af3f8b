#pragma once

namespace orlavo {

// Whether ORLAVO_TRACE (a comma-separated list, any case) asks for this trace. Traces
// are lines on standard error that measurements and debugging read.
bool traceRequested(const char *what);

// Writes one trace line ("WHAT details") to standard error at once.
void traceLine(const char *line);

} // namespace orlavo
