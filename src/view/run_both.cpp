/*
 * Runs two jobs through the caller's runner, or one after the other without one.
 */
#include "view/run_both.h"

namespace scenpack {

void run_both_or_in_turn(const RunBoth& run_both, const std::function<void()>& here,
                         const std::function<void()>& there) {
  if (run_both) {
    run_both(here, there);
    return;
  }
  here();
  there();
}

}  // namespace scenpack
