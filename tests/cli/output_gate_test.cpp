#include "cli/output_gate.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <mutex>
#include <string>

#include "cli/beside_writer.h"

namespace scenpack {
namespace {

// A listing written through the gate: nothing is written before it opens,
// then all of it in order; once shut, nothing at all and the listing is
// told that its writes failed.
TEST(OutputGate, WritesWaitForTheGateAndGoThroughOnlyOnceItOpens) {
  for (const bool opens : {true, false}) {
    SCOPED_TRACE(opens ? "opened" : "shut");
    OutputGate gate;
    std::mutex mutex;
    std::string written;
    const auto write = [&](std::string_view text) {
      if (!gate.wait()) return ECANCELED;
      std::lock_guard lock(mutex);
      written += text;
      return 0;
    };
    std::string text;
    for (int i = 0; i < 300; ++i) text += "line " + std::to_string(i) + "\n";
    // Buffers of 256 bytes, as many as the text needs: the caller never
    // waits for the writer, which waits at the gate.
    BesideWriter writer(write, true, 256, text.size() / 256 + 2);
    for (size_t at = 0; at < text.size(); at += 100) ASSERT_TRUE(writer.put(std::string_view(text).substr(at, 100)));
    {
      std::lock_guard lock(mutex);
      EXPECT_EQ(written, "");
    }
    if (opens) gate.open();
    else gate.shut();
    gate.shut();  // a gate settled stays as it is
    gate.open();
    EXPECT_EQ(writer.finish(), opens ? 0 : ECANCELED);
    EXPECT_TRUE(written == (opens ? text : "")) << written.size() << " bytes written";
  }
}

}  // namespace
}  // namespace scenpack
