// What a command writes to stdout, with a failed write noticed: a full
// disk or a closed pipe is the command's failure, not a silent success.
#pragma once

#include <string>
#include <string_view>

namespace scenpack {

// Writes `text` to stdout, out of the C library's buffer too: 0, or the
// errno value of the failure.
int write_to_stdout(std::string_view text);

// Stdout written piece by piece through the C library's buffer, its first
// failure kept; nothing more is written once one has failed.
class StdoutText {
 public:
  void put(std::string_view text);
  // Flushes what is buffered: 0, or the errno value of the first failure.
  int finish();

 private:
  int failure_ = 0;
};

// "cannot write stdout: REASON", for the errno value of a failed write.
std::string stdout_failure(int error);

}  // namespace scenpack
