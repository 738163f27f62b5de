// Step numbers of the line data files, the file dialogs, the data summary and
// the results file: each failing statement has its own, shown after "ERROR IN
// LINE" when the error ends the program. docs/errors.md lists them.
#pragma once

namespace taven::files_step {

// Load dialog.
inline constexpr int LIST_DRIVE = 3010;        // reading the data drive's entries
inline constexpr int DRIVE_FREE_SPACE = 3011;  // the free space of the data drive
inline constexpr int LOAD_FILE_NAME = 3020;    // the typed name, as a path on the drive
inline constexpr int OPEN_LINE_DATA_FILE = 3021;
inline constexpr int READ_LINE_DATA_BYTES = 3022;

// Reading the items of a line data file.
inline constexpr int READ_LINE_NAME = 3101;
inline constexpr int READ_UNITS_AND_COUNTS = 3102;
inline constexpr int READ_PHASE_ROW = 3103;
inline constexpr int READ_SHIELD_WIRE_ROW = 3104;
inline constexpr int READ_EXPOSED_COUNT = 3105;
inline constexpr int READ_EXPOSED_ROW = 3106;
inline constexpr int READ_BUNDLE_SPAN_TOWER = 3107;
inline constexpr int READ_FOOTING_VALUE = 3108;
inline constexpr int PHASE_COUNT_TOO_LARGE = 3111;
inline constexpr int SHIELD_WIRE_COUNT_TOO_LARGE = 3112;
inline constexpr int EXPOSED_COUNT_TOO_LARGE = 3113;

// Writing a line data file: a temporary file beside the target, renamed over it.
inline constexpr int SAVE_FILE_NAME = 3200;
inline constexpr int CREATE_LINE_DATA_FILE = 3201;
inline constexpr int WRITE_LINE_DATA_FILE = 3202;
inline constexpr int CLOSE_LINE_DATA_FILE = 3203;
inline constexpr int REPLACE_LINE_DATA_FILE = 3204;

// The printer (summary on "LPT1:").
inline constexpr int OPEN_PRINTER = 3301;
inline constexpr int WRITE_PRINTER = 3302;
inline constexpr int CLOSE_PRINTER = 3303;

// The results file of a calculation run.
inline constexpr int RESULTS_FILE_NAME = 3401;
inline constexpr int CREATE_RESULTS_FILE = 3402;
inline constexpr int WRITE_RESULTS_FILE = 3403;
// taven-study: putting a complete results file or plot in place under its name.
inline constexpr int REPLACE_RESULTS_FILE = 3404;
// taven-study: the plot of a sweep.
inline constexpr int CREATE_PLOT_FILE = 3411;
inline constexpr int WRITE_PLOT_FILE = 3412;
inline constexpr int CLOSE_PLOT_FILE = 3413;
inline constexpr int REPLACE_PLOT_FILE = 3414;

}  // namespace taven::files_step
