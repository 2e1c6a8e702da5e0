// An output file written whole or not at all: the bytes go to a temporary
// beside the destination, and only a finished file is renamed over it.  A
// reader never sees half a file, an old file is replaced only by a whole new
// one, and a run that stops (a failed write, a signal) leaves the old file.
// A stream -- a character device, a named pipe, a socket, a descriptor the
// shell gave (/dev/stdout, /dev/fd/N) -- has nothing to replace and is
// written in place (output_target.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace colstr::cli {

class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile();  // discards a file that was not committed
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // Starts the file that will become final_path.  A symbolic link named
  // final_path is kept: its target is the file replaced.  The temporary
  // (temporary_name.h) is made in the destination's folder and gets the
  // mode (and, where allowed, the owner) of the file it replaces, or 0666
  // less the umask for a new file.  A stream is opened where it is: a
  // descriptor is used as the shell gave it (appending where it appends), a
  // socket is connected to.  Precondition: not open.  False with a one-line
  // message when the file cannot be started (output_target.h says which
  // names are refused).
  bool open(const std::string& final_path, std::string& message);

  // Writes all n bytes at once (write(2), no buffer of its own), so a full
  // disk, a quota or an I/O error shows at the write that meets it.  On a
  // failure the message names the file and the system's reason, and the
  // temporary is already gone.  Precondition: open and not finished.
  bool write(const char* data, size_t n, std::string& message);

  // Ends the writing: closes the file, keeping the temporary for a later
  // commit.  A run that keeps many files pending until its end (every
  // drawing) finishes each when it is written, so they hold no descriptor
  // but their folder's, which they share.  False with a message (the
  // temporary gone, the old file kept) when that fails.  Harmless when
  // already finished.  Precondition: open.
  bool finish(std::string& message);

  // commit_together for this file alone.
  bool commit(std::string& message);

  // Removes the temporary; the old file stays as it was.  Harmless when not open.
  void discard();

  // Opened and neither committed nor discarded.
  bool is_open() const { return fd_ >= 0 || slot_ >= 0; }
  const std::string& path() const { return final_; }

 private:
  friend bool commit_together(const std::vector<PendingFile*>& files,
                              std::vector<std::string>& messages);
  void close_all();
  bool put_in_place(std::string& message);

  std::string final_;  // the name as given, for messages
  std::string name_;   // the destination's name inside its folder
  int dir_fd_ = -1;    // the destination's folder, shared with other pending files there
  int fd_ = -1;
  int slot_ = -1;      // the temporary's entry in the table the signal handler empties
};

// Puts the open files in place together: every one is finished, the data of
// all of them reach the disk with one flush for each file system they are
// on (so a crash finds the old file or the whole new one, never an empty
// one), and then each is renamed over its destination, in the order given.
// When a file cannot be finished or flushed, none is put in place; when a
// rename fails, the files after it are not put in place either.  Every file
// is closed at the end, committed or discarded.  False, with one message
// for each failure, when not all were put in place.
bool commit_together(const std::vector<PendingFile*>& files, std::vector<std::string>& messages);

// Catches every signal that would end the process (cleanup_signals.h) and
// removes, on one, the temporary of every open PendingFile before the
// process ends with exit status 128 + the signal number.  Call once,
// before the first file is opened.
void install_cleanup_on_signals();

}  // namespace colstr::cli
