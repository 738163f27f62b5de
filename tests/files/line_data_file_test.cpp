// The line data file: the exact layout written, reading it back, and damaged
// files each ending the way they should.
#include "files/line_data_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <random>

#include "core/run_time_error.h"
#include "files/steps.h"
#include "support/file_fixtures.h"
#include "support/harness.h"

namespace taven {
namespace {

using testing::EXAMPLE_FILE;
using testing::example_line;
using testing::read_file;
using testing::ScratchDirectory;
using testing::write_file;
namespace step = files_step;

// Reads from memory, with no file involved. Slots the text has no row for stay as the caller
// passed them, empty by default, and an error thrown while reading goes on to the caller.
LineData read_text(const std::string& text, LineData line = {}) {
  ItemReader reader(text);
  read_line_data_items(reader, line);
  return line;
}

// Checks the layout first and the reading second: the bytes on disk must equal EXAMPLE_FILE, then
// the same file is read over a data set that already holds other values.
TEST(LineDataFile, ExampleWrittenByteForByteAndReadBack) {
  ScratchDirectory dir;
  const LineData line = example_line();
  write_line_data_file(dir.path() / "BASE.DAT", line);
  EXPECT_EQ(read_file(dir.path() / "BASE.DAT"), EXAMPLE_FILE);

  // Slots beyond the counts keep what they held.
  LineData loaded;
  // The example has 3 phases and 2 exposed conductors, so phase slot 4 and exposed slot 3 lie just
  // past the rows in the file; their 99 and 7 must survive the read.
  loaded.phase_x[4] = 99;
  loaded.shield_wire_height[0] = 0;
  loaded.exposed_phase[3] = 7;
  loaded.thunder_hours = 50;
  read_line_data_file(dir.path() / "BASE.DAT", loaded);
  LineData expected = line;
  expected.phase_x[4] = 99;
  expected.exposed_phase[3] = 7;
  expected.thunder_hours = 50;  // not stored in the file
  EXPECT_EQ(loaded, expected);
}

// Each case changes a fresh example, turns it into text and reads that into an empty data set. The
// comparison takes in the table slots too, so a case that lowers a count must also empty the slots
// it drops, or their old values would be missing after the read. A null expect_after_read means
// the data must return unchanged.
TEST(LineDataFile, DataSetsComeBackAsWritten) {
  struct Case {
    const char* what;
    void (*change)(LineData&);
    void (*expect_after_read)(LineData&);  // how the read data differ, if at all
  } cases[] = {
      {"empty name", [](LineData& l) { l.line_name.clear(); }, nullptr},
      {"name with blanks at both ends", [](LineData& l) { l.line_name = "   North line  "; },
       nullptr},
      {"English units with fractions",
       [](LineData& l) {
         l.unit_system = 1;
         // Values such as -16.4f and 1.1811f have no exact binary form, so they come back equal
         // only if the writer puts down enough digits to give the same Single again.
         l.phase_x[1] = -16.4f;
         l.phase_height[2] = 114.8f;
         l.conductor_sag = 20.66f;
         l.subconductor_spacing = 18.0f;
         l.conductor_diameter = 1.1811f;
         l.footing_percentile[3] = 0.05f;
       },
       nullptr},
      {"no shield wires and no exposed conductors",
       [](LineData& l) {
         l.shield_wire_count = 0;
         l.shield_wire_x = {};
         l.shield_wire_height = {};
         l.exposed_count = 0;
         l.exposed_phase = {};
         l.nearest_shield = {};
       },
       nullptr},
      {"fractional and negative counts",
       [](LineData& l) {
         // A count is a Single and must return as 2.7, not rounded. Row 3 lies beyond 2.7, so its
         // slots are emptied like those of a row the file does not hold.
         l.phase_count = 2.7f;
         l.phase_x[3] = 0;
         l.phase_height[3] = 0;
         l.insulation_length[3] = 0;
         l.phase_voltage[3] = 0;
         l.phase_angle[3] = 0;
         l.phase_kind[3].clear();
         // A negative count is kept as it is and stands for no rows, so both shield wire tables
         // are emptied.
         l.shield_wire_count = -1;
         l.shield_wire_x = {};
         l.shield_wire_height = {};
       },
       nullptr},
      {"twelve phases, kinds of any text",
       [](LineData& l) {
         // Twelve is the largest phase count the reader takes; DamagedFilesEndAtTheirStep has 13
         // refused. Rows fill slots 1 to 12, as the tables count from 1.
         l.phase_count = 12;
         for (int i = 1; i <= 12; ++i) {
           l.phase_x[i] = static_cast<Single>(i) * 1.5f;
           l.phase_height[i] = 30;
           l.phase_voltage[i] = 345;
           l.phase_kind[i] = i % 2 ? "DC" : "ac ";
         }
       },
       nullptr},
      {"empty phase kind", [](LineData& l) { l.phase_kind[2].clear(); }, nullptr},
  };
  for (const Case& c : cases) {
    LineData line = example_line();
    c.change(line);
    LineData expected = line;
    if (c.expect_after_read) c.expect_after_read(expected);
    EXPECT_EQ(read_text(line_data_file_text(line)), expected) << c.what;
  }
}

TEST(LineDataFile, LinesOfTheTablesFollowTheCounts) {
  LineData line = example_line();
  line.shield_wire_count = 0;
  // The exposed-conductor count follows the last phase line directly.
  const std::string text = line_data_file_text(line);
  EXPECT_NE(text.find("240          AC\r\n 2 \r\n 1             1 \r\n"), std::string::npos);
  // The full example has 23 lines: name, counts, 3 phases, 2 shield wires, the exposed count, 2
  // exposed rows, 3 lines of single values and 10 footing values. Without the shield wire rows 21
  // remain.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);
  line.phase_kind[1].clear();
  // An empty kind is written as a pair of quotes, here after the angle 0 of phase 1.
  EXPECT_NE(line_data_file_text(line).find(" 0            \"\"\r\n"), std::string::npos);
}

// Replaces the first match only, so `from` must be long enough to hit the intended place: the
// count patterns run on into the "-5" of the first phase row for that reason. If `from` is not
// found, the failure is recorded and replace() then throws std::out_of_range.
std::string example_with(const std::string& from, const std::string& to) {
  std::string text = EXAMPLE_FILE;
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// Each pass moves `end` just past the next line feed, so first_lines(2) keeps the name and the
// counts. n may be at most 23, the lines of the example: one more search finds nothing, and npos +
// 1 wraps to 0.
std::string first_lines(int n) {
  size_t end = 0;
  for (int i = 0; i < n; ++i) end = EXAMPLE_FILE.find('\n', end) + 1;
  return EXAMPLE_FILE.substr(0, end);
}

// The step tells how far the reading got and the code why it stopped: 62 when the data run out, 9
// when a count exceeds its table, 6 when a number does not fit a Single. The limit is compared
// with the fraction included, so 12.5 phases are too many although 12 are allowed.
TEST(LineDataFile, DamagedFilesEndAtTheirStep) {
  struct Case {
    const char* what;
    std::string text;
    int step;
    int code;
    const char* name_read = nullptr;  // the name stored before the error
  } cases[] = {
      {"empty file", "", step::read_line_name, 62},
      {"only a Ctrl-Z", "\x1a rest", step::read_line_name, 62},
      {"cut after the counts", first_lines(2), step::read_phase_row, 62},
      {"cut inside a phase line", first_lines(3) + " 0     35", step::read_phase_row, 62},
      {"Ctrl-Z before the shield wires", first_lines(5) + "\x1a" + EXAMPLE_FILE.substr(200),
       step::read_shield_wire_row, 62},
      {"cut after the exposed count", first_lines(8), step::read_exposed_row, 62},
      {"cut before the bundle line", first_lines(10), step::read_bundle_span_tower, 62},
      {"nine footing values", first_lines(22), step::read_footing_value, 62},
      {"13 phases", example_with(" 3             2 \r\n-5", " 13            2 \r\n-5"),
       step::phase_count_too_large, 9},
      {"a huge phase count", example_with(" 3             2 \r\n-5", " 1E+30         2 \r\n-5"),
       step::phase_count_too_large, 9},
      {"12.5 phases", example_with(" 3             2 \r\n-5", " 12.5          2 \r\n-5"),
       step::phase_count_too_large, 9},
      {"3 shield wires", example_with(" 3             2 \r\n-5", " 3             3 \r\n-5"),
       step::shield_wire_count_too_large, 9},
      {"5 exposed conductors", example_with("\r\n 2 \r\n", "\r\n 5 \r\n"),
       step::exposed_count_too_large, 9},
      {"a unit flag beyond single precision", example_with(" 2             3", " 9E+99         3"),
       step::read_units_and_counts, 6},
      // Cut at the comma: "NORTH" is the name, "SOUTH" reads as the unit flag
      // (0), and the real unit flag and phase count become the counts.
      {"a name with a comma", example_with("TAVEN 1.7 Base Case", "NORTH,SOUTH"),
       step::shield_wire_count_too_large, 9, "NORTH"},
      // A name that begins with a double quote ends at the next one; the rest
      // of its line is the next item, with the same shift.
      {"a name beginning with a quote", example_with("TAVEN 1.7 Base Case", "\"Q\" rest"),
       step::shield_wire_count_too_large, 9, "Q"},
  };
  for (const Case& c : cases) {
    LineData line;
    try {
      ItemReader reader(c.text);
      read_line_data_items(reader, line);
      ADD_FAILURE() << c.what << ": read without an error";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.step(), c.step) << c.what;
      EXPECT_EQ(e.code(), c.code) << c.what;
    }
    if (c.name_read != nullptr) {
      EXPECT_EQ(line.line_name, c.name_read) << c.what;
      EXPECT_EQ(line.unit_system, 0) << c.what;
      // Record 2 of the example holds 2, 3, 2. Shifted by one item, its 2 becomes the phase count
      // and its 3 the shield wire count, which is over the limit of 2.
      EXPECT_EQ(line.phase_count, 2) << c.what;
    }
    // A count that is refused must not be left in the data set, even though the items read before
    // it are.
    EXPECT_LE(line.shield_wire_count, MAX_SHIELD_WIRES) << c.what;
  }
}

// Each case expects the example with one field changed. That the other fields still match shows
// that an odd item uses up exactly one place and does not shift those after it.
TEST(LineDataFile, ItemsThatAreNotNumbersReadAsTheirLeadingNumber) {
  struct Case {
    const char* what;
    std::string text;
    Single LineData::*field;
    Single value;
  } cases[] = {
      {"letters", example_with(" 4             40            8", " 4             abc           8"),
       &LineData::tower_height, 0},
      {"a number followed by letters", example_with(" 14            5", " 14            5.5x"),
       &LineData::shield_wire_sag, 5.5f},
      {"binary bytes after digits",
       example_with(" 4             457", std::string(" 4             45\0\xff\x7f", 20)),
       &LineData::subconductor_spacing, 45},
      {"items over several lines", example_with(" 14            5 ", " 14\r\n5\n"),
       &LineData::shield_wire_sag, 5},
  };
  for (const Case& c : cases) {
    LineData expected = example_line();
    // The last case sets the value the example already has: a line end between 14 and 5 separates
    // them just as blanks do.
    expected.*c.field = c.value;
    EXPECT_EQ(read_text(c.text), expected) << c.what;
  }
}

TEST(LineDataFile, RandomBytesNeverStoreRowsBeyondATable) {
  // A fixed seed gives the same 3000 texts on each run, so a failing round can be repeated.
  std::mt19937 random(1990);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    if (round % 2 == 0) {
      text = EXAMPLE_FILE;  // the example with a few bytes changed
      // One to seven bytes are overwritten, which keeps most of the example intact and lets many
      // rounds get past the first records.
      for (int n = 0; n < 1 + round % 7; ++n)
        text[random() % text.size()] = static_cast<char>(random() % 256);
    } else {
      // Of the odd rounds, half draw from these characters, which have a meaning to the reader,
      // and half from all 256 byte values. The `- 1` below leaves out the NUL that ends the array.
      const char alphabet[] = " 0123456789-.,E\"\r\n\x1a\t";
      text.resize(random() % 200);
      for (char& c : text)
        c = round % 4 == 1 ? alphabet[random() % (sizeof alphabet - 1)]
                           : static_cast<char>(random() % 256);
    }
    LineData line;
    try {
      ItemReader reader(text);
      read_line_data_items(reader, line);
    } catch (const RunTimeError& e) {
      EXPECT_TRUE(e.code() == 62 || e.code() == 9 || e.code() == 6) << e.code();
      EXPECT_TRUE(e.step() > 3100 && e.step() < 3114) << e.step();
    }
    // Checked after a complete read and after an error alike. Only the upper limit matters here,
    // since negative counts are accepted and stand for no rows.
    EXPECT_LE(line.phase_count, MAX_PHASES);
    EXPECT_LE(line.shield_wire_count, MAX_SHIELD_WIRES);
    EXPECT_LE(line.exposed_count, MAX_EXPOSED);
  }
}

// Opening a folder or /dev/null for reading can succeed in the system, so LineDataInput must also
// look at what kind of file it has. All four paths give the same code, unlike a save, which tells
// a folder (70) from a missing parent folder (76).
TEST(LineDataFile, OpeningFailsForWhatIsNotAnOrdinaryFile) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.path() / "FOLDER.DAT");
  struct Case {
    std::filesystem::path path;
    int code;
  } cases[] = {{dir.path() / "NONE.DAT", 53},
               {dir.path() / "FOLDER.DAT", 53},
               {dir.path() / "NOFOLDER" / "X.DAT", 53},
               {"/dev/null", 53}};
  for (const Case& c : cases) {
    try {
      LineDataInput input(c.path);
      ADD_FAILURE() << c.path << " opened";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.step(), step::open_line_data_file) << c.path;
      EXPECT_EQ(e.code(), c.code) << c.path;
    }
  }
}

