#include "cli/Interrupt.h"

#include <csignal>

#include "level/SafeFile.h"

namespace tellurin::cli {

namespace {

volatile std::sig_atomic_t interrupting = 0;

void MarkInterrupted(int signal) { interrupting = signal; }

// A signal the program was started with ignored (as a background job is) stays ignored.
void Catch(int signal) {
  if (std::signal(signal, MarkInterrupted) == SIG_IGN) std::signal(signal, SIG_IGN);
}

}  // namespace

void HandleSignals() {
  Catch(SIGINT);
  Catch(SIGTERM);
#ifdef SIGHUP
  // A closed terminal or a lost session: as SIGTERM, so that no temporary file is left.
  Catch(SIGHUP);
#endif
  // Past a file-size limit the level being written fails, and the others go on.
  FailWritesPastTheFileSizeLimit();
}

int InterruptingSignal() { return interrupting; }

void AcceptInterruption() { interrupting = 0; }

}  // namespace tellurin::cli
