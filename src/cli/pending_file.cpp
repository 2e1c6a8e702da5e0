#include "cli/pending_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "cli/cleanup_signals.h"
#include "cli/output_target.h"
#include "cli/paths.h"
#include "cli/stream_output.h"
#include "cli/temporary_name.h"

namespace colstr::cli {

namespace {

// The temporaries the signal handler removes.  Plain arrays, because the
// handler may only read memory and call unlinkat(2).  The table is changed
// only while the signals are blocked (SignalsBlocked), so the handler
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

// Removes every listed temporary: what the signal handler does.
void remove_listed() {
  Slot* const table = g_slots;
  for (size_t s = 0; s < g_capacity; ++s)
    if (table[s].used) unlinkat(table[s].dir_fd, table[s].name, 0);
}

std::string failure(const char* what, const std::string& file, int err) {
  return std::string("colstr: ") + what + " " + file + ": " + std::strerror(err);
}

// The data of every file on the file systems of these folders reach the
// disk: one syncfs for each file system.  The folders whose flush failed,
// with its error, in failed.
void flush_file_systems(const std::vector<int>& dir_fds, std::vector<std::pair<int, int>>& failed) {
  std::vector<std::pair<dev_t, int>> done;  // device, error
  for (int fd : dir_fds) {
    struct stat sb {};
    if (fstat(fd, &sb) != 0) {
      failed.push_back({fd, errno});
      continue;
    }
    int err = -1;
    for (const auto& d : done)
      if (d.first == sb.st_dev) err = d.second;
    if (err < 0) {
      err = syncfs(fd) == 0 ? 0 : errno;
      done.push_back({sb.st_dev, err});
    }
    if (err != 0) failed.push_back({fd, err});
  }
}

}  // namespace

void install_cleanup_on_signals() { catch_ending_signals(remove_listed); }

PendingFile::~PendingFile() { discard(); }

bool PendingFile::open(const std::string& final_path, std::string& message) {
  final_ = final_path;
  const OutputTarget target = output_target(final_path);
  if (target.way == Way::REFUSED) {
    message = target.why.empty() ? failure("cannot write", final_, target.err)
                                 : "colstr: " + final_ + " " + target.why;
    return false;
  }
  if (target.way != Way::REPLACE) {
    // A stream: there is no old content to keep.
    fd_ = open_stream(target);
    if (fd_ < 0) {
      message = failure("cannot write", final_, errno);
      return false;
    }
    return true;
  }

  std::string folder;
  split_path(target.file, folder, name_);
  dir_fd_ = use_folder(folder);
  if (dir_fd_ < 0) {
    message = failure("cannot write", final_, errno);
    return false;
  }
  std::string temp;
  int err = EEXIST;
  {
    SignalsBlocked blocked;
    slot_ = claim_slot();
    for (int attempt = 0; attempt < 100 && fd_ < 0 && err == EEXIST; ++attempt) {
      temp = temporary_name(name_);
      fd_ = openat(dir_fd_, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd_ < 0) err = errno;
    }
    if (fd_ >= 0) {
      Slot& s = g_slots[slot_];
      s.dir_fd = dir_fd_;
      std::memcpy(s.name, temp.c_str(), temp.size() + 1);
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
  struct stat old {};
  if (target.exists && stat(target.file.c_str(), &old) == 0) {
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
  const bool ok = ::close(fd_) == 0 || errno == EINTR;
  const int err = errno;
  fd_ = -1;
  if (!ok) {
    message = failure("cannot write", final_, err);
    discard();
  }
  return ok;
}

bool PendingFile::commit(std::string& message) {
  std::vector<std::string> messages;
  const bool ok = commit_together({this}, messages);
  if (!ok && !messages.empty()) message = messages.front();
  return ok;
}

bool PendingFile::put_in_place(std::string& message) {
  if (slot_ < 0) return true;  // a stream, written in place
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
}

bool commit_together(const std::vector<PendingFile*>& files, std::vector<std::string>& messages) {
  bool whole = true;
  std::vector<int> folders;
  for (PendingFile* f : files) {
    std::string message;
    if (!f->finish(message)) {
      messages.push_back(message);
      whole = false;
    } else if (f->dir_fd_ >= 0) {
      folders.push_back(f->dir_fd_);
    }
  }
  std::vector<std::pair<int, int>> failed;
  if (whole) flush_file_systems(folders, failed);
  for (PendingFile* f : files)
    for (const auto& [fd, err] : failed)
      if (f->dir_fd_ == fd && f->slot_ >= 0) {
        messages.push_back(failure("cannot write", f->final_, err));
        whole = false;
        break;
      }
  for (PendingFile* f : files) {
    std::string message;
    if (!whole) {
      f->discard();
    } else if (!f->put_in_place(message)) {
      messages.push_back(message);
      whole = false;
    }
  }
  return whole;
}

}  // namespace colstr::cli
