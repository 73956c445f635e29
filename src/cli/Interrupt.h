#pragma once

// Interruption by the user or the system (SIGINT, SIGTERM, SIGHUP): the level being
// handled is finished, the reports so far are flushed, and the run stops with
// the usual status 128 + the signal's number.

namespace tellurin::cli {

// From now on SIGINT, SIGTERM and SIGHUP only mark the run as interrupted; a file-size
// limit makes writes fail instead of ending the program.
void HandleSignals();

// The signal that asked the run to stop, or 0.
int InterruptingSignal();

// For a run that has no end but the user's (--watch): the signal that ended
// it is its usual end, and the run ends with its own status.
void AcceptInterruption();

}  // namespace tellurin::cli
