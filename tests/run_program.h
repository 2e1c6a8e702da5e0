// Test helpers: run the colstr program as a user would, and compare report
// bytes with a readable account of the first difference.
#pragma once

#include <gtest/gtest.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace colstr_test {

struct Outcome {
  int status = -1;   // exit status
  std::string out;   // what the program wrote to standard output
  std::string err;   // what it wrote to standard error
};

std::string read_file(const std::filesystem::path& p);
void write_file(const std::filesystem::path& p, const std::string& bytes);

// Runs the colstr binary in dir with the arguments, the console input and
// extra environment entries ("NAME=value").
Outcome run_program(const std::filesystem::path& dir,
                    const std::vector<std::string>& args,
                    const std::string& input,
                    const std::vector<std::string>& env = {});

// Runs the colstr binary as another user (setpriv, which must be on the
// PATH; the tests must run as root), with no supplementary groups.
Outcome run_program_as(uid_t uid, const std::filesystem::path& dir,
                       const std::vector<std::string>& args, const std::string& input = "",
                       const std::vector<std::string>& env = {});

// Starts the colstr binary in dir with the descriptors given as its
// standard input, output and error (-1: closed), no other descriptor, the
// clock fixed (SOURCE_DATE_EPOCH=0), every signal's default action, after
// in_child (run in the child, for limits and signal dispositions) when
// given; returns the process id.
pid_t start_program(const std::filesystem::path& dir, const std::vector<std::string>& args,
                    int in, int out, int err, void (*in_child)() = nullptr);

// In a child about to become the program under test: every signal's
// action the default and none blocked, whatever the test runner was started
// with (a shell's background job ignores SIGINT and SIGQUIT).
void default_signals();

// Whether fd has something to read (a connection to accept) within 10 s:
// a program that never comes must fail a test, not hang it.
bool readable_soon(int fd);

// Waits for the process: its exit status, or 128 + the signal that ended it.
int wait_for(pid_t pid, bool* by_signal = nullptr);

// Runs another program (argv[0], looked up on the PATH) in dir, without
// console input.
Outcome run_command(const std::filesystem::path& dir, const std::vector<std::string>& argv);

// Whether an executable of that name is on the PATH.
bool on_path(const std::string& name);

// Shows bytes with CR, LF and FF made visible, for failure messages.
std::string visible(const std::string& bytes);

// Expects equal bytes; on a difference reports the line where it starts.
void expect_same_bytes(const std::string& expected, const std::string& actual);

}  // namespace colstr_test
