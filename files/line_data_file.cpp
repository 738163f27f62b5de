/*
 * Turns a line data set into the text of a line data file and reads such a text back, from a path,
 * an open folder or memory. The writer, line_data_file_text, and the reader, read_line_data_items,
 * mirror each other item by item, so a change in the order of one must be made in the other. The
 * reader stores straight into the data set it is given; its callers pass a working copy or a new
 * set, so a failure half way spoils nothing they keep. LineDataInput owns the open file and feeds
 * its bytes to the ItemReader. Saving checks the texts first, then hands the finished text to
 * replace_file.
 */
#include "files/line_data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "core/run_time_error.h"
#include "files/atomic_file.h"
#include "files/file_errors.h"
#include "files/steps.h"
#include "files/text_item_form.h"
#include "linedata/table_bounds.h"
#include "text/basic_print.h"

namespace taven {

namespace {

// Refuses only a count above the table: with a capacity of 12, 13 and 12.5 raise the error at the
// given step, while 12, 2.5 and -1 pass unchanged. Row loops therefore take their bound from
// rows_capped_at_capacity, not from the count itself.
Single count_within(Single count, int capacity, int step) {
  if (count > static_cast<Single>(capacity)) raise_error(step, error_code::subscript_out_of_range);
  return count;
}

// A number in the free format; a negative zero keeps its sign, so that the
// file reads back as the same bits.
class FileLine {
 public:
  explicit FileLine(OutputChannel& out) : print_(out) {}
  FileLine& number(Single value) {
    if (value == 0 && std::signbit(value)) {
      print_.text("-0 ");
    } else {
      print_.number(value);
    }
    return *this;
  }
  FileLine& text(std::string_view text, TextItem item) {
    print_.text(text_item_in_file(text, item));
    return *this;
  }
  FileLine& zone() {
    print_.zone();
    return *this;
  }
  // Returns nothing, unlike the other calls, so it can only stand last in a chain.
  void end_line() { print_.end_line(); }

