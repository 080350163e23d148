#include "platform/standard_output.h"

#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

namespace scenpack {

int write_standard_output(std::string_view bytes) {
  // _write takes an unsigned count: a long text goes in pieces.
  constexpr size_t kMostAtOnce = size_t{1} << 20;
  const int fd = _fileno(stdout);
  while (!bytes.empty()) {
    const unsigned count = static_cast<unsigned>(std::min(bytes.size(), kMostAtOnce));
    errno = 0;
    const int written = _write(fd, bytes.data(), count);
    if (written <= 0) return errno != 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

}  // namespace scenpack
