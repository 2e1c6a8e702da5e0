#include "cli/standard_streams.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace colstr::cli {

void keep_standard_streams_open() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lowest free number: fd itself, the ones below being open.
    const int null = open("/dev/null", O_RDONLY);
    if (null >= 0 && null != fd) close(null);
  }
}

}  // namespace colstr::cli
