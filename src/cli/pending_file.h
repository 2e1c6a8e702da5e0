// An output file written whole or not at all: the bytes go to a temporary
// beside the destination, and only a finished file is renamed over it.  A
// reader never sees half a file, an old file is replaced only by a whole new
// one, and a run that stops (a failed write, a signal) leaves the old file.
#pragma once

#include <cstddef>
#include <string>

namespace colstr::cli {

class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile();  // discards a file that was not committed
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Starts the file that will become final_path.  A symbolic link named
  // final_path is kept: its target is the file replaced.  The temporary,
  // ".NAME.colstr-XXXXXX" in the destination's folder, gets the mode (and,
  // where allowed, the owner) of the file it replaces, or 0666 less the umask
  // for a new file.  A destination that is a device or a pipe (/dev/null,
  // /dev/stdout) is written in place: there is nothing to rename.
  // Precondition: not open.  False with a one-line message when the file
  // cannot be started.
  bool open(const std::string& final_path, std::string& message);

  // Writes all n bytes at once (write(2), no buffer of its own), so a full
  // disk, a quota or an I/O error shows at the write that meets it.  On a
  // failure the message names the file and the system's reason, and the
  // temporary is already gone.  Precondition: open and not finished.
  bool write(const char* data, size_t n, std::string& message);

  // Ends the writing: flushes the file to the disk and closes it, keeping
  // the temporary for a later commit.  A run that keeps many files pending
  // until its end (every drawing) finishes each when it is written, so they
  // hold no descriptor but their folder's, which they share.  False with a
  // message (the temporary gone, the old file kept) when that fails.
  // Harmless when already finished.  Precondition: open.
  bool finish(std::string& message);

  // Finishes the file if needed and renames it into place.  False with a
  // message (the temporary gone, the old file kept) when that fails.
  // Precondition: open.
  bool commit(std::string& message);

  // Removes the temporary; the old file stays as it was.  Harmless when not open.
  void discard();

  // Opened and neither committed nor discarded.
  bool is_open() const { return fd_ >= 0 || slot_ >= 0; }
  const std::string& path() const { return final_; }

 private:
  void close_all();

  std::string final_;  // the name as given, for messages
  std::string name_;   // the destination's name inside its folder
  int dir_fd_ = -1;    // the destination's folder, shared with other pending files there
  int fd_ = -1;
  int slot_ = -1;      // the temporary's entry in the table the signal handler empties
  bool direct_ = false;
};

// On SIGINT, SIGTERM and SIGHUP removes the temporary of every open
// PendingFile and then ends the process with exit status 128 + the signal
// number (130 for SIGINT), the status a shell reports for a command ended by
// a signal.  A signal the process was started with
// ignored (nohup) stays ignored.  Call once, before the first file is opened.
void install_cleanup_on_signals();

}  // namespace colstr::cli
