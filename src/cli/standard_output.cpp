#include "cli/standard_output.h"

#include <cerrno>
#include <cstdio>

#include "base/status.h"
#include "platform/error_text.h"
#include "platform/standard_output.h"

namespace scenpack {
namespace {

int last_error() { return errno != 0 ? errno : EIO; }

// A text at least this long goes straight to the output in one write: the
// C library would hand it over in several, its buffer's part first.
constexpr size_t kStraightWrite = 64 * 1024;

}  // namespace

int write_to_stdout(std::string_view text) {
  if (text.size() >= kStraightWrite) {
    errno = 0;
    if (std::fflush(stdout) != 0) return last_error();
    return write_standard_output(text);
  }
  StdoutText out;
  out.put(text);
  return out.finish();
}

void StdoutText::put(std::string_view text) {
  if (failure_ != 0) return;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) failure_ = last_error();
}

int StdoutText::finish() {
  if (failure_ != 0) return failure_;
  errno = 0;
  if (std::fflush(stdout) != 0) failure_ = last_error();
  return failure_;
}

std::string stdout_failure(int error) {
  return Status::io_error("cannot write", "stdout", error_text(error)).message();
}

}  // namespace scenpack