// A name that holds a NUL byte is no file name: reading it and saving under
// it are refused as a bad file name, never cut at the byte (which would read
// or write the file of the name before it).
TEST(LineDataFile, ANameHoldingANulByteIsRefusedNeverCut) {
  ScratchDirectory dir;
  const std::string cut = (dir.path() / "X.DAT").string();
  // A complete, readable file waits under the shortened name, so a reader that stopped at the NUL
  // would succeed and reach ADD_FAILURE.
  write_file(cut, EXAMPLE_FILE);
  // The explicit length 5 is needed: built from the literal alone, the string would end before its
  // first byte, the NUL.
  const std::filesystem::path with_nul(cut + std::string("\0junk", 5));
  for (const auto& read : std::vector<std::function<void()>>{
           [&] { LineDataInput input(with_nul); }, [&] { read_line_data_only(with_nul); }}) {
    try {
      read();
      ADD_FAILURE() << "read";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.step(), step::open_line_data_file);
      EXPECT_EQ(e.code(), error_code::bad_file_name);
    }
  }
  try {
    write_line_data_file(
        std::filesystem::path((dir.path() / "Y.DAT").string() + std::string("\0z", 2)),
        example_line());
    ADD_FAILURE() << "written";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.step(), step::create_line_data_file);
    EXPECT_EQ(e.code(), error_code::bad_file_name);
  }
  // Y.DAT is what a save cut at the NUL would have created.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "Y.DAT"));
  EXPECT_EQ(read_file(cut), EXAMPLE_FILE);
}

