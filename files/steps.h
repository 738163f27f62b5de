// Step numbers of the line data files, the file dialogs, the data summary and
// the results file: each failing statement has its own, shown after "ERROR IN
// LINE" when the error ends the program. docs/errors.md lists them.
#pragma once

#include <span>

#include "core/error_words.h"

namespace taven::files_step {

// Load dialog.
inline constexpr int list_drive = 3010;        // reading the data drive's entries
inline constexpr int drive_free_space = 3011;  // the free space of the data drive
inline constexpr int load_file_name = 3020;    // the typed name, as a path on the drive
inline constexpr int open_line_data_file = 3021;
inline constexpr int read_line_data_bytes = 3022;

// Reading the items of a line data file.
inline constexpr int read_line_name = 3101;
inline constexpr int read_units_and_counts = 3102;
inline constexpr int read_phase_row = 3103;
inline constexpr int read_shield_wire_row = 3104;
inline constexpr int read_exposed_count = 3105;
inline constexpr int read_exposed_row = 3106;
inline constexpr int read_bundle_span_tower = 3107;
inline constexpr int read_footing_value = 3108;
// taven-study and the Python module: record 2 is not a unit system and counts.
inline constexpr int not_line_data_file = 3109;
inline constexpr int phase_count_too_large = 3111;
inline constexpr int shield_wire_count_too_large = 3112;
inline constexpr int exposed_count_too_large = 3113;

// Writing a line data file: a temporary file beside the target, renamed over it.
inline constexpr int save_file_name = 3200;
inline constexpr int check_line_data_texts = 3205;  // a text no file can hold
inline constexpr int create_line_data_file = 3201;
inline constexpr int write_line_data_file = 3202;
inline constexpr int close_line_data_file = 3203;
inline constexpr int replace_line_data_file = 3204;

// The printer (summary on "LPT1:").
inline constexpr int open_printer = 3301;
inline constexpr int write_printer = 3302;
inline constexpr int close_printer = 3303;

// The results file of a calculation run.
inline constexpr int results_file_name = 3401;
inline constexpr int create_results_file = 3402;
inline constexpr int write_results_file = 3403;
// taven-study: putting a complete results file or plot in place under its name.
inline constexpr int replace_results_file = 3404;
// taven-study: the plot of a sweep.
inline constexpr int create_plot_file = 3411;
inline constexpr int write_plot_file = 3412;
inline constexpr int close_plot_file = 3413;
inline constexpr int replace_plot_file = 3414;
// taven-study: the rows written to a file (--output).
inline constexpr int create_rows_file = 3421;
inline constexpr int write_rows_file = 3422;
inline constexpr int close_rows_file = 3423;
inline constexpr int replace_rows_file = 3424;

// The words of these steps (docs/errors.md shows the same).
std::span<const StepWords> step_words();

}  // namespace taven::files_step
