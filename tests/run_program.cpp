/*
 * Runs the program under test, or another command, as a child process and checks its report bytes.
 * spawn is the shared path behind run_program, run_program_as and run_command. It writes the input
 * to a file in the run directory and points the child's three standard streams at files there. It
 * then merges the environment, waits for the child and reads the captured output back.
 * start_program instead forks onto descriptors the test supplies, and the test then calls
 * readable_soon and wait_for.
 */
#include "run_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

extern char** environ;

namespace colstr_test {

std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

namespace {

// Runs bin (looked up on the PATH when search is set) in dir.
Outcome spawn(const std::filesystem::path& dir, const std::string& bin_name,
              const std::vector<std::string>& args, const std::string& input,
              const std::vector<std::string>& env, bool search) {
  namespace fs = std::filesystem;
  fs::create_directories(dir);
  const fs::path in = dir / ".stdin", out = dir / ".stdout", err = dir / ".stderr";
  write_file(in, input);

  // An inherited entry is dropped when any env entry has the same name up to and including '=';
  // the env entries are then appended, so {"TZ=UTC"} replaces an inherited TZ and keeps the rest.
  std::vector<std::string> envs;
  for (char** e = environ; *e; ++e) {
    std::string s = *e;
    bool replaced = false;
    for (const auto& x : env)
      if (s.substr(0, s.find('=') + 1) == x.substr(0, x.find('=') + 1)) replaced = true;
    if (!replaced) envs.push_back(s);
  }
  for (const auto& x : env) envs.push_back(x);

  std::vector<char*> argv, envp;
  std::string bin = bin_name;
  argv.push_back(bin.data());
  // argv needs non-const char pointers, so the strings are copied and must outlive the spawn call.
  std::vector<std::string> a = args;
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  for (auto& s : envs) envp.push_back(s.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // File actions run in order, so the three opens happen before the chdir and a relative dir still
  // names the same files.
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  pid_t pid = 0;
  int rc = search ? posix_spawnp(&pid, bin.c_str(), &fa, nullptr, argv.data(), envp.data())
                  : posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  Outcome o;
  // When spawning reports an error, the default Outcome is returned: status -1 and empty output.
  if (rc != 0) return o;
  int st = 0;
  waitpid(pid, &st, 0);
  // A signal death maps to 128 plus its number, as shells do; SIGKILL (9) gives 137.
  o.status = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
  o.out = read_file(out);
  o.err = read_file(err);
  return o;
}

}  // namespace

Outcome run_program(const std::filesystem::path& dir,
                    const std::vector<std::string>& args,
                    const std::string& input,
                    const std::vector<std::string>& env) {
  return spawn(dir, COLSTR_BINARY, args, input, env, false);
}

Outcome run_program_as(uid_t uid, const std::filesystem::path& dir,
                       const std::vector<std::string>& args, const std::string& input,
                       const std::vector<std::string>& env) {
  // The gid is set to the same number as the uid, and "--" ends setpriv's own options.
  std::vector<std::string> a = {"--reuid=" + std::to_string(uid),
                                "--regid=" + std::to_string(uid), "--clear-groups", "--",
                                COLSTR_BINARY};
  a.insert(a.end(), args.begin(), args.end());
  return spawn(dir, "setpriv", a, input, env, true);
}

void default_signals() {
  // Numbers whose action cannot be changed, such as SIGKILL and SIGSTOP, just make signal fail;
  // the result is ignored.
  for (int sig = 1; sig <= SIGRTMAX; ++sig) signal(sig, SIG_DFL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

pid_t start_program(const std::filesystem::path& dir, const std::vector<std::string>& args,
                    int in, int out, int err, void (*in_child)()) {
  const pid_t pid = fork();
  // The parent gets the child's pid, or -1 if fork failed; everything below runs only in the
  // child.
  if (pid != 0) return pid;
  // Exit codes 90, 91 and 92 tell the test which child step failed: chdir, dup2 or exec.
  if (chdir(dir.c_str()) != 0) _exit(90);
  const int fds[3] = {in, out, err};
  for (int k = 0; k < 3; ++k) {
    if (fds[k] < 0) close(k);
    else if (fds[k] != k && dup2(fds[k], k) != k) _exit(91);
  }
  // No other descriptor of the test goes with it (the far end of a pipe
  // kept open here would hide that nobody reads it).
  close_range(3, ~0u, 0);
  // execv passes the current environ, so this setting reaches the program.
  setenv("SOURCE_DATE_EPOCH", "0", 1);
  default_signals();
  if (in_child) in_child();
  std::vector<std::string> a = args;
  std::vector<char*> argv = {const_cast<char*>(COLSTR_BINARY)};
  for (auto& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  execv(COLSTR_BINARY, argv.data());
  _exit(92);
}

bool readable_soon(int fd) {
  pollfd p{fd, POLLIN, 0};
  // Waits at most 10000 ms; a timeout (0) or an error (-1) gives false.
  return poll(&p, 1, 10000) == 1;
}

int wait_for(pid_t pid, bool* by_signal) {
  int st = 0;
  // Returns -1 when waitpid fails, leaving by_signal untouched.
  if (waitpid(pid, &st, 0) != pid) return -1;
  if (by_signal) *by_signal = WIFSIGNALED(st);
  return WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
}

Outcome run_command(const std::filesystem::path& dir, const std::vector<std::string>& argv) {
  if (argv.empty()) return Outcome{};
  return spawn(dir, argv[0], std::vector<std::string>(argv.begin() + 1, argv.end()), "", {},
               true);
}

bool on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string p = path;
  size_t from = 0;
  // The loop also runs at from == size, so a trailing ':' adds a last empty entry: "/bin:" checks
  // /bin, then ".".
  while (from <= p.size()) {
    size_t to = p.find(':', from);
    if (to == std::string::npos) to = p.size();
    // an empty entry is the current folder
    const std::string dir = to > from ? p.substr(from, to - from) : std::string(".");
    if (access((dir + "/" + name).c_str(), X_OK) == 0) return true;
    from = to + 1;
  }
  return false;
}

std::string visible(const std::string& bytes) {
  std::string s;
  for (char c : bytes) {
    // The LF marker keeps a real newline after it, so the shown text keeps its lines.
    if (c == '\r') s += "<CR>";
    else if (c == '\n') s += "<LF>\n";
    else if (c == '\f') s += "<FF>";
    else s += c;
  }
  return s;
}

void expect_same_bytes(const std::string& expected, const std::string& actual) {
  if (expected == actual) return;
  size_t i = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) ++i;
  // For expected "ab\ncd" and actual "ab\ncx": i = 4, line = 1 + 1 = 2, rfind finds the '\n' at 2,
  // and both pieces start at byte 3.
  size_t line = 1 + size_t(std::count(expected.begin(), expected.begin() + long(i), '\n'));
  // The i == 0 case avoids i - 1 wrapping around to the largest size_t.
  size_t from = expected.rfind('\n', i == 0 ? 0 : i - 1);
  from = from == std::string::npos ? 0 : from + 1;
  auto piece = [&](const std::string& s) {
    // min keeps substr in range when the other string ends before the line start, which gives an
    // empty piece.
    return visible(s.substr(std::min(from, s.size()), 200));
  };
  ADD_FAILURE() << "reports differ at byte " << i << " (report line " << line
                << ")\nexpected from there:\n" << piece(expected)
                << "\nactual from there:\n" << piece(actual);
}

}  // namespace colstr_test
