#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <regex>
#include <sstream>

#include "cli/compiled_files.h"
#include "support/run_exe.h"
#include "view/listing.h"
#include "view/route_page.h"
#include "view/route_picture.h"
#include "view/summary.h"
#include "view/summary_output.h"

namespace scenpack {
namespace {

using testing_support::run_scenpack;
using testing_support::slurp;
using testing_support::spit;
using testing_support::TempDir;

// The embedded scenario built into a scratch directory, once per test.
class InspectCommand : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(run_scenpack(dir.path(), {"run", "--dir", ".", "--quiet"}).status, 0); }
  TempDir dir;
};

// Rows of a description whose first field starts with `keyword`.
int rows_starting(const std::string& text, const std::string& keyword) {
  std::istringstream in(text);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line.rfind(keyword, 0) == 0;
  return n;
}

// The count after a summary table's title: "signals (105)".
int table_count(const std::string& summary, const std::string& title) {
  std::smatch m;
  if (!std::regex_search(summary, m, std::regex("\n" + title + " \\((\\d+)\\)\n"))) return -1;
  return std::stoi(m[1]);
}

TEST_F(InspectCommand, SummaryCountsWhatTheDescriptionsHold) {
  ASSERT_EQ(run_scenpack(dir.path(), {"emit", "--dir", "."}).status, 0);
  const std::string line = slurp(dir.file("Tarvena1_linea.txt"));
  const std::string train = slurp(dir.file("Tarvena1_84-.txt"));
  // Tunnels that mark cells: the rows whose end lies beyond their start.
  int tunnels = 0;
  std::istringstream in(line);
  for (std::string row; std::getline(in, row);) {
    std::smatch m;
    if (std::regex_search(row, m, std::regex("^montagna, *(\\d+), *(\\d+)"))) tunnels += std::stoi(m[2]) > std::stoi(m[1]);
  }

  const auto r = run_scenpack(dir.path(), {"inspect", ".", "--summary"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(table_count(r.out, "stations"), rows_starting(train, "stazione"));
  EXPECT_EQ(table_count(r.out, "signals"), rows_starting(train, "segnale"));
  EXPECT_EQ(table_count(r.out, "slow orders"), rows_starting(train, "rallentamento"));
  EXPECT_EQ(table_count(r.out, "text boards"), rows_starting(line, "cartello"));
  EXPECT_EQ(table_count(r.out, "tunnels"), tunnels);
  EXPECT_EQ(tunnels, 38);
  EXPECT_NE(r.out.find("route length         270000 m\n"), std::string::npos);
  EXPECT_NE(r.out.find("plain check code     2654 (84 and Tarvena1 give 2654): matches\n"), std::string::npos);
  EXPECT_NE(r.out.find("weighted check code  36656 (84 and Tarvena1 give 36656): matches\n"), std::string::npos);
  EXPECT_NE(r.out.find("       1         0      -500       500     8  08:10:00  ROMA TERMINI\n"), std::string::npos);
}

TEST_F(InspectCommand, CellsShowTheirSpanAndMeaningBesideTheStoredNumbers) {
  const auto r = run_scenpack(dir.path(), {"inspect", ".", "--kind", "signal", "--cells", "400..430"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "cells (5541)\n"
            "   cell  span               kind                  tipo   dato1   dato2   dato3   dato4   tempo  avviso galleria   dato5   dato6   dato7  meaning\n"
            "    424  21200-21249 m      signal                   1      41       0       0       8       0       0       1      40     105      75  "
            "200 km/h, +5 \u2030, tunnel kind 1; signal at 21150 m: codes 4|1 0|0 0|0, group 8, time 0\n");

  // Cells next to each other no longer share a metre; the stored numbers
  // alone stay as they were.
  const auto span = run_scenpack(dir.path(), {"inspect", ".", "--cells", "120..122"});
  EXPECT_NE(span.out.find("    120  6000-6049 m        nothing                  0       0       0       0       0       0       0       0      18     104      75  90 km/h, +4 \u2030\n"
                          "    121  6050-6099 m        nothing  "),
            std::string::npos)
      << span.out;
  EXPECT_NE(span.out.find("    122  6100-6149 m        code point              12     270       0       0       0       0       0       0      18     104      75  90 km/h, +4 \u2030; cab code 270 from 6100 m\n"),
            std::string::npos);
  const auto raw = run_scenpack(dir.path(), {"inspect", ".", "--kind", "signal", "--cells", "400..430", "--raw"});
  EXPECT_EQ(raw.out,
            "cells (5541)\n"
            "   cell    metre  kind                  tipo   dato1   dato2   dato3   dato4   tempo  avviso galleria   dato5   dato6   dato7\n"
            "    424    21150  signal                   1      41       0       0       8       0       0       1      40     105      75\n");
}

TEST_F(InspectCommand, DirectoryShowsSummaryRecordsAndOccupiedCellsButNoMapPoints) {
  const auto r = run_scenpack(dir.path(), {"inspect", "."});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto summary = run_scenpack(dir.path(), {"inspect", ".", "--summary"});
  EXPECT_EQ(r.out.rfind(summary.out + "\nrecords (87, those in use)\n", 0), 0u);
  for (const char* line : {
           "     1  station 1                      8    -500     500       0       1       4       0       2       1       0       0       1       0       0   29400  "
           "\"ROMA TERMINI\": station of kind 8 at 0 m, from -500 m to 500 m, time 08:10:00\n",
           "    84  general data                   0     130  270000      12       0       0       0       0       0       0       0       0       0       0       0  "
           "braked mass 130 %, route length 270000 m, 12 coaches\n",
           "    86  train and start clock          0    4900  266650       9       0     300       0       8       9      25       0       0       0       0       0  "
           "train \"84\", signal repetition 4900 m to 266650 m with 9 codes, sand 300, start clock 08:09:25\n",
           "      9  450-499 m          station end             10       1       0       0       0       0       0       0       6     100      75  "
           "30 km/h, 0 \u2030; end mark at 500 m of station 1 \"ROMA TERMINI\"\n",
           "     22  1100-1149 m        speed board              6    1717    1818    1919       0       0       0       0      19      93      75  "
           "95 km/h, -7 \u2030; speed board at 1050 m: 85|85, 90|90, 95|95 km/h (left|right), stripes 0|0\n",
       }) {
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
  }
  EXPECT_EQ(r.out.find("  nothing    "), std::string::npos);  // no empty cell listed
  EXPECT_EQ(r.out.find("\nmap ("), std::string::npos);
  EXPECT_EQ(r.out.find("  free  "), std::string::npos);

  const auto map = run_scenpack(dir.path(), {"inspect", ".", "--cells", "424", "--map"});
  // In metres to the millimetre; --raw gives the stored doubles whole.
  EXPECT_NE(map.out.find("\nmap (277001 metres, 276999 set)\n  metre        x (m)        y (m)\n  21200 "),
            std::string::npos);
  EXPECT_NE(map.out.find("\n  21249    -1063.920    19747.954\n"), std::string::npos);
  const auto raw_map = run_scenpack(dir.path(), {"inspect", ".", "--cells", "424", "--map", "--raw"});
  EXPECT_NE(raw_map.out.find("\n  metre                        x                        y\n"), std::string::npos);
  EXPECT_NE(raw_map.out.find("\n  21249      -1063.9195430343643       19747.953958747737\n"), std::string::npos);
  EXPECT_EQ(map.out.find("\n  21250 "), std::string::npos);
}

TEST_F(InspectCommand, NamesAreDecodedFromWindows1252AndControlsShownVisibly) {
  std::string records = slurp(dir.file("Tarvena1_84.sim"));
  const size_t at = records.find("ROMA TERMINI");
  ASSERT_NE(at, std::string::npos);
  records.replace(at, 12, std::string("SAN LI\xD2\x80\x1b[J\x07", 12));
  spit(dir.file("Tarvena1_84.sim"), records);
  const auto r = run_scenpack(dir.path(), {"inspect", "."});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("       1         0      -500       500     8  08:10:00  SAN LI\u00d2\u20ac\\x1b[J\\x07\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("  \"SAN LI\u00d2\u20ac\\x1b[J\\x07\": station of kind 8"), std::string::npos);
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  const auto json = run_scenpack(dir.path(), {"inspect", ".", "--json"});
  EXPECT_NE(json.out.find("\"testo\": \"SAN LI\u00d2\u20ac\\u001b[J\\u0007\""), std::string::npos) << json.out.substr(0, 600);
}

TEST_F(InspectCommand, JsonNamesEveryFieldAsTheFormatDoesAndAddsTheMeanings) {
  const auto r = run_scenpack(dir.path(), {"inspect", ".", "--json", "--cells", "424..424"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            R"({"scenario": "Tarvena1", "train": "84", "cells": [{"cell": 424, "metre": 21150, "kind": "signal", "tipo": 1, "dato1": 41, "dato2": 0, "dato3": 0, )"
            R"("dato4": 8, "tempo": 0, "avviso": 0, "galleria": 1, "dato5": 40, "dato6": 105, "dato7": 75, "span_from": 21200, "span_to": 21249, )"
            R"("speed_limit_kmh": 200, "gradient_per_mille": 5, "position_given": 21150, "code1_left": 4, "code1_right": 1, "code2_left": 0, )"
            R"("code2_right": 0, "code3_left": 0, "code3_right": 0, "group": 8, "time": 0}]})"
            "\n");
  // The map points of the cell's metres, with --map: 21200 to 21249.
  const auto map = run_scenpack(dir.path(), {"inspect", ".", "--json", "--cells", "424..424", "--map", "--raw"});
  EXPECT_NE(map.out.find(R"("dato7": 75}], "map": {"metres": 277001, "points_set": 276999, "points": [{"metre": 21200, "x": )"),
            std::string::npos);
  EXPECT_NE(map.out.find(R"({"metre": 21249, "x": )"), std::string::npos);
  EXPECT_EQ(map.out.find(R"({"metre": 21250, "x": )"), std::string::npos);

  const auto all = run_scenpack(dir.path(), {"inspect", "Tarvena1_84.sim", "--json"});
  ASSERT_EQ(all.status, 0) << all.err;
  EXPECT_NE(all.out.find(R"({"record": 1, "role": "station 1", "byte1": 8, "lungo1": -500, "lungo2": 500, "lungo3": 0, )"
                         R"("byte2": 1, "testo": "ROMA TERMINI", "intero1": 4, )"),
            std::string::npos);
  EXPECT_NE(all.out.find(R"("lungo4": 29400, "kind_name": "station of kind 8", "time": "08:10:00", "name": "ROMA TERMINI"})"),
            std::string::npos);
  EXPECT_EQ(all.out.find("\"cells\""), std::string::npos);  // the one file read

  const auto summary = run_scenpack(dir.path(), {"inspect", ".", "--summary", "--json"});
  ASSERT_EQ(summary.status, 0);
  EXPECT_NE(summary.out.find(R"("all_match": true)"), std::string::npos);
  EXPECT_NE(summary.out.find(R"({"record": 24, "testo": "AREZZO", "byte1": 4, "lungo3": 198750, )"), std::string::npos);
}

TEST_F(InspectCommand, BuildSummaryShowsWhatLanded) {
  ASSERT_EQ(run_scenpack(dir.path(), {"emit", "--dir", "."}).status, 0);
  const auto r = run_scenpack(dir.path(), {"build", "--quiet", "--summary"});
  ASSERT_EQ(r.status, 0) << r.err;
  const auto inspected = run_scenpack(dir.path(), {"inspect", ".", "--summary"});
  // The map is not part of a build's summary; everything else is the same.
  std::string expected = inspected.out;
  expected.erase(expected.find("route map "), expected.find("plain check") - expected.find("route map "));
  EXPECT_EQ(r.out, expected);
}

TEST_F(InspectCommand, RefusalsSayWhatAndExitAsTheKindOfFault) {
  std::string cells = slurp(dir.file("Tarvena1_84.dat"));
  spit(dir.file("Cut_84.dat"), cells.substr(0, 100));
  spit(dir.file("Odd_linea.dat"), std::string("\0\0", 2));
  spit(dir.file("notes.txt"), "a text");
  const struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"inspect", "Cut_84.dat"}, 65, "scenpack: Cut_84.dat: byte 90: the file ends inside cell 6 (10 of its 15 bytes)\n"},
      {{"inspect", "Odd_linea.dat"}, 65,
       "scenpack: Odd_linea.dat: byte 2: the map holds 1 elements, an odd number (x and y need one each per metre)\n"},
      {{"inspect", ".", "--name", "Other"}, 66, "scenpack: cannot read ./Other_84.sim: No such file or directory\n"},
      {{"inspect", "missing.sim"}, 66, "scenpack: cannot read missing.sim: No such file or directory\n"},
      {{"inspect", "notes.txt"}, 64,
       "scenpack: cannot tell which file notes.txt is: its name must end in _linea.dat, .sim or .dat\n"},
      {{"inspect", ".", "--cells", "9..x"}, 64,
       "scenpack: --cells wants FROM..TO (cell numbers, either may be left out), not '9..x'\n"},
      {{"inspect"}, 64, "scenpack: inspect needs a directory or a compiled file\nTry 'scenpack --help' for more information.\n"},
  };
  for (const Case& c : cases) {
    const auto r = run_scenpack(dir.path(), c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back();
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
  const auto kind = run_scenpack(dir.path(), {"inspect", ".", "--kind", "signals"});
  EXPECT_EQ(kind.status, 64);
  EXPECT_EQ(kind.err.rfind("scenpack: unknown cell kind 'signals' (nothing, signal, ", 0), 0u);
}

// A long listing goes to stdout on a second thread while the rest is made,
// the map's lines in chunks made on two: what arrives is the listing made in
// one piece in this process (after the summary, where one goes first),
// byte for byte, for the text and the JSON of the embedded route's 277,001
// metres.
TEST_F(InspectCommand, ListingsOnStdoutAreTheListingsMadeHere) {
  CompiledScenario scenario;
  ASSERT_FALSE(load_directory(dir.path(), "Tarvena1", "84", scenario, false));
  const struct Case {
    std::vector<std::string> args;
    ListingChoice choice;
    bool json;
    bool summary = false;
  } cases[] = {
      {{"inspect", ".", "--map", "--raw"}, {{}, true, true, false, {}}, false},
      {{"inspect", ".", "--map", "--json"}, {{}, true, false, false, {}}, true},
      {{"inspect", ".", "--raw", "--cells", "100..3000", "--map"}, {{100, 3000, std::nullopt}, true, true, false, {}}, false},
      {{"inspect", ".", "--cells", "100..3000", "--map"}, {{100, 3000, std::nullopt}, true, false, false, {}}, false},
      {{"inspect", ".", "--raw"}, {{}, false, true, false, {}}, false},
      {{"inspect", ".", "--map"}, {{}, true, false, false, {}}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    std::string here = c.summary ? summary_text(summarize(scenario)) + "\n" : "";
    const TextSink sink = [&](std::string_view text) {
      here += text;
      return true;
    };
    if (c.json) listing_json(scenario, c.choice, sink);
    else listing_text(scenario, c.choice, sink);
    const auto r = run_scenpack(dir.path(), c.args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out == here) << r.out.size() << " bytes on stdout, " << here.size() << " made here";
  }
  EXPECT_GT(slurp(dir.file("Tarvena1_linea.dat")).size(), 4'000'000u);
}

// A listing that stdout cannot take, whether it is written beside the
// listing or not: a full disk, or a pipe closed early while SIGPIPE is
// ignored, is said on stderr with exit 74; with SIGPIPE at its default a
// pipe closed early ends the program through the signal, as any listing
// program ends under `| head`. Linux: /dev/full is a disk always full.
#ifdef __linux__
TEST_F(InspectCommand, AFailedWriteToStdoutIsSaidAndEndsTheListing) {
  using testing_support::shell_quote;
  const std::string exe = shell_quote(std::filesystem::absolute(SCENPACK_EXE).string());
  const std::string err = shell_quote(dir.file("err")), status_file = shell_quote(dir.file("status"));
  const struct Case {
    std::string command;  // run in the scenario's directory; its exit status goes to `status`
    int status;
    std::string err;
  } cases[] = {
      {exe + " inspect --map . >/dev/full 2>" + err + "; echo $? >" + status_file, 74,
       "scenpack: cannot write stdout: No space left on device\n"},
      {exe + " inspect --summary . >/dev/full 2>" + err + "; echo $? >" + status_file, 74,
       "scenpack: cannot write stdout: No space left on device\n"},
      // The summary, written once the map's check has passed, and the listing held back for it.
      {exe + " inspect . >/dev/full 2>" + err + "; echo $? >" + status_file, 74,
       "scenpack: cannot write stdout: No space left on device\n"},
      {exe + " inspect --json . >/dev/full 2>" + err + "; echo $? >" + status_file, 74,
       "scenpack: cannot write stdout: No space left on device\n"},
      {"(trap '' PIPE; " + exe + " inspect . 2>" + err + "; echo $? >" + status_file + ") | head -c 100 >/dev/null", 74,
       "scenpack: cannot write stdout: Broken pipe\n"},
      {exe + " inspect --json --map . >/dev/full 2>" + err + "; echo $? >" + status_file, 74,
       "scenpack: cannot write stdout: No space left on device\n"},
      {"(trap '' PIPE; " + exe + " inspect --map . 2>" + err + "; echo $? >" + status_file + ") | head -c 100 >/dev/null", 74,
       "scenpack: cannot write stdout: Broken pipe\n"},
      {"(" + exe + " inspect --map . 2>" + err + "; echo $? >" + status_file + ") | head -c 100 >/dev/null", 128 + SIGPIPE, ""},
  };
  // The shell cannot give a signal its default back if it was started with
  // it ignored.
  const auto before = std::signal(SIGPIPE, SIG_DFL);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    ASSERT_NE(std::system(("cd " + shell_quote(dir.path()) + " && " + c.command).c_str()), -1);
    EXPECT_EQ(std::atoi(slurp(dir.file("status")).c_str()), c.status);
    EXPECT_EQ(slurp(dir.file("err")), c.err);
  }
  std::signal(SIGPIPE, before);
}
#endif

// A text listing is made while the map's file is checked, its map's lines
// after the check: a map that fails the check still leaves stdout empty,
// with the fault said as when the map is read first.
TEST_F(InspectCommand, AListingMadeBesideTheMapsCheckShowsNothingOfABadMap) {
  std::string map = slurp(dir.file("Tarvena1_linea.dat"));
  map[0] = 'z';
  map[1] = 'z';
  spit(dir.file("Tarvena1_linea.dat"), map);
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"inspect", "--json", "."}, {"inspect", "--raw", "."}, {"inspect", "--cells", "40..60", "."},
           {"inspect", "--summary", "."}, {"inspect", "."}, {"inspect", "--map", "."},
           {"inspect", "--map", "--raw", "--cells", "40..60", "."}}) {
    SCOPED_TRACE(args[1]);
    const auto r = run_scenpack(dir.path(), args);
    EXPECT_EQ(r.status, 65);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "scenpack: ./Tarvena1_linea.dat: byte 0: unknown Variant tag 31354\n");
  }
}