// Why a path is no line data file at all, in words; none for an ordinary
// file, whose read error says what is wrong with it.
TEST(LineDataFile, APathThatIsNoLineDataFileIsSaidInWords) {
  ScratchDirectory dir;
  std::filesystem::create_directory(dir.path() / "FOLDER.DAT");
  write_file(dir.path() / "X.DAT", EXAMPLE_FILE);
  // AT_FDCWD makes a relative path count from the current directory. An empty result means that
  // nothing about the path itself rules it out.
  const auto why = [&](const char* name) {
    return path_not_line_data_file(AT_FDCWD, (dir.path() / name).c_str());
  };
  EXPECT_FALSE(why("X.DAT"));
  EXPECT_EQ(why("NONE.DAT")->words, "no such file");
  EXPECT_TRUE(why("FOLDER.DAT")->folder);
  EXPECT_EQ(why("FOLDER.DAT")->words, "is a folder, not a line data file");
  EXPECT_EQ(path_not_line_data_file(AT_FDCWD, "/dev/null")->words,
            "not an ordinary file (a pipe, a device or a socket)");
  EXPECT_EQ(read_line_data_only(dir.path() / "X.DAT"), example_line());
}

void expect_save_error(const std::filesystem::path& path, int step, int code) {
  try {
    write_line_data_file(path, example_line());
    ADD_FAILURE() << path << " written";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.step(), step) << path;
    EXPECT_EQ(e.code(), code) << path;
  }
}

