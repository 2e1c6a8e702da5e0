// A fresh folder on the real file system for each test, with a snapshot of
// everything in it: a refused or stopped run must leave it as it was.
//
// Some guarantees can only be shown with what root has: a small tmpfs to
// fill, a second user, chattr.  Where that cannot be had the test is
// skipped with the reason -- but not in CI, which runs as root (CI=true):
// there a skip would hide a lost guarantee, so it fails instead.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run_program.h"

namespace colstr_test {

namespace fs = std::filesystem;

// What the tests of the command line's files share: a fixed clock, an old
// report the user wants kept, the example decks.
inline const std::vector<std::string> FIXED_CLOCK = {"SOURCE_DATE_EPOCH=0"};
inline const std::string OLD_REPORT = "an old report the user wants to keep\n";

inline std::string example(const char* name) {
  return read_file(fs::path(COLSTR_EXAMPLE_DIR) / name);
}

inline std::string repeated(const std::string& deck, int times) {
  std::string s;
  for (int k = 0; k < times; ++k) s += deck;
  return s;
}

// Whether the tests run in CI (CI=true, set by the caller of .ci/run).
inline bool in_ci() {
  const char* ci = std::getenv("CI");
  return ci && *ci && std::string(ci) != "false" && std::string(ci) != "0";
}

// Skips the test with the reason when ok is false -- or fails it in CI.
#define SKIP_UNLESS(ok, why)                                   \
  do {                                                         \
    if (!(ok)) {                                               \
      if (colstr_test::in_ci()) FAIL() << "in CI: " << why;    \
      GTEST_SKIP() << why;                                     \
    }                                                          \
  } while (0)

// The second user of the tests: nobody.
constexpr uid_t OTHER_USER = 65534;

// Sets or clears chattr's flags (FS_IMMUTABLE_FL, FS_APPEND_FL) on a file
// or folder.  False when the file system or the user cannot.
inline bool set_file_flags(const std::string& path, int flags, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int now = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &now) == 0;
  now = on ? (now | flags) : (now & ~flags);
  ok = ok && ioctl(fd, FS_IOC_SETFLAGS, &now) == 0;
  close(fd);
  return ok;
}

// A fresh folder of its own for each test, removed at the end.
class Scratch : public ::testing::Test {
 public:
  void SetUp() override {
    std::string t = (fs::temp_directory_path() / "colstr-out-XXXXXX").string();
    ASSERT_NE(mkdtemp(t.data()), nullptr);
    dir = t;
  }
  void TearDown() override {
    for (const auto& m : mounts) umount(m.c_str());
    mounts.clear();
    for (const auto& f : flagged) set_file_flags(f, FS_IMMUTABLE_FL | FS_APPEND_FL, false);
    flagged.clear();
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir, ec);
  }
  std::string at(const std::string& name) const { return (dir / name).string(); }

  // Every entry under the folder with its content ("<dir>" for a folder),
  // hidden files too: a refused or stopped run must leave this as it was.
  std::map<std::string, std::string> snapshot() const {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const std::string rel = e.path().lexically_relative(dir).string();
      // run_program's own files for the console
      if (rel == ".stdin" || rel == ".stdout" || rel == ".stderr") continue;
      if (e.is_symlink()) m[rel] = "<link " + fs::read_symlink(e.path()).string() + ">";
      else if (e.is_directory()) m[rel] = "<dir>";
      else m[rel] = read_file(e.path());
    }
    return m;
  }

  // Expects the folder as the snapshot before shows it; names what differs.
  void expect_unchanged(const std::map<std::string, std::string>& before) const {
    const auto now = snapshot();
    for (const auto& [name, bytes] : before) {
      auto it = now.find(name);
      if (it == now.end()) ADD_FAILURE() << name << " is gone";
      else if (it->second != bytes)
        ADD_FAILURE() << name << " changed: " << bytes.size() << " bytes before, "
                      << it->second.size() << " now, beginning \""
                      << visible(it->second.substr(0, 60)) << "\"";
    }
    for (const auto& [name, bytes] : now)
      if (!before.count(name)) ADD_FAILURE() << name << " was made (" << bytes.size() << " bytes)";
  }

  // Mounts a tmpfs on the folder name (made here), unmounted at the end.
  bool mount_tmpfs(const std::string& name, unsigned long flags, const char* options) {
    fs::create_directory(at(name));
    if (mount("none", at(name).c_str(), "tmpfs", flags, options) != 0) return false;
    mounts.push_back(at(name));
    return true;
  }

  // Sets chattr's flags on the entry name (cleared at the end).  False when
  // the file system or the user cannot.
  bool chattr(const std::string& name, int flags) {
    if (!set_file_flags(at(name), flags, true)) return false;
    flagged.push_back(at(name));
    return true;
  }

  // Lets the second user in: the folder itself is made for its owner only.
  void open_to_everybody() {
    fs::permissions(dir, fs::perms::all, fs::perm_options::add);
  }

  fs::path dir;
  std::vector<std::string> mounts;
  std::vector<std::string> flagged;
};

}  // namespace colstr_test
