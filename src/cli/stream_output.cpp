#include "cli/stream_output.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace colstr::cli {

namespace {

// A socket named in the file system, connected to as a stream.  The
// descriptor, or -1 with errno set.
int connect_socket(const std::string& path) {
  sockaddr_un addr {};
  addr.sun_family = AF_UNIX;
  if (path.size() >= sizeof addr.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    const int err = errno;
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

}  // namespace

int open_stream(const OutputTarget& t) {
  if (t.way == Way::DESCRIPTOR) return fcntl(t.descriptor, F_DUPFD_CLOEXEC, 3);
  struct stat sb {};
  if (stat(t.file.c_str(), &sb) == 0 && S_ISSOCK(sb.st_mode)) return connect_socket(t.file);
  return ::open(t.file.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
}

}  // namespace colstr::cli
