/*
 * Makes a SideBySide on request and hands out a callable that runs two pieces on it; a
 * system_error leaves run_both() empty.
 */
#include "cli/second_processor.h"

#include <system_error>

namespace scenpack {

SecondProcessor::SecondProcessor(bool wanted) {
  if (!wanted) return;
  try {
    side_by_side_ = std::make_unique<SideBySide>();
  } catch (const std::system_error&) {
  }
}

RunBoth SecondProcessor::run_both() const {
  if (!side_by_side_) return {};
  SideBySide* side_by_side = side_by_side_.get();
  // Holds a raw pointer, so it must not outlive this object.
  return [side_by_side](const std::function<void()>& here, const std::function<void()>& there) {
    side_by_side->run(here, there);
  };
}

}  // namespace scenpack
