#include "files/line_data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "files/atomic_file.h"
#include "files/steps.h"
#include "linedata/table_bounds.h"
#include "shell/basic_print.h"
#include "shell/output_channel.h"
#include "shell/run_time_error.h"

namespace taven {

namespace {

// A phase kind is written as held, except an empty one: written bare it
// would leave the line ending in zone blanks and the reader would take the
// next line as the kind, shifting every later value. Quoted, it reads back
// empty in every build.
std::string phase_kind_item(const std::string& kind) {
  return kind.empty() ? "\"\"" : kind;
}

Single count_within(Single count, int capacity, int step) {
  if (count > static_cast<Single>(capacity)) raise_error(step, error_code::subscript_out_of_range);
  return count;
}

}  // namespace

std::string line_data_file_text(const LineData& line) {
  StringChannel out;
  Print(out).text(line.line_name).end_line();
  Print(out)
      .number(line.unit_system)
      .zone()
      .number(line.phase_count)
      .zone()
      .number(line.shield_wire_count)
      .end_line();
  const int phases = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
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
  using namespace files_step;
  line.line_name = in.read_text(READ_LINE_NAME);
  line.unit_system = in.read_number(READ_UNITS_AND_COUNTS);
  line.phase_count =
      count_within(in.read_number(READ_UNITS_AND_COUNTS), MAX_PHASES, PHASE_COUNT_TOO_LARGE);
  line.shield_wire_count = count_within(in.read_number(READ_UNITS_AND_COUNTS), MAX_SHIELD_WIRES,
                                        SHIELD_WIRE_COUNT_TOO_LARGE);
  const int phases = rows_capped_at_capacity(line.phase_count, MAX_PHASES);
  for (int i = 1; i <= phases; ++i) {
    line.phase_x[i] = in.read_number(READ_PHASE_ROW);
    line.phase_height[i] = in.read_number(READ_PHASE_ROW);
    line.insulation_length[i] = in.read_number(READ_PHASE_ROW);
    line.phase_voltage[i] = in.read_number(READ_PHASE_ROW);
    line.phase_angle[i] = in.read_number(READ_PHASE_ROW);
    line.phase_kind[i] = in.read_text(READ_PHASE_ROW);
  }
  const int wires = rows_capped_at_capacity(line.shield_wire_count, MAX_SHIELD_WIRES);
  for (int j = 1; j <= wires; ++j) {
    line.sw_x[j] = in.read_number(READ_SHIELD_WIRE_ROW);
    line.sw_height[j] = in.read_number(READ_SHIELD_WIRE_ROW);
  }
  line.exposed_count =
      count_within(in.read_number(READ_EXPOSED_COUNT), MAX_EXPOSED, EXPOSED_COUNT_TOO_LARGE);
  const int exposed = rows_capped_at_capacity(line.exposed_count, MAX_EXPOSED);
  for (int k = 1; k <= exposed; ++k) {
    line.exposed_phase[k] = in.read_number(READ_EXPOSED_ROW);
    line.nearest_shield[k] = in.read_number(READ_EXPOSED_ROW);
  }
  for (Single* field :
       {&line.subconductor_count, &line.subconductor_spacing, &line.conductor_diameter,
        &line.conductor_sag, &line.shield_wire_diameter, &line.shield_wire_sag, &line.span_length,
        &line.thunder_days, &line.tower_type, &line.tower_height, &line.tower_base_diameter,
        &line.tower_mid_width, &line.mid_to_top, &line.tower_top_diameter}) {
    *field = in.read_number(READ_BUNDLE_SPAN_TOWER);
  }
  for (int k = 1; k <= FOOTING_VALUES; ++k) {
    line.footing_percentile[k] = in.read_number(READ_FOOTING_VALUE);
  }
}

void write_line_data_file(const std::filesystem::path& path, const LineData& line) {
  using namespace files_step;
  replace_file(
      path, line_data_file_text(line),
      {CREATE_LINE_DATA_FILE, WRITE_LINE_DATA_FILE, CLOSE_LINE_DATA_FILE, REPLACE_LINE_DATA_FILE});
}

LineDataInput::LineDataInput(const std::filesystem::path& path) {
  using files_step::OPEN_LINE_DATA_FILE;
  // Opened without waiting, so that a pipe of the name cannot hang the dialog.
  errno = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) raise_error(OPEN_LINE_DATA_FILE, file_error_code(errno));
  // Only an ordinary file holds line data; a folder or a device of the name
  // is a file that is not there.
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    raise_error(OPEN_LINE_DATA_FILE, error_code::file_not_found);
  }
  file_ = ::fdopen(fd, "rb");
  if (file_ == nullptr) {
    const int open_errno = errno;
    ::close(fd);
    raise_error(OPEN_LINE_DATA_FILE, file_error_code(open_errno));
  }
}

LineDataInput::~LineDataInput() {
  if (file_ != nullptr) std::fclose(file_);
}

std::string LineDataInput::read_all() {
  std::string data;
  char buffer[4096];
  while (true) {
    const size_t n = std::fread(buffer, 1, sizeof buffer, file_);
    data.append(buffer, n);
    if (n < sizeof buffer) break;
  }
  const bool failed = std::ferror(file_) != 0;
  const int read_errno = errno;
  std::fclose(file_);
  file_ = nullptr;
  if (failed) raise_error(files_step::READ_LINE_DATA_BYTES, file_error_code(read_errno));
  return data;
}

void read_line_data_file(const std::filesystem::path& path, LineData& line) {
  LineDataInput input(path);
  ItemReader reader(input.read_all());
  read_line_data_items(reader, line);
}

}  // namespace taven
