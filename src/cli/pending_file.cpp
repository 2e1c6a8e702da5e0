#include "cli/pending_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cli/paths.h"

namespace colstr::cli {

namespace {

// The temporaries the signal handler removes.  Plain arrays, because the
// handler may only read memory and call unlinkat(2).  The table is changed
// only while the signals are blocked (SignalsBlocked below), so the handler
// never sees an entry half made or the table half grown; an entry is marked
// used last.  It grows, because a run may keep every drawing pending until
// its end.
struct Slot {
  volatile sig_atomic_t used;
  int dir_fd;
  char name[NAME_MAX + 1];
};
Slot g_first[16];
Slot* volatile g_slots = g_first;
volatile size_t g_capacity = 16;

// A free entry of the table, grown when full.  Signals blocked.
int claim_slot() {
  for (size_t s = 0; s < g_capacity; ++s)
    if (!g_slots[s].used) return int(s);
  const size_t old = g_capacity;
  Slot* grown = new Slot[old * 2]();
  for (size_t s = 0; s < old; ++s) grown[s] = g_slots[s];
  Slot* was = g_slots;
  g_slots = grown;
  g_capacity = old * 2;
  if (was != g_first) delete[] was;
  return int(old);
}

// The folders of the pending files, opened once each however many files
// wait in them (a run's drawings share one), so pending files cost no
// descriptor of their own once written.
struct Folder {
  std::string path;
  int fd;
  int users;
};
// Never destroyed: a PendingFile of static storage may be discarded by its
// destructor at exit, after the statics of this file are gone.
std::vector<Folder>& folders() {
  static auto* f = new std::vector<Folder>;
  return *f;
}

int use_folder(const std::string& path) {
  for (Folder& f : folders())
    if (f.path == path) {
      ++f.users;
      return f.fd;
    }
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) folders().push_back({path, fd, 1});
  return fd;
}

void leave_folder(int fd) {
  auto& all = folders();
  for (size_t k = 0; k < all.size(); ++k)
    if (all[k].fd == fd && --all[k].users == 0) {
      ::close(fd);
      all.erase(all.begin() + long(k));
      return;
    }
}

const int CLEANUP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

void cleanup_and_die(int sig) {
  Slot* const table = g_slots;
  for (size_t s = 0; s < g_capacity; ++s)
    if (table[s].used) unlinkat(table[s].dir_fd, table[s].name, 0);
  // The exit status a shell gives a run ended by a signal: 128 + its number.
  _exit(128 + sig);
}

// Blocks the cleanup signals for the life of the guard, so an entry of the
// table is never seen half made and a temporary is never made unlisted.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : CLEANUP_SIGNALS) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

// Six letters for a temporary's name; a clash is tried again (O_EXCL), so
// they need only differ between the runs of one moment.  From the kernel's
// random bytes, or the process id and a count when those are not to be had.
void random_letters(char* out) {
  static const char ABC[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static unsigned long long counter = 0;
  unsigned long long x = 0;
  if (getrandom(&x, sizeof x, GRND_NONBLOCK) != ssize_t(sizeof x)) x = 0;
  x ^= (unsigned long long)getpid() * 0x9E3779B97F4A7C15ull ^ ++counter * 0xBF58476D1CE4E5B9ull;
  for (int i = 0; i < 6; ++i) {
    x ^= x >> 31;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 29;
    out[i] = ABC[x % (sizeof ABC - 1)];
  }
}

std::string failure(const char* what, const std::string& file, int err) {
  return std::string("colstr: ") + what + " " + file + ": " + std::strerror(err);
}

}  // namespace

void install_cleanup_on_signals() {
  for (int sig : CLEANUP_SIGNALS) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction sa {};
    sa.sa_handler = cleanup_and_die;
    sigemptyset(&sa.sa_mask);
    // One cleanup at a time: the others wait until the process is gone.
    for (int s : CLEANUP_SIGNALS) sigaddset(&sa.sa_mask, s);
    sigaction(sig, &sa, nullptr);
  }
}

PendingFile::~PendingFile() { discard(); }

