#include "cli/cleanup_signals.h"

#include <unistd.h>

namespace colstr::cli {

namespace {

// Whether the signal's default is to end the process.  The others stop it,
// continue it, or are ignored; SIGKILL and SIGSTOP cannot be caught, and
// SIGPIPE and SIGXFSZ are ignored (ignore_write_signals).
bool ends_process(int sig) {
  switch (sig) {
    case SIGKILL: case SIGSTOP: case SIGPIPE: case SIGXFSZ:
    case SIGCHLD: case SIGCONT: case SIGTSTP: case SIGTTIN: case SIGTTOU:
    case SIGURG: case SIGWINCH:
      return false;
  }
  return true;
}

bool is_fault(int sig) {
  switch (sig) {
    case SIGSEGV: case SIGBUS: case SIGILL: case SIGFPE: case SIGABRT: case SIGTRAP: case SIGSYS:
      return true;
  }
  return false;
}

void (*volatile g_cleanup)() = nullptr;

// Every signal that ends the process, made once.
const sigset_t& ending_signals() {
  static const sigset_t set = [] {
    sigset_t s;
    sigemptyset(&s);
    for (int sig = 1; sig <= SIGRTMAX; ++sig)
      if (ends_process(sig)) sigaddset(&s, sig);
    return s;
  }();
  return set;
}

void on_ending_signal(int sig) {
  if (void (*cleanup)() = g_cleanup) cleanup();
  if (is_fault(sig)) {
    // Delivered again, with its default action, when the handler returns.
    signal(sig, SIG_DFL);
    raise(sig);
    return;
  }
  _exit(128 + sig);
}

}  // namespace

void catch_ending_signals(void (*cleanup)()) {
  g_cleanup = cleanup;
  const sigset_t& all = ending_signals();
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    if (!sigismember(&all, sig)) continue;
    struct sigaction old {};
    // The C library keeps a few real-time signals for itself: those fail here.
    if (sigaction(sig, nullptr, &old) != 0 || old.sa_handler != SIG_DFL) continue;
    struct sigaction sa {};
    sa.sa_handler = on_ending_signal;
    // One cleanup at a time: the others wait until the process is gone.
    sa.sa_mask = all;
    sigaction(sig, &sa, nullptr);
  }
}

void ignore_write_signals() {
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);
}

SignalsBlocked::SignalsBlocked() { sigprocmask(SIG_BLOCK, &ending_signals(), &old_); }

SignalsBlocked::~SignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

}  // namespace colstr::cli