TEST_F(InspectCommand, PlotWritesTheSvgOrThePageTheNameAsks) {
  auto r = run_scenpack(dir.path(), {"plot", "."});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(dir.file("Tarvena1_84.svg")).rfind("<svg xmlns=", 0), 0u);
  r = run_scenpack(dir.path(), {"plot", ".", "--out", "route.html"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(dir.file("route.html")).rfind("<!DOCTYPE html>", 0), 0u);
  r = run_scenpack(dir.path(), {"plot", ".", "--out", "route.png"});
  EXPECT_EQ(r.status, 64);
  EXPECT_EQ(r.err, "scenpack: --out must name a .svg or an .html file, not 'route.png'\n");
  spit(dir.file("Bad_84.sim"), "x");
  r = run_scenpack(dir.path(), {"plot", "Bad_84.sim", "--out", "bad.svg"});
  EXPECT_EQ(r.status, 65);
  EXPECT_EQ(r.err, "scenpack: Bad_84.sim: byte 0: the file ends inside record 0 (1 bytes, at least 34 needed)\n");
}

// plot makes the map's part and the profile on two processors and writes
// the parts one after the other: the file is, byte for byte, the picture
// and the page drawn in one piece from the same files.
TEST_F(InspectCommand, PlotWritesThePictureAndThePageTheViewDrawsInOnePiece) {
  CompiledScenario c;
  ASSERT_FALSE(load_directory(dir.path(), "Tarvena1", "84", c));
  const ScenarioSummary summary = summarize(c);
  ASSERT_EQ(run_scenpack(dir.path(), {"plot", ".", "--out", "route.svg"}).status, 0);
  EXPECT_EQ(slurp(dir.file("route.svg")), route_svg(c, summary));
  ASSERT_EQ(run_scenpack(dir.path(), {"plot", ".", "--out", "route.html"}).status, 0);
  EXPECT_EQ(slurp(dir.file("route.html")), route_page(c, summary));
}

// A scenario in a folder whose name goes beyond ASCII, as authors name
// their folders: on Windows every path goes through the wide names of the
// file system, so inspect and plot find it as the build did.
TEST_F(InspectCommand, InspectAndPlotFindAScenarioInAFolderNamedCitta) {
  const std::string folder = "citt\xc3\xa0";
  ASSERT_EQ(run_scenpack(dir.path(), {"run", "--dir", folder, "--quiet"}).status, 0);
  auto r = run_scenpack(dir.path(), {"inspect", "--summary", folder});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, run_scenpack(dir.path(), {"inspect", "--summary", "."}).out);
  r = run_scenpack(dir.path(), {"inspect", "--map", "--cells", "0..1", folder});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("\n      0        0.000        0.000\n"), std::string::npos);
  r = run_scenpack(dir.path(), {"plot", folder, "--out", folder + "/linea.html"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(run_scenpack(dir.path(), {"plot", ".", "--out", "linea.html"}).status, 0);
  EXPECT_EQ(slurp(dir.file(folder + "/linea.html")), slurp(dir.file("linea.html")));
}

}  // namespace
}  // namespace scenpack
