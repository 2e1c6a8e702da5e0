// The signals that would end a run, caught so that its temporaries go with
// it, and the signals a failed write would otherwise raise.
#pragma once

#include <signal.h>

namespace colstr::cli {

// Catches every signal whose default is to end the process and that can be
// caught (SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGXCPU, SIGALRM, SIGUSR1,
// SIGUSR2, SIGVTALRM, SIGPROF, SIGPWR, the real-time signals, ...): cleanup
// runs (it may only do what a signal handler may), then the process ends
// with exit status 128 + the signal number (130 for SIGINT), the status a
// shell gives a command ended by a signal.  A fault (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS) ends the process by the signal
// itself after the cleanup, so a crash stays a crash.  A signal ignored
// when the process started (nohup) stays ignored, and one that already has
// a handler (a sanitizer's) keeps it.  Call once.
void catch_ending_signals(void (*cleanup)());

// Ignores SIGPIPE and SIGXFSZ: a write to a pipe nobody reads any more, or
// beyond the file size limit (ulimit -f), then fails with its error (EPIPE,
// EFBIG), which the run's message names, instead of ending the process
// unannounced.
void ignore_write_signals();

// Blocks the caught signals for the life of the guard, so that the table
// the cleanup reads is never seen half changed.
class SignalsBlocked {
 public:
  SignalsBlocked();
  ~SignalsBlocked();
  SignalsBlocked(const SignalsBlocked&) = delete;
  SignalsBlocked& operator=(const SignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

}  // namespace colstr::cli
