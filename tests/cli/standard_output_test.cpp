#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_exe.h"

namespace scenpack {
namespace {

#ifdef __linux__
using testing_support::run_scenpack;
using testing_support::shell_quote;
using testing_support::slurp;
using testing_support::TempDir;

// A command whose product is what it writes on stdout says so when stdout
// cannot take it, and exits 74, instead of ending as if all was written.
// Linux: /dev/full is a disk always full.
TEST(StandardOutput, AFullStdoutIsSaidWithExit74) {
  TempDir dir;
  ASSERT_EQ(run_scenpack(dir.path(), {"run", "--dir", ".", "--quiet"}).status, 0);
  const std::string exe = shell_quote(std::filesystem::absolute(SCENPACK_EXE).string());
  const std::string err = shell_quote(dir.file("err")), status_file = shell_quote(dir.file("status"));
  for (const std::string command : {"check --dir .", "check --dir . --format json", "diff --json . .", "explain 12", "keywords",
                                    "keywords --json"}) {
    SCOPED_TRACE(command);
    const std::string line = "cd " + shell_quote(dir.path()) + " && " + exe + " " + command + " >/dev/full 2>" + err +
                             "; echo $? >" + status_file;
    ASSERT_NE(std::system(line.c_str()), -1);
    EXPECT_EQ(std::atoi(slurp(dir.file("status")).c_str()), 74);
    EXPECT_EQ(slurp(dir.file("err")), "scenpack: cannot write stdout: No space left on device\n");
  }
}
#endif

}  // namespace
}  // namespace scenpack
