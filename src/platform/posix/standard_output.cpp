/*
 * Writes every byte of a range to standard output with repeated write calls, retrying when a
 * signal interrupts one, and returns 0 or an errno value.
 */
#include "platform/standard_output.h"

#include <unistd.h>

#include <cerrno>

namespace scenpack {

int write_standard_output(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write of zero bytes, or a failure that leaves errno at 0, is reported as EIO.
    if (written <= 0) return written < 0 && errno != 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

}  // namespace scenpack
