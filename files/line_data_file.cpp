/*
 * Turns a line data set into text and back, and connects both to files on the disk. The writer and
 * read_line_data_items() must list the same items in the same order, as the file holds no names to
 * tell them apart. A file is read through a LineDataInput that feeds an ItemReader; text in memory
 * goes to an ItemReader directly. Either way the items land in a copy that replaces the caller's
 * data only after the last one is read.
 */
#include "files/line_data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/run_time_error.h"
#include "files/atomic_file.h"
#include "files/file_errors.h"
#include "files/steps.h"
#include "linedata/table_bounds.h"
#include "text/basic_print.h"

namespace taven {

namespace {

// A phase kind is written as held, except an empty one: written bare it
// would leave the line ending in zone blanks and the reader would take the
// next line as the kind, shifting every later value. Quoted, it reads back
// empty in every build.
std::string phase_kind_item(const std::string& kind) {
  // The number before the kind ends with finish_item(), which skips the zone blanks and then takes
  // a line end too, so the row would be over before an empty kind is read; the quotes stop it
  // there.
  return kind.empty() ? "\"\"" : kind;
}

Single count_within(Single count, int capacity, int step) {
  // Only the upper bound is tested: with a capacity of 12, counts of 12.5 and 13 raise the error,
  // while 0 and negative counts pass.
  if (count > static_cast<Single>(capacity)) raise_error(step, error_code::subscript_out_of_range);
  return count;
}

}  // namespace

std::string line_data_file_text(const LineData& line) {
  StringChannel out;
  // The name must hold no comma: written bare, it is read back only up to the first one.
  Print(out).text(line.line_name).end_line();
  Print(out)
      .number(line.unit_system)
      .zone()
      .number(line.phase_count)
      .zone()
      .number(line.shield_wire_count)
      .end_line();
  const int phases = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
  // The kind stands last in its row because bare text is read up to a comma or line end, so a
  // number behind it would be taken as part of it.
  for (int i = 1; i <= phases; ++i) {
    Print(out)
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
        .text(phase_kind_item(line.phase_kind[i]))
        .end_line();
  }
  const int wires = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  for (int j = 1; j <= wires; ++j) {
    Print(out).number(line.sw_x[j]).zone().number(line.sw_height[j]).end_line();
  }
  Print(out).number(line.exposed_count).end_line();
  const int exposed = rows_capped_at_capacity(line.exposed_count, MAX_EXPOSED);
  for (int k = 1; k <= exposed; ++k) {
    Print(out).number(line.exposed_phase[k]).zone().number(line.nearest_shield[k]).end_line();
  }
  Print(out)
      .number(line.subconductor_count)
      .zone()
      .number(line.subconductor_spacing)
      .zone()
      .number(line.conductor_diameter)
      .zone()
      .number(line.conductor_sag)
      .end_line();
  Print(out)
      .number(line.shield_wire_diameter)
      .zone()
      .number(line.shield_wire_sag)
      .zone()
      .number(line.span_length)
      .zone()
      .number(line.thunder_days)
      .end_line();
  Print(out)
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
    Print(out).number(line.footing_percentile[k]).end_line();
  }
  return out.text();
}

