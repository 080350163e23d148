// The process's standard output written straight, past the C library's
// buffer: a long text goes over in one system call, not in the buffer's
// small pieces.
#pragma once

#include <string_view>

namespace scenpack {

// Writes all of `bytes` to standard output: 0, or the errno value of the
// failure. Whatever the C library holds for stdout must be flushed first.
int write_standard_output(std::string_view bytes);

}  // namespace scenpack
