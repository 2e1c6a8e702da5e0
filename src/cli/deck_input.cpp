#include "cli/deck_input.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "format/layout.h"

namespace colstr::cli {

namespace {

Failure open_failure_kind(int err) {
  if (err == ENOENT) return Failure::FILE_NOT_FOUND;
  if (err == EACCES || err == EPERM) return Failure::PERMISSION_DENIED;
  return Failure::OPEN_FAILURE;
}

}  // namespace

bool read_deck(Console& con, const std::string& name, std::string& bytes) {
  struct stat st {};
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) {
    runtime_failure(con, open_failure_kind(errno), 5, name.c_str());
    return false;
  }
  if (fstat(fileno(f), &st) != 0 || S_ISDIR(st.st_mode)) {
    runtime_failure(con, Failure::OPEN_FAILURE, 5, name.c_str());
    std::fclose(f);
    return false;
  }
  if (S_ISREG(st.st_mode) && st.st_size > 0 && size_t(st.st_size) <= DECK_LIMIT)
    bytes.reserve(size_t(st.st_size));
  char buf[65536];
  size_t n;
  while (bytes.size() <= DECK_LIMIT && (n = std::fread(buf, 1, sizeof buf, f)) > 0)
    bytes.append(buf, n);
  const bool read_error = std::ferror(f);
  std::fclose(f);
  if (bytes.size() > DECK_LIMIT) {
    std::fprintf(con.err, "colstr: cannot read %s: the deck is larger than %zu MB\n",
                 name.c_str(), DECK_LIMIT_MB);
    bytes.clear();
    bytes.shrink_to_fit();
    return false;
  }
  if (read_error) runtime_failure(con, Failure::OPEN_FAILURE, 5, name.c_str());
  return !read_error;
}

}  // namespace colstr::cli