void read_line_data_items(ItemReader& in, LineData& line) {
  line.line_name = in.read_text(files_step::read_line_name);
  line.unit_system = in.read_number(files_step::read_units_and_counts);
  // Each count is checked as soon as it is read, before it sizes a loop. A file that ends here
  // raises its error at step 3102, one with 13 phases at step 3111.
  line.phase_count = count_within(in.read_number(files_step::read_units_and_counts), MAX_PHASES,
                                  files_step::phase_count_too_large);
  line.shield_wire_count = count_within(in.read_number(files_step::read_units_and_counts),
                                        MAX_SHIELD_WIRES, files_step::shield_wire_count_too_large);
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
    line.sw_x[j] = in.read_number(files_step::read_shield_wire_row);
    line.sw_height[j] = in.read_number(files_step::read_shield_wire_row);
  }
  line.exposed_count = count_within(in.read_number(files_step::read_exposed_count), MAX_EXPOSED,
                                    files_step::exposed_count_too_large);
  const int exposed = rows_capped_at_capacity(line.exposed_count, MAX_EXPOSED);
  for (int k = 1; k <= exposed; ++k) {
    line.exposed_phase[k] = in.read_number(files_step::read_exposed_row);
    line.nearest_shield[k] = in.read_number(files_step::read_exposed_row);
  }
  // These are the 14 single numbers that the writer spreads over three lines of 4, 4 and 6. One
  // loop can read them since a line end separates items just as blanks do; the order here must
  // match the writer's.
  for (Single* field :
       {&line.subconductor_count, &line.subconductor_spacing, &line.conductor_diameter,
        &line.conductor_sag, &line.shield_wire_diameter, &line.shield_wire_sag, &line.span_length,
        &line.thunder_days, &line.tower_type, &line.tower_height, &line.tower_base_diameter,
        &line.tower_mid_width, &line.mid_to_top, &line.tower_top_diameter}) {
    *field = in.read_number(files_step::read_bundle_span_tower);
  }
  for (int k = 1; k <= FOOTING_VALUES; ++k) {
    line.footing_percentile[k] = in.read_number(files_step::read_footing_value);
  }
}

void write_line_data_file(const std::filesystem::path& path, const LineData& line) {
  // The whole text is built in memory before replace_file() starts. The steps are given in the
  // order create, write, close, replace.
  replace_file(path, line_data_file_text(line),
               {files_step::create_line_data_file, files_step::write_line_data_file,
                files_step::close_line_data_file, files_step::replace_line_data_file});
}

LineDataInput::LineDataInput(const std::filesystem::path& path)
    : LineDataInput(AT_FDCWD, path.c_str()) {}

LineDataInput::LineDataInput(int folder, const char* name) {
  // Opened without waiting, so that a pipe of the name cannot hang the dialog.
  errno = 0;
  // Opening a folder for reading succeeds as well, so the type is checked below.
  fd_ = ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd_ < 0) raise_error(files_step::open_line_data_file, file_error_code(errno));
  // Only an ordinary file holds line data; a folder or a device of the name
  // is a file that is not there.
  struct stat info {};
  // The check uses the open descriptor, so it concerns the very file that will be read, even if
  // the name changes meanwhile. The descriptor is closed by hand because the destructor does not
  // run for a constructor that throws.
  if (::fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd_);
    fd_ = -1;
    raise_error(files_step::open_line_data_file, error_code::file_not_found);
  }
}

LineDataInput::~LineDataInput() {
  if (fd_ >= 0) ::close(fd_);
}

size_t LineDataInput::read(char* buffer, size_t size) {
  while (true) {
    errno = 0;
    const ssize_t n = ::read(fd_, buffer, size);
    if (n >= 0) return static_cast<size_t>(n);
    // A signal that interrupts the read before any byte arrives is no failure: the read is tried
    // again.
    if (errno != EINTR) raise_error(files_step::read_line_data_bytes, file_error_code(errno));
  }
}

void read_line_data_input(LineDataInput& input, LineData& line) {
  // Slots beyond the file's counts keep what the data set held.
  LineData loaded = line;
  ItemReader reader(input);
  read_line_data_items(reader, loaded);
  line = std::move(loaded);
}

void read_line_data_file(const std::filesystem::path& path, LineData& line) {
  // The file is closed when `input` goes out of scope, also when reading raises an error.
  LineDataInput input(path);
  read_line_data_input(input, line);
}

void read_line_data_file(int folder, const char* name, LineData& line) {
  LineDataInput input(folder, name);
  read_line_data_input(input, line);
}

void read_line_data_text(std::string text, LineData& line) {
  LineData loaded = line;
  // No source is involved, so the limit of MAX_STREAMED_BYTES does not apply to text in memory.
  ItemReader reader(std::move(text));
  read_line_data_items(reader, loaded);
  line = std::move(loaded);
}

}  // namespace taven