 private:
  Print print_;
};

// The longest part of an item that a refusal quotes.
constexpr size_t QUOTED_ITEM_LENGTH = 24;

// An item of exactly 24 bytes is quoted whole; one of 25 shows its first 24, then "..." and "(25
// bytes)", so a binary file cannot flood the message.
std::string quoted_item(const std::string& item) {
  if (item.size() <= QUOTED_ITEM_LENGTH) return "\"" + item + "\"";
  return "\"" + item.substr(0, QUOTED_ITEM_LENGTH) + "...\" (" + std::to_string(item.size()) +
         " bytes)";
}

// The limits stand here as plain words: a change of MAX_PHASES or MAX_SHIELD_WIRES must be made
// here too.
constexpr const char* RECORD_TWO =
    "record 2 should hold the unit system (1 or 2), the number of phases (0 to 12) and the "
    "number of shield wires (0 to 2)";

// Stricter than count_within: with a capacity of 12, both 0 and 12 pass, but -1, 13 and 2.5 (its
// floor is 2) do not.
bool whole_within(Single count, int capacity) {
  return count >= 0 && count <= static_cast<Single>(capacity) && count == std::floor(count);
}

// The record 2 refusal, naming the items found there.
NotLineDataFile record_two_refusal(const std::string* items, int found) {
  // Only the first `found` items are quoted, since those after them were not read.
  std::string words = std::string("not a line data file: ") + RECORD_TWO + ", not ";
  for (int k = 0; k < found; ++k) words += (k > 0 ? ", " : "") + quoted_item(items[k]);
  return NotLineDataFile(words);
}

// A file whose data a Ctrl-Z ends before record 2: no line data file holds
// one there, a binary file often does at once.
NotLineDataFile ctrl_z_refusal() {
  return NotLineDataFile(
      "not a line data file: a Ctrl-Z byte (26) ends its data before record 2, as in a binary "
      "file");
}

// The name and record 2 of a file that must be a line data file: what they
// hold, or why the file is none. A file that ends there is cut short, with
// the error of reading it.
void read_checked_record_two(ItemReader& in, LineData& line) {
  std::string name;
  try {
    name = in.read_text(files_step::read_line_name);
  } catch (const RunTimeError& e) {
    // Only an end of data caused by a Ctrl-Z becomes a refusal; a file that is simply cut short
    // keeps its own error, passed on unchanged.
    if (e.code() == error_code::input_past_end && in.ended_at_ctrl_z()) throw ctrl_z_refusal();
    throw;
  }
  std::string items[3];
  Single values[3] = {};
  for (int k = 0; k < 3; ++k) {
    try {
      values[k] = in.read_number(files_step::read_units_and_counts, items[k]);
    } catch (const RunTimeError& e) {
      // The item that overflowed counts as found: when the second one does, k is 1 and two items
      // are quoted.
      if (e.code() == error_code::overflow) throw record_two_refusal(items, k + 1);
      if (e.code() == error_code::input_past_end && in.ended_at_ctrl_z()) throw ctrl_z_refusal();
      throw;
    }
  }
  // A number item never holds a NUL byte; a binary file or a UTF-16 text
  // does at once.
  if ((items[0] + items[1] + items[2]).find('\0') != std::string::npos)
    throw NotLineDataFile(
        "not a line data file: it holds NUL bytes (a binary file, or a text in UTF-16)");
  // Tested only after the NUL check, so that a binary file is named as such and not answered with
  // a quotation of its bytes.
  const bool units = values[0] == ENGLISH_UNITS || values[0] == METRIC_UNITS;
  if (!units || !whole_within(values[1], MAX_PHASES) || !whole_within(values[2], MAX_SHIELD_WIRES))
    throw record_two_refusal(items, 3);
  // Stored only once the three values have passed, so a refusal leaves the data set untouched.
  line.line_name = std::move(name);
  line.unit_system = values[0];
  line.phase_count = values[1];
  line.shield_wire_count = values[2];
}

}  // namespace

UnstorableLineData::UnstorableLineData(std::string words)
    : LineFileRefusal(files_step::check_line_data_texts, error_code::illegal_function_call,
                      std::move(words)) {}

NotLineDataFile::NotLineDataFile(std::string words)
    : LineFileRefusal(files_step::not_line_data_file, error_code::type_mismatch, std::move(words)) {
}

// Gives the first reason found, the name's before the kinds'. Only the kinds in counted rows are
// asked about, because line_data_file_text writes no others; an odd text in an unused slot does
// not block a save.
std::optional<std::string> unstorable_line_data(const LineData& line) {
  if (auto why = text_item_refusal(line.line_name, TextItem::line_name)) return why;
  const int phases = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
  for (int i = 1; i <= phases; ++i) {
    if (auto why = text_item_refusal(line.phase_kind[i], TextItem::phase_kind)) return why;
  }
  return std::nullopt;
}

// Works on a copy and treats the kinds of the whole table, counted or not, so the result stays
// storable if its phase count is raised later. The tables are used from index 1.
LineData storable_line_data(const LineData& line) {
  LineData storable = line;
  storable.line_name = storable_text(line.line_name, TextItem::line_name);
  for (int i = 1; i <= MAX_PHASES; ++i)
    storable.phase_kind[i] = storable_text(line.phase_kind[i], TextItem::phase_kind);
  return storable;
}

std::string line_data_file_text(const LineData& line) {
  StringChannel out;
  // Each FileLine here is a temporary that lives to the end of its statement, while the text
  // gathers in `out`.
  FileLine(out).text(line.line_name, TextItem::line_name).end_line();
  FileLine(out)
      .number(line.unit_system)
      .zone()
      .number(line.phase_count)
      .zone()
      .number(line.shield_wire_count)
      .end_line();
  const int phases = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
  for (int i = 1; i <= phases; ++i) {
    FileLine(out)
        .number(line.phase_x[i])
        .zone()
        .number(line.phase_height[i])
        .zone()
        .number(line.insulation_length[i])
        .zone()
        .number(line.phase_voltage[i])
        .zone()
        .number(line.phase_angle[i])
        .zone()
        .text(line.phase_kind[i], TextItem::phase_kind)
        .end_line();
  }
  const int wires = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  for (int j = 1; j <= wires; ++j) {
    FileLine(out)
        .number(line.shield_wire_x[j])
        .zone()
        .number(line.shield_wire_height[j])
        .end_line();
  }
  FileLine(out).number(line.exposed_count).end_line();
  const int exposed = rows_capped_at_capacity(line.exposed_count, MAX_EXPOSED);
  for (int k = 1; k <= exposed; ++k) {
    FileLine(out).number(line.exposed_phase[k]).zone().number(line.nearest_shield[k]).end_line();
  }
  // This line and the next two hold 4, 4 and 6 values, which the reader takes in one loop of 14;
  // the order must match its list of fields.
  FileLine(out)
      .number(line.subconductor_count)
      .zone()
      .number(line.subconductor_spacing)
      .zone()
      .number(line.conductor_diameter)
      .zone()
      .number(line.conductor_sag)
      .end_line();
  FileLine(out)
      .number(line.shield_wire_diameter)
      .zone()
      .number(line.shield_wire_sag)
      .zone()
      .number(line.span_length)
      .zone()
      .number(line.thunder_days)
      .end_line();
  FileLine(out)
      .number(line.tower_type)
      .zone()
      .number(line.tower_height)
      .zone()
      .number(line.tower_base_diameter)
      .zone()
      .number(line.tower_mid_width)
      .zone()
      .number(line.mid_to_top)
      .zone()
      .number(line.tower_top_diameter)
      .end_line();
  for (int k = 1; k <= FOOTING_VALUES; ++k) {
    FileLine(out).number(line.footing_percentile[k]).end_line();
  }
  return out.text();
}

// Not all or nothing by itself: items read before a failure stay in `line`. Reading stops after
// the last footing value, and what follows it is not looked at.
void read_line_data_items(ItemReader& in, LineData& line, LineFileCheck check) {
  if (check == LineFileCheck::line_data_only) {
    read_checked_record_two(in, line);
  } else {
    // Here the unit system is taken as it stands, and each count is checked before the next item
    // is read, so a phase count of 13 is reported before the shield-wire count is seen.
    line.line_name = in.read_text(files_step::read_line_name);
    line.unit_system = in.read_number(files_step::read_units_and_counts);
    line.phase_count = count_within(in.read_number(files_step::read_units_and_counts), MAX_PHASES,
                                    files_step::phase_count_too_large);
    line.shield_wire_count =
        count_within(in.read_number(files_step::read_units_and_counts), MAX_SHIELD_WIRES,
                     files_step::shield_wire_count_too_large);
  }
  const int phases = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
  for (int i = 1; i <= phases; ++i) {
    line.phase_x[i] = in.read_number(files_step::read_phase_row);
    line.phase_height[i] = in.read_number(files_step::read_phase_row);
    line.insulation_length[i] = in.read_number(files_step::read_phase_row);
    line.phase_voltage[i] = in.read_number(files_step::read_phase_row);
    line.phase_angle[i] = in.read_number(files_step::read_phase_row);
    line.phase_kind[i] = in.read_text(files_step::read_phase_row);
  }
  const int wires = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  for (int j = 1; j <= wires; ++j) {
    line.shield_wire_x[j] = in.read_number(files_step::read_shield_wire_row);
    line.shield_wire_height[j] = in.read_number(files_step::read_shield_wire_row);
  }
  // Record 2 does not hold this count, so it is checked here in both modes, and a bad one raises
  // the run-time error even under line_data_only.
  line.exposed_count = count_within(in.read_number(files_step::read_exposed_count), MAX_EXPOSED,
                                    files_step::exposed_count_too_large);
  const int exposed = rows_capped_at_capacity(line.exposed_count, MAX_EXPOSED);
  for (int k = 1; k <= exposed; ++k) {
    line.exposed_phase[k] = in.read_number(files_step::read_exposed_row);
    line.nearest_shield[k] = in.read_number(files_step::read_exposed_row);
  }
  // The file order of these fields is the order of this list, not that of their declaration. They
  // share one step, so an error does not tell which of them failed.
  for (Single* field :
       {&line.subconductor_count, &line.subconductor_spacing, &line.conductor_diameter,
        &line.conductor_sag, &line.shield_wire_diameter, &line.shield_wire_sag, &line.span_length,
        &line.thunder_days, &line.tower_type, &line.tower_height, &line.tower_base_diameter,
        &line.tower_mid_width, &line.mid_to_top, &line.tower_top_diameter}) {
    *field = in.read_number(files_step::read_bundle_span_tower);
  }
  // No count precedes these values: a file must hold FOOTING_VALUES of them, and fewer is an early
  // end.
  for (int k = 1; k <= FOOTING_VALUES; ++k) {
    line.footing_percentile[k] = in.read_number(files_step::read_footing_value);
  }
}

void write_line_data_file(const std::filesystem::path& path, const LineData& line) {
  // Must come before replace_file, so that a refused data set leaves an existing file alone.
  if (auto why = unstorable_line_data(line)) throw UnstorableLineData(*why);
  replace_file(path, line_data_file_text(line),
               {files_step::create_line_data_file, files_step::write_line_data_file,
                files_step::close_line_data_file, files_step::replace_line_data_file});
}

// The name made here lives until the other constructor has returned, so the pointer passed to it
// stays valid throughout.
LineDataInput::LineDataInput(const std::filesystem::path& path)
    : LineDataInput(AT_FDCWD, whole_file_name(path, files_step::open_line_data_file).c_str()) {}

LineDataInput::LineDataInput(int folder, const char* name) {
  // Opened without waiting, so that a pipe of the name cannot hang the dialog.
  errno = 0;
  // O_NONBLOCK matters only for the opening: ordinary files, the one kind kept below, read the
  // same with it. O_CLOEXEC keeps the descriptor from programs started later.
  fd_ = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) raise_error(files_step::open_line_data_file, file_error_code(errno));
  // Only an ordinary file holds line data; a folder or a device of the name
  // is a file that is not there.
  struct stat info {};
  // Asks about the open descriptor, not the name, so the answer holds for the very file that will
  // be read even if the name is changed meanwhile.
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    // The destructor does not run when a constructor throws, so the descriptor has to be closed
    // here before the error is raised.
    fd_ = -1;
    raise_error(files_step::open_line_data_file, error_code::file_not_found);
  }
}

