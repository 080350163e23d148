// Two pieces of work that share nothing they write, offered to the caller
// to run at once on two processors or one after the other: the caller's
// choice (this folder starts no thread).
#pragma once

#include <functional>

namespace scenpack {

// Runs two pieces of work and returns when both are done.
using RunBoth = std::function<void(const std::function<void()>&, const std::function<void()>&)>;

// Runs `here` and `there` through `run_both`, or `here` then `there` when
// the caller gave none.
void run_both_or_in_turn(const RunBoth& run_both, const std::function<void()>& here,
                         const std::function<void()>& there);

}  // namespace scenpack