bool PendingFile::open(const std::string& final_path, std::string& message) {
  final_ = final_path;
  const std::string target = follow_links(final_path);
  struct stat old {};
  const bool exists = stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) {
    message = failure("cannot write", final_, EISDIR);
    return false;
  }
  if (exists && !S_ISREG(old.st_mode)) {
    // A device or a pipe: there is no old content to keep.
    fd_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) {
      message = failure("cannot write", final_, errno);
      return false;
    }
    direct_ = true;
    return true;
  }

  std::string folder;
  split_path(target, folder, name_);
  dir_fd_ = use_folder(folder);
  if (dir_fd_ < 0) {
    message = failure("cannot write", final_, errno);
    return false;
  }
  // ".NAME.colstr-XXXXXX", NAME shortened so the whole fits in a component.
  const char* const TAIL = ".colstr-";
  const size_t keep_max = NAME_MAX - 1 - std::strlen(TAIL) - 6;
  char temp[NAME_MAX + 1];
  const int keep = int(name_.size() < keep_max ? name_.size() : keep_max);
  int err = EEXIST;
  {
    SignalsBlocked blocked;
    slot_ = claim_slot();
    for (int attempt = 0; attempt < 100 && fd_ < 0 && err == EEXIST; ++attempt) {
      std::snprintf(temp, sizeof temp, ".%.*s%sXXXXXX", keep, name_.c_str(), TAIL);
      random_letters(temp + std::strlen(temp) - 6);
      fd_ = openat(dir_fd_, temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0) err = errno;
    }
    if (fd_ >= 0) {
      Slot& s = g_slots[slot_];
      s.dir_fd = dir_fd_;
      std::memcpy(s.name, temp, sizeof s.name);
      std::atomic_signal_fence(std::memory_order_seq_cst);
      s.used = 1;
    }
  }
  if (fd_ < 0) {
    slot_ = -1;
    close_all();
    message = failure("cannot write", final_, err);
    return false;
  }
  if (exists) {
    // The new file takes the old one's place: owner first (a change of owner
    // clears the set-id bits), then the mode.
    if (fchown(fd_, old.st_uid, old.st_gid) != 0) {
      // Not ours to give away: the file stays ours, as a new file would.
    }
    fchmod(fd_, old.st_mode & 07777);
  }
  return true;
}

bool PendingFile::write(const char* data, size_t n, std::string& message) {
  while (n > 0) {
    const ssize_t w = ::write(fd_, data, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      message = failure("cannot write", final_, w < 0 ? errno : EIO);
      discard();
      return false;
    }
    data += w;
    n -= size_t(w);
  }
  return true;
}

bool PendingFile::finish(std::string& message) {
  if (fd_ < 0) return true;
  // The data reach the disk before the name does: after a crash the old
  // file or the whole new one is found, never an empty one.
  const bool ok = (direct_ || fsync(fd_) == 0 || errno == EINVAL || errno == EROFS) &&
                  ::close(fd_) == 0;
  const int err = errno;
  fd_ = -1;
  direct_ = false;
  if (!ok) {
    message = failure("cannot write", final_, err);
    discard();
  }
  return ok;
}

bool PendingFile::commit(std::string& message) {
  if (!finish(message)) return false;
  if (slot_ < 0) return true;  // a device or a pipe, written in place
  if (renameat(dir_fd_, g_slots[slot_].name, dir_fd_, name_.c_str()) != 0) {
    message = failure("cannot put in place", final_, errno);
    discard();
    return false;
  }
  g_slots[slot_].used = 0;
  slot_ = -1;
  close_all();
  return true;
}

void PendingFile::discard() {
  if (slot_ >= 0) {
    unlinkat(dir_fd_, g_slots[slot_].name, 0);
    g_slots[slot_].used = 0;
    slot_ = -1;
  }
  close_all();
}

void PendingFile::close_all() {
  if (fd_ >= 0) ::close(fd_);
  if (dir_fd_ >= 0) leave_folder(dir_fd_);
  fd_ = -1;
  dir_fd_ = -1;
  direct_ = false;
}

}  // namespace colstr::cli