LineDataInput::~LineDataInput() {
  if (fd_ >= 0) ::close(fd_);
}

// May return fewer bytes than asked for, and 0 at the end of the file. A read broken off by a
// signal (EINTR) is tried again and not reported.
size_t LineDataInput::read(char* buffer, size_t size) {
  while (true) {
    errno = 0;
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    if (errno != EINTR) raise_error(files_step::read_line_data_bytes, file_error_code(errno));
  }
}

// The input has no way back to its start, so one LineDataInput serves one load.
void read_line_data_input(LineDataInput& input, LineData& line) {
  // Slots beyond the file's counts keep what the data set held.
  LineData loaded = line;
  ItemReader reader(input);
  read_line_data_items(reader, loaded);
  // The only change to the caller's data set, made after the last item has been read.
  line = std::move(loaded);
}

void read_line_data_file(const std::filesystem::path& path, LineData& line) {
  LineDataInput input(path);
  read_line_data_input(input, line);
}

// Follows symbolic links: a link to an ordinary file gives none, and a link to nothing is "no such
// file".
std::optional<NotLineDataPath> path_not_line_data_file(int folder, const char* name) {
  struct stat info {};
  errno = 0;
  if (::fstatat(folder, name, &info, 0) != 0) {
    // Kept at once, since later library calls may change errno.
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) return NotLineDataPath{false, "no such file"};
    // A looping link, a folder on the way that may not be searched.
    return NotLineDataPath{false,
                           std::string("cannot read the file (") + std::strerror(error) + ")"};
  }
  if (S_ISREG(info.st_mode)) return std::nullopt;
  if (S_ISDIR(info.st_mode)) return NotLineDataPath{true, "is a folder, not a line data file"};
  return NotLineDataPath{false, "not an ordinary file (a pipe, a device or a socket)"};
}

// Starts from a new LineData, so slots beyond the counts hold its initial values, not those of an
// earlier line. No working copy is needed: a failure discards the local one.
LineData read_line_data_only(int folder, const char* name) {
  LineDataInput input(folder, name);
  ItemReader reader(input);
  LineData line;
  read_line_data_items(reader, line, LineFileCheck::line_data_only);
  return line;
}

LineData read_line_data_only(const std::filesystem::path& path) {
  return read_line_data_only(AT_FDCWD,
                             whole_file_name(path, files_step::open_line_data_file).c_str());
}

// Goes through no LineDataInput, so the open and byte-read steps do not arise; the item steps are
// the same. The working copy keeps `line` whole on failure, as in read_line_data_input.
void read_line_data_text(std::string text, LineData& line, LineFileCheck check) {
  LineData loaded = line;
  ItemReader reader(std::move(text));
  read_line_data_items(reader, loaded, check);
  line = std::move(loaded);
}

}  // namespace taven
