#include "cli/Interrupt.h"

#include <csignal>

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
#ifdef SIGXFSZ
  // Past the limit a write then fails with "File too large", the save rolls
  // back and reports it, and the other levels go on.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

int InterruptingSignal() { return interrupting; }

}  // namespace tellurin::cli
