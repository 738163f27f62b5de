/*
 * Holds the explanations of the step numbers in one constant table and hands it out through
 * step_words. A row joins a step constant from steps.h to three texts: what was being done, the
 * error codes it can give with their causes, and what the user can do. The rows stand in rising
 * step number, from 3010 to 3424, so 3205 comes after 3204 here although steps.h declares it
 * before 3201. The texts are fixed words, not built from the code that raises the errors, so a
 * change of a code, a limit or a step there has to be carried over here by hand.
 */
#include "files/steps.h"

namespace taven::files_step {

namespace {

// Each step that can fail: what failed, the codes it can give (with why)
// and what to do. docs/errors.md shows the same words; a test holds the two
// equal.
constexpr StepWords WORDS[] = {
    {list_drive, "Listing the data drive (\"!\" in the load dialog)",
     "53 the drive's folder has no entries, 71 it cannot be read",
     "put a line data file in the drive's folder (`A`, ... or the start folder), or press Esc at "
     "the name question"},
    {drive_free_space, "Finding the free space of the data drive", "71",
     "check the drive's folder"},
    {load_file_name, "The name typed in the load dialog",
     "64 a drive letter in the name, an empty name part (`LINES\\`)",
     "type the name alone: the data drive is added"},
    {open_line_data_file, "Opening the line data file to load",
     "53 no such file (or a folder, a device), 76 a folder of the name is missing, 70 not readable",
     "check the name with \"!\""},
    {read_line_data_bytes, "Reading the opened file (it is read as it is taken in, item by item)",
     "57", "check the disk; copy the file again"},
    {read_line_name, "Reading the line name",
     "62 the file is empty, or holds only blanks in its first megabyte",
     "the file is not a line data file"},
    {read_units_and_counts, "Reading the unit system and the phase and shield-wire counts",
     "62 cut short, 6 a number too large",
     "the file is damaged: restore it from a copy or enter the line again. A line data file is "
     "read only as far as its first megabyte (1,048,576 bytes): data that go beyond it end there, "
     "with code 62 at the step reached (a number that runs across that end too)"},
    {read_phase_row, "Reading a phase line", "62", "as 3102"},
    {read_shield_wire_row, "Reading a shield-wire line", "62", "as 3102"},
    {read_exposed_count, "Reading the number of exposed conductors", "62, 6", "as 3102"},
    {read_exposed_row, "Reading an exposed-conductor line", "62", "as 3102"},
    {read_bundle_span_tower, "Reading the bundle, span, sag and tower values", "62, 6", "as 3102"},
    {read_footing_value, "Reading a footing-resistance value", "62, 6", "as 3102"},
    {not_line_data_file,
     "taven-study and the Python module: record 2 (the unit system, the phase and shield-wire "
     "counts) of the file read",
     "13 not a unit system of 1 or 2 and whole counts within their tables (0 to 12 phases, 0 to 2 "
     "shield wires), NUL bytes there, or a Ctrl-Z byte before them",
     "the file is not a line data file: name one (the message shows what the file holds there)"},
    {phase_count_too_large, "The file's phase count is above 12", "9",
     "the file is damaged or not a line data file (a line name holding a comma or beginning with a "
     "double quote shifts every later value)"},
    {shield_wire_count_too_large, "The file's shield-wire count is above 2", "9", "as 3111"},
    {exposed_count_too_large, "The file's exposed-conductor count is above 4", "9", "as 3111"},
    {save_file_name, "The name typed for saving the line data",
     "64 a drive letter in the name, an empty name part",
     "type the name alone; nothing was written"},
    {create_line_data_file, "Creating the new line data file",
     "76 a folder of the name is missing, 70 the folder or the existing file may not be written, "
     "or the name is a folder, FIFO, device or socket, 61 disk full",
     "the previous file is unchanged; check the folder, or type another name"},
    {write_line_data_file, "Writing the line data file", "61 disk full, 57",
     "the previous file is unchanged; free some space"},
    {close_line_data_file, "Syncing the line data file to the disk", "61, 57", "as 3202"},
    {replace_line_data_file, "Putting the new file in place of the old, then syncing the folder",
     "57",
     "the previous file is unchanged (when only the folder's sync failed, the new file may be in "
     "place); choose another name"},
    {check_line_data_texts,
     "Checking that a line data file can hold the line's texts, before anything is written",
     "5 a line name or phase kind with both a comma and a double quote, a double quote and a line "
     "end or leading blanks, a leading double quote, or a Ctrl-Z byte: no form of the file reads "
     "it back",
     "change the name or the kind (entry screens 1 and 2); nothing was written"},
    {open_printer, "Opening the printer (the file `LPT1.PRN` in the start folder)",
     "70 it is a folder or may not be written, 61, 25 it is a FIFO that no program reads (the "
     "printer is opened without waiting, so a printer that never answers cannot hang the "
     "program)",
     "make `LPT1.PRN` writable, start the program that reads it, or choose the screen"},
    {write_printer, "Printing a line of the summary",
     "61 disk full, 57 (also when the program reading the printer FIFO has gone)", "as 3301"},
    {close_printer, "Closing the printer after the summary", "61, 57",
     "the summary may be incomplete in `LPT1.PRN`"},
    {results_file_name, "The name typed for the results file",
     "64 a drive letter in the name, an empty name part",
     "type the name alone; the line data were saved if you asked for it"},
    {create_results_file, "Creating the results file",
     "76 a folder of the name is missing, 70 it is a folder, FIFO or device, or may not be written",
     "check the name and the folder"},
    {write_results_file,
     "Writing the results file during the run (taven-study: writing the complete file at the "
     "end of the line's run)",
     "61 disk full, 57", "free some space and run again"},
    {replace_results_file, "taven-study: putting a complete results file in place under its name",
     "61, 57", "free some space and run again; no partial file is left"},
    {create_plot_file, "taven-study: creating the plot file", "76, 70, 61",
     "check the folder of `--plot`"},
    {write_plot_file, "taven-study: writing the plot", "61 disk full, 57",
     "free some space; no partial plot is left"},
    {close_plot_file,
     "taven-study: finishing the plot file (taven-study's results files and plots are renamed into "
     "place but not synced to the disk one by one: a rerun makes them again)",
     "61, 57", "as 3412"},
    {replace_plot_file, "taven-study: putting the plot in place under its name", "57", "as 3412"},
    {create_rows_file, "taven-study: creating the file of `--output`", "76, 70, 61",
     "check the folder of `--output`"},
    {write_rows_file, "taven-study: writing the rows into the file of `--output`",
     "61 disk full, 57", "free some space; the file is left as it was"},
    {close_rows_file, "taven-study: finishing the file of `--output`", "61, 57", "as 3422"},
    {replace_rows_file, "taven-study: putting the file of `--output` in place under its name", "57",
     "as 3422"},
};

}  // namespace

// The table is out of reach outside this file, so callers get at the rows only through this
// read-only view. The compiler does not notice a constant in steps.h that has no row, nor two rows
// for one step, so add the row together with the constant. The codes column must follow the code
// that raises the error: count_within raises error 9 at phase_count_too_large, hence the "9" in
// the row of 3111. Limits are written out in the same way: a phase table of another size than 12
// means new words in the rows of 3109 and 3111.
std::span<const StepWords> step_words() {
  // The span takes its length from the array, so a new row needs no count changed, and it stays
  // valid for the whole run because the table is static. Rows go out as written: a remedy such as
  // "as 3102" is not replaced by the text it points to. Step 3203, for example, says "as 3202",
  // which means the remedy of write_line_data_file, to free some space. Such a pointer leads to a
  // row with a full text of its own, never to another pointer; keep it so, and when a step is
  // renumbered change the numbers inside these texts too, since they are not tied to the
  // constants.
  return WORDS;
}

}  // namespace taven::files_step
