// Two users on one machine, for real: colstr run as nobody in a shared
// sticky folder that holds root's files, and run as root past a link that
// nobody planted there.  What the rename could not do, or should not do, is
// refused before any work, every file as it was.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "cli/scratch.h"
#include "run_program.h"

namespace {

namespace fs = std::filesystem;
using namespace colstr_test;

// The scratch folder open to everybody, with a deck anybody may read and a
// shared folder like the system's temporary folder: sticky, writable by
// everybody, root's.
class OtherUsers : public Scratch {
 public:
  void SetUp() override {
    Scratch::SetUp();
    open_to_everybody();
    write_file(at("deck.dat"), read_file(fs::path(COLSTR_EXAMPLE_DIR) / "tied.dat"));
    fs::create_directory(at("shared"));
    chmod(at("shared").c_str(), 01777);
  }
  bool can_switch_users() const { return geteuid() == 0 && colstr_test::on_path("setpriv"); }
};

TEST_F(OtherUsers, AnotherUsersFileInAStickyFolderIsRefusedBeforeAnyWork) {
  SKIP_UNLESS(can_switch_users(), "not root, or no setpriv: cannot run colstr as another user");
  // root's file, writable by everybody; the sticky bit still keeps it root's.
  write_file(at("shared/shared.out"), "root's report\n");
  chmod(at("shared/shared.out").c_str(), 0666);
  const auto before = snapshot();
  const Outcome o = colstr_test::run_program_as(
      OTHER_USER, dir,
      {"--overwrite", "--diagram", "shared/c.csv", "deck.dat", "shared/shared.out"}, "",
      FIXED_CLOCK);
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("belongs to another user in the shared folder"), std::string::npos) << o.err;
  expect_unchanged(before);  // in particular no shared/c.csv put in place
  // The same run on nobody's own file in the folder goes ahead.
  write_file(at("shared/mine.out"), "nobody's report\n");
  ASSERT_EQ(chown(at("shared/mine.out").c_str(), OTHER_USER, OTHER_USER), 0);
  const Outcome ok = colstr_test::run_program_as(
      OTHER_USER, dir, {"--overwrite", "--diagram", "shared/c.csv", "deck.dat", "shared/mine.out"},
      "", FIXED_CLOCK);
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_NE(read_file(at("shared/mine.out")), "nobody's report\n");
}

TEST_F(OtherUsers, ALinkPlantedByAnotherUserIsNotFollowed) {
  SKIP_UNLESS(geteuid() == 0, "not root: cannot make a link owned by another user");
  // A file only root may write, and nobody's link to it in the shared folder.
  write_file(at("secret"), "root's own file\n");
  chmod(at("secret").c_str(), 0600);
  fs::create_symlink("../secret", at("shared/report.out"));
  ASSERT_EQ(lchown(at("shared/report.out").c_str(), OTHER_USER, OTHER_USER), 0);
  const auto before = snapshot();
  for (const char* option : {"", "--diagram"}) {
    SCOPED_TRACE(option);
    std::vector<std::string> args = {"--overwrite"};
    if (*option) args.insert(args.end(), {option, "shared/report.out"});
    args.insert(args.end(), {"deck.dat", *option ? "r.out" : "shared/report.out"});
    const Outcome o = colstr_test::run_program(dir, args, "", FIXED_CLOCK);
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("colstr does not follow it"), std::string::npos) << o.err;
    expect_unchanged(before);
  }
}

}  // namespace
