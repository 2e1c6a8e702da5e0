// A fresh folder on the real file system for each test, with a snapshot of
// everything in it: a refused or stopped run must leave it as it was.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/mount.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "run_program.h"

namespace colstr_test {

namespace fs = std::filesystem;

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

  fs::path dir;
  std::vector<std::string> mounts;
};

}  // namespace colstr_test