// Only the files the user named: no temporary file is left behind.
std::vector<std::string> names_in(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  // A directory is listed in no set order, so the names are sorted to be compared with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// Three saves fail, one while writing and two while creating, and after them the old contents and
// the folder listing must be unchanged. A good save to the same path follows, to show that the
// failures did not come from the path.
TEST(LineDataFile, AFailedSaveLeavesThePreviousFileAsItWas) {
  ScratchDirectory dir;
  const auto old_file = dir.path() / "OLD.DAT";
  write_file(old_file, "previous contents\r\n");

  // Writes beyond 64 bytes fail (as on a full disk) while the limit holds.
  struct sigaction ignore {
  }, previous{};
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error that the save can report, so this must come before the limit is set.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previous);
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  // Only the soft limit is lowered, because a process without privileges could not raise the hard
  // one again. The example is longer than 64 bytes, so the save cannot complete.
  small.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &small);
  expect_save_error(old_file, step::write_line_data_file, 57);
  // The limit holds for the whole process, so it is lifted before anything else is written, and
  // the signal's old handling returns only after that.
  setrlimit(RLIMIT_FSIZE, &saved);
  sigaction(SIGXFSZ, &previous, nullptr);

  EXPECT_EQ(read_file(old_file), "previous contents\r\n");
  std::filesystem::create_directory(dir.path() / "FOLDER.DAT");
  expect_save_error(dir.path() / "FOLDER.DAT", step::create_line_data_file, 70);
  expect_save_error(dir.path() / "NOFOLDER" / "X.DAT", step::create_line_data_file, 76);
  // The exact list also shows that the failed save did not create NOFOLDER.
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"FOLDER.DAT", "OLD.DAT"}));

  // A good save replaces it and keeps its permissions.
  std::filesystem::permissions(old_file, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write |
                                             std::filesystem::perms::group_read);
  // The mode was set to 0640 beforehand; a replacement file created with default permissions would
  // not be sure to match it.
  write_line_data_file(old_file, example_line());
  EXPECT_EQ(read_file(old_file), EXAMPLE_FILE);
  EXPECT_EQ(std::filesystem::status(old_file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                std::filesystem::perms::group_read);
  EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"FOLDER.DAT", "OLD.DAT"}));
}

}  // namespace
}  // namespace taven
