#include "core/error_words.h"

#include <cstdlib>

#include "core/run_time_error.h"

namespace taven {

namespace {

// docs/errors.md shows these words in its tables; a test holds the two equal.
// The codes: what each means, what to do, and the reason a failed save shows.
constexpr ErrorCodeWords CODE_WORDS[] = {
    {5,
     "Illegal function call: the logarithm or root of a non-positive value, an argument that a "
     "formula cannot use",
     "check the line data named by the step", nullptr},
    {6, "Overflow: a result too large for a single-precision value",
     "check the line data named by the step", nullptr},
    {9, "Subscript out of range: a phase or shield-wire number outside its table",
     "check the exposed-conductor list and the counts", nullptr},
    {11, "Division by zero", "check the line data named by the step", nullptr},
    {13, "Type mismatch: a file that is not a line data file where one is read",
     "name a line data file", nullptr},
    {25, "Device fault", "check the printer or disk", nullptr},
    {27, "Out of paper", "check the printer", nullptr},
    {52, "Bad file name or number", "type a plain file name", "BAD FILE NAME"},
    {53, "File not found", "check the name and the drive", "FILE NOT FOUND"},
    {57, "Device I/O error", "check the disk or printer file", "DEVICE I/O ERROR"},
    {61, "Disk full", "free some space", "DISK FULL"},
    {62, "Input past end of file: a line data file that is cut short",
     "restore the file from a copy or enter the line again", nullptr},
    {64, "Bad file name", "type a plain file name without a drive letter", "BAD FILE NAME"},
    {70, "Permission denied", "check the folder's and the file's permissions", "PERMISSION DENIED"},
    {71, "Disk not ready", "check that the drive folder exists", "DISK NOT READY"},
    {76, "Path not found", "check the folder names in the typed name", "PATH NOT FOUND"},
};

// Every step that can fail: what failed, the codes it can give (with why),
// and what to do.
constexpr StepWords STEP_WORDS[] = {
    {2001, "Thunder days from a negative thunder-hour level (entry screen 1, thunder-day level 0)",
     "5", "enter a thunder-hour level of 0 or more, or a thunder-day level other than 0"},
    {2002,
     "Conductor sag estimate for a sag of 0: the span is too long for the estimate to be held", "6",
     "check the span length, or enter the sag"},
    {2003,
     "Shield wire sag estimate for a sag of 0: the span is too long for the estimate to be held",
     "6", "check the span length, or enter the sag"},
    {2004, "Thunder days from a negative ground flash density (a section of a route)", "5",
     "give the section a flash density above 0"},
    {3010, "Listing the data drive (\"!\" in the load dialog)",
     "53 the drive's folder has no entries, 71 it cannot be read",
     "put a line data file in the drive's folder (`A`, ... or the start folder), or press Esc at "
     "the name question"},
    {3011, "Finding the free space of the data drive", "71", "check the drive's folder"},
    {3020, "The name typed in the load dialog",
     "64 a drive letter in the name, an empty name part (`LINES\\`)",
     "type the name alone: the data drive is added"},
    {3021, "Opening the line data file to load",
     "53 no such file (or a folder, a device), 76 a folder of the name is missing, 70 not readable",
     "check the name with \"!\""},
    {3022, "Reading the opened file (it is read as it is taken in, item by item)", "57",
     "check the disk; copy the file again"},
    {3101, "Reading the line name",
     "62 the file is empty, or holds only blanks in its first megabyte",
     "the file is not a line data file"},
    {3102, "Reading the unit system and the phase and shield-wire counts",
     "62 cut short, 6 a number too large",
     "the file is damaged: restore it from a copy or enter the line again. A line data file is "
     "read only as far as its first megabyte (1,048,576 bytes): data that go beyond it end there, "
     "with code 62 at the step reached (a number that runs across that end too)"},
    {3103, "Reading a phase line", "62", "as 3102"},
    {3104, "Reading a shield-wire line", "62", "as 3102"},
    {3105, "Reading the number of exposed conductors", "62, 6", "as 3102"},
    {3106, "Reading an exposed-conductor line", "62", "as 3102"},
    {3107, "Reading the bundle, span, sag and tower values", "62, 6", "as 3102"},
    {3108, "Reading a footing-resistance value", "62, 6", "as 3102"},
    {3109,
     "taven-study and the Python module: record 2 (the unit system, the phase and shield-wire "
     "counts) of the file read",
     "13 not a unit system of 1 or 2 and whole counts within their tables (0 to 12 phases, 0 to 2 "
     "shield wires), NUL bytes there, or a Ctrl-Z byte before them",
     "the file is not a line data file: name one (the message shows what the file holds there)"},
    {3111, "The file's phase count is above 12", "9",
     "the file is damaged or not a line data file (a line name holding a comma or beginning with a "
     "double quote shifts every later value)"},
    {3112, "The file's shield-wire count is above 2", "9", "as 3111"},
    {3113, "The file's exposed-conductor count is above 4", "9", "as 3111"},
    {3200, "The name typed for saving the line data",
     "64 a drive letter in the name, an empty name part",
     "type the name alone; nothing was written"},
    {3201, "Creating the new line data file",
     "76 a folder of the name is missing, 70 the folder or the existing file may not be written, "
     "or the name is a folder, FIFO, device or socket, 61 disk full",
     "the previous file is unchanged; check the folder, or type another name"},
    {3202, "Writing the line data file", "61 disk full, 57",
     "the previous file is unchanged; free some space"},
    {3203, "Syncing the line data file to the disk", "61, 57", "as 3202"},
    {3204, "Putting the new file in place of the old, then syncing the folder", "57",
     "the previous file is unchanged (when only the folder's sync failed, the new file may be in "
     "place); choose another name"},
    {3205, "Checking that a line data file can hold the line's texts, before anything is written",
     "5 a line name or phase kind with both a comma and a double quote, a double quote and a line "
     "end or leading blanks, a leading double quote, or a Ctrl-Z byte: no form of the file reads "
     "it back",
     "change the name or the kind (entry screens 1 and 2); nothing was written"},
    {3301, "Opening the printer (the file `LPT1.PRN` in the start folder)",
     "70 it is a folder or may not be written, 61, 25 it is a FIFO that no program reads (the "
     "printer is opened without waiting, so a printer that never answers cannot hang the "
     "program)",
     "make `LPT1.PRN` writable, start the program that reads it, or choose the screen"},
    {3302, "Printing a line of the summary",
     "61 disk full, 57 (also when the program reading the printer FIFO has gone)", "as 3301"},
    {3303, "Closing the printer after the summary", "61, 57",
     "the summary may be incomplete in `LPT1.PRN`"},
    {3401, "The name typed for the results file",
     "64 a drive letter in the name, an empty name part",
     "type the name alone; the line data were saved if you asked for it"},
    {3402, "Creating the results file",
     "76 a folder of the name is missing, 70 it is a folder, FIFO or device, or may not be written",
     "check the name and the folder"},
    {3403,
     "Writing the results file during the run (taven-study: writing the complete file at the "
     "end of the line's run)",
     "61 disk full, 57", "free some space and run again"},
    {3404, "taven-study: putting a complete results file in place under its name", "61, 57",
     "free some space and run again; no partial file is left"},
    {3411, "taven-study: creating the plot file", "76, 70, 61", "check the folder of `--plot`"},
    {3412, "taven-study: writing the plot", "61 disk full, 57",
     "free some space; no partial plot is left"},
    {3413,
     "taven-study: finishing the plot file (taven-study's results files and plots are renamed into "
     "place but not synced to the disk one by one: a rerun makes them again)",
     "61, 57", "as 3412"},
    {3414, "taven-study: putting the plot in place under its name", "57", "as 3412"},
    {3421, "taven-study: creating the file of `--output`", "76, 70, 61",
     "check the folder of `--output`"},
    {3422, "taven-study: writing the rows into the file of `--output`", "61 disk full, 57",
     "free some space; the file is left as it was"},
    {3423, "taven-study: finishing the file of `--output`", "61, 57", "as 3422"},
    {3424, "taven-study: putting the file of `--output` in place under its name", "57", "as 3422"},
    {4101, "Adding up the shield-wire heights", "9 more than 2 shield wires",
     "the data set is damaged: enter the shield wires again"},
    {4102, "Mean shield-wire height at the tower", "6", "check the shield-wire heights"},
    {4103, "Mean shield-wire height less 2/3 of the sag", "6", "check the shield-wire sag"},
    {4104, "Ground flash density from the keraunic level", "5 a negative keraunic level",
     "enter the thunder days (or hours) again"},
    {4105, "Distance between the two shield wires", "6", "check their positions"},
    {4106, "Attraction width of the shield wires",
     "5 a negative mean shield-wire height (build 1.6: less 2/3 of the sag)",
     "check the shield-wire heights and sag"},
    {4107, "Strokes to the line", "6", "check the keraunic level"},
    {4110, "Phase number of an exposed conductor",
     "9 not a phase of the table (0 to 12), or a fifth exposed conductor",
     "check the exposed-conductor list"},
    {4111, "Nearest shield wire of an exposed conductor", "9 not 0, 1 or 2", "as 4110"},
    {4112, "Insulation strength of the exposed conductor at 6 µs", "6",
     "check its insulation striking distance"},
    {4113, "Exposed conductor's height less 2/3 of the sag", "6",
     "check its height and the conductor sag"},
    {4120, "BETA guess, 22 / average height of the first exposed conductor", "11 that height is 0",
     "check its height and the conductor sag, or type a BETA"},
    {4121, "Adding a conductor's share to the shielding failure rate", "6", "check the line data"},
    {4201, "Corona radius of an exposed conductor",
     "5 its average height is 0 or less, or no corona sheath fits (the insulation strength is too "
     "high for the height); 11 its insulation is 0",
     "check its height, the sag and its insulation"},
    {4202, "Corona radius that does not settle within 1000 blocks of six steps", "5", "as 4201"},
    {4203, "Bundle radius", "5 a negative conductor diameter or spacing", "check the bundle data"},
    {4204, "Corona radius plus bundle radius", "6", "as 4203"},
    {4205, "Surge impedance of the exposed conductor",
     "11 a conductor diameter of 0; 5 logarithms of opposite sign", "as 4203"},
    {4206, "Critical current of the exposed conductor", "11, 6", "as 4201"},
    {4207, "Striking distance at the critical current", "5 a negative critical current", "as 4201"},
    {4208, "Reach of the conductor's striking arc (A)", "6", "check BETA"},
    {4209, "Reach of the shield wire's striking arc (B)", "6", "check BETA"},
    {4210, "Difference of the two reaches (X)", "6", "check BETA"},
    {4211, "Required shield angle", "11 conductor and shield wire at the same average height",
     "check the heights and both sags"},
    {4212, "Tangent of the actual shield angle", "11 as 4211", "as 4211"},
    {4213, "Actual shield angle", "(cannot fail)", ""},
    {4214, "Distance from the conductor to its shield wire (a)", "6", "check their positions"},
    {4215, "That distance over twice the striking distance (u)", "11, 6", "as 4214"},
    {4216, "Exposure angle",
     "5 the conductor is two striking distances or more from its shield wire; 11 exactly two",
     "check the positions, or the nearest shield wire named for the conductor"},
    {4217, "Ground-line ratio (v)", "6", "check BETA"},
    {4218, "Exposure width at the critical current", "5, 11 (not reached when 4208 passed)",
     "check BETA"},
    {4219, "Mean height of conductor and shield wire", "6", "check the heights"},
    {4220, "Striking distance at which the exposure closes",
     "11 BETA equals the sine of the shield angle", "type another BETA"},
    {4221, "Largest current that reaches the conductor", "6", "as 4220"},
    {4222, "Probability of the critical current", "5 a negative current", "as 4201"},
    {4223, "Probability of the largest current", "5", "as 4220"},
    {4224, "The conductor's share of the shielding failure rate", "6", "check the keraunic level"},
    {4225, "Required shield angle in degrees", "(cannot fail)", ""},
    {4226, "Actual shield angle in degrees", "(cannot fail)", ""},
    {4301, "Highest phase on each side (line without shield wires)", "9 more than 12 phases",
     "the data set is damaged: enter the phases again"},
    {4302, "Mean height of the two highest phases", "6",
     "check the phase heights (build 1.6: and the conductor sag)"},
    {4303, "Distance between the two highest phases", "6", "check their positions"},
    {4304, "Ground flash density", "5 a negative keraunic level", "as 4104"},
    {4305, "Attraction width of the two phases",
     "5 a negative mean height (build 1.6: less 2/3 of the sag)",
     "check the phase heights and the sag"},
    {4306, "Strokes to the line", "6", "as 4107"},
    {4307, "Mean insulation strength of the two phases at 6 µs", "6", "check their insulation"},
    {4308, "Corona radius of the two phases",
     "5 a mean height of 0 or less (a line without phases), or no sheath fits; 11 no insulation",
     "check the phases"},
    {4309, "Corona radius that does not settle", "5", "as 4308"},
    {4310, "Bundle radius", "5", "as 4203"},
    {4311, "Corona radius plus bundle radius", "6", "as 4203"},
    {4312, "Surge impedance", "11 a conductor diameter of 0; 5", "as 4203"},
    {4313, "Critical current", "11, 6", "as 4308"},
    {4314, "Probability of the critical current", "5 a negative current", "as 4308"},
    {4315, "Tripout rate", "6", "check the keraunic level"},
    {5100, "The phases of the backflash calculation", "9 more than 12 phases",
     "the data set is damaged: enter the phases again"},
    {5101, "Span travel time", "6", "check the span length"},
    {5102, "Flashover voltage at 2 µs", "6", "check the insulation striking distances"},
    {5103, "Flashover voltage at 6 µs", "6", "as 5102"},
    {5104, "Corona voltage of the shield wires (1.8 times phase 1's 2 µs voltage)", "6", "as 5102"},
    {5105, "Corona radius of the shield wires",
     "5 a mean shield-wire height of 0 or less, or no sheath fits; 11 phase 1 has no insulation "
     "(or the line no phases)",
     "check the shield-wire heights and phase 1's insulation"},
    {5106, "Corona radius that does not settle", "5", "as 5105"},
    {5107, "Radius of a shield wire", "6", "check the shield-wire diameter"},
    {5108, "Surge impedance of one shield wire", "11 a shield-wire diameter of 0; 5", "as 5107"},
    {5109, "Distance between the shield wires, squared", "6", "check their positions"},
    {5110, "Distance to the other wire's image, squared", "6", "check the shield-wire heights"},
    {5111, "Mutual surge impedance of the shield wires",
     "11 both shield wires at the same position", "check their positions"},
    {5112, "Surge impedance of the shield-wire system", "6", "as 5108"},
    {5113, "Horizontal distance from a shield wire to a phase", "6", "check the positions"},
    {5114, "Distance from a phase to a shield wire's image, squared", "6", "check the heights"},
    {5115, "Distance from a phase to a shield wire, squared", "6", "as 5114"},
    {5116, "Surge impedance between a shield wire and a phase",
     "11 a phase exactly at a shield wire; 5", "check the positions and heights"},
    {5117, "Coupling factor of a phase", "11, 6", "as 5108"},
    {5118, "The shield wires of the backflash calculation", "9 more than 2 shield wires",
     "as 4101"},
    {5120, "Tower type", "5 not 1, 2, 3 or 4 (a damaged file)",
     "choose the tower type on the tower data screen"},
    {5121, "Conical tower: base radius", "6", "check the tower dimensions"},
    {5122, "Conical tower: surge impedance", "11 a base diameter of 0; 5", "as 5121"},
    {5123, "Conical tower: travel time", "6", "check the tower height"},
    {5124, "H-frame: surge impedance of the first path",
     "11 a downlead diameter of 0; 5 a negative height or diameter", "as 5121"},
    {5125, "H-frame: travel time of the first path", "6", "as 5123"},
    {5126, "H-frame: surge impedance of the second path", "11 height plus separation 0; 5",
     "as 5121"},
    {5127, "H-frame: travel time of the second path", "6", "as 5121"},
    {5128, "H-frame: surge impedance of the tower", "11 the two paths cancel", "as 5121"},
    {5129, "H-frame: travel time of the tower", "11 a tower impedance of 0", "as 5121"},
    {5130, "Cylindrical tower: surge impedance", "11 a width of 0; 5", "as 5121"},
    {5131, "Cylindrical tower: travel time", "6", "as 5123"},
    {5132, "Waist tower: mean radius over height", "11 a tower height of 0", "as 5121"},
    {5133, "Waist tower: half cone angle", "(cannot fail)", ""},
    {5134, "Waist tower: cone impedance", "11 all widths 0; 5 negative widths", "as 5121"},
    {5135, "Waist tower: surge impedance", "6", "as 5121"},
    {5136, "Waist tower: travel time", "6", "as 5123"},
    {5137, "Travel time from the tower top to a crossarm", "6", "check the phase heights"},
    {5201, "Impedance seen by the stroke at the tower top",
     "11 tower and shield-wire impedances cancel", "check the tower and shield wires"},
    {5202, "Tower wave impedance", "11 a footing resistance equal to minus the tower impedance",
     "check the footing resistances"},
    {5203, "Damping factor", "11 as 5202", "as 5202"},
    {5204, "Refraction factor at the footing", "11 as 5202", "as 5202"},
    {5205, "Tower-top voltage", "11 a damping factor of 1", "as 5202"},
    {5206, "Adjacent-tower correction at 2 µs (spans under 1 µs)",
     "11 a shield-wire impedance of 0", "check the shield wires"},
    {5207, "Corrected tower-top voltage", "6", "as 5202"},
    {5208, "Footing voltage", "11 a damping factor of 1", "as 5202"},
    {5209, "Corrected footing voltage", "11 a tower-top voltage of 0", "as 5202"},
    {5210, "Crossarm voltage", "11 a tower travel time of 0 (a tower height of 0)",
     "check the tower height"},
    {5211, "Insulator voltage at 2 µs", "6", "as 5202"},
    {5212, "Footing voltage at 6 µs",
     "11 twice the footing resistance equal to minus the shield-wire impedance", "as 5202"},
    {5213, "Footing share of the 6 µs correction", "11 as 5212", "as 5202"},
    {5214, "Adjacent-tower correction at 6 µs", "6", "as 5202"},
    {5215, "Insulator voltage at 6 µs", "6", "as 5202"},
    {5216, "Critical current at 2 µs", "11 an insulator voltage of 0 at 2 µs",
     "check the coupling (phase and shield-wire positions)"},
    {5217, "Critical current at 6 µs",
     "11 a footing resistance of 0 ohm (every insulator voltage at 6 µs is then 0)",
     "enter a footing resistance above 0"},
    {5302, "Instantaneous angle of a phase in the scan",
     "5 a phase angle of 134 million degrees or more", "enter the phase angle in 0 to 360 degrees"},
    {5303, "Critical current of an alternating-voltage phase corrected for its voltage",
     "11 a flashover voltage of 0 (no insulation)", "check the insulation striking distances"},
    {5304, "The same for a DC phase", "11 as 5303", "as 5303"},
    {5305, "Probability of backflashover of a phase", "(cannot fail)", ""},
    {5306, "Start angle of a run of samples", "6", "as 5302"},
    {5307, "End angle of a run", "6", "as 5302"},
    {5308, "Width of a run", "6", "as 5302"},
    {5309, "Mean critical current over a run (alternating voltage)", "11 as 5303", "as 5303"},
    {5310, "The same for a DC phase", "11 as 5303", "as 5303"},
    {5311, "Weighted sum of the run means", "6", "check the line data"},
    {5312, "Sum of the run widths", "6", "check the line data"},
    {5313, "Average critical current of a phase", "11 (not reached: runs have a width)", ""},
    {5401, "Probability that a stroke exceeds a phase's average critical current",
     "(cannot fail: only positive currents)", ""},
    {5402, "Strokes to the towers", "6", "check the keraunic level"},
    {5403, "Backflashover rate of one footing value", "6", "as 5402"},
    {5405, "Backflashover rate of the line", "6", "as 5402"},
    {6001, "Backflashover rate per 100 mi-years", "6", "check the line data"},
    {6003, "Shielding failure rate per 100 mi-years", "6", "check the line data"},
    {6004, "Total rate per 100 km-years", "6", "check the line data"},
    {6005, "Total rate per 100 mi-years", "6", "check the line data"},
    {6006, "Closing the results file (the interactive program)", "61 disk full, 57",
     "free some space and run again: the file may be incomplete"},
};

}  // namespace

std::span<const ErrorCodeWords> error_code_words() {
  return CODE_WORDS;
}

std::span<const StepWords> step_words() {
  return STEP_WORDS;
}

const ErrorCodeWords* find_code_words(int code) {
  for (const ErrorCodeWords& words : CODE_WORDS)
    if (words.code == code) return &words;
  return nullptr;
}

const StepWords* find_step_words(int step) {
  for (const StepWords& words : STEP_WORDS)
    if (words.step == step) return &words;
  return nullptr;
}

std::string_view save_failure_reason(int code) {
  const ErrorCodeWords* words = find_code_words(code);
  if (words == nullptr || words->save_reason == nullptr)
    words = find_code_words(error_code::device_io_error);
  return words->save_reason;
}

namespace {

// A table cell as plain text: no Markdown code marks.
std::string plain(std::string_view cell) {
  std::string text;
  for (char c : cell)
    if (c != '`') text += c;
  return text;
}

// A cell that starts a clause: its first letter in lower case, unless it
// begins a word in capitals (BETA, DC).
std::string as_clause(std::string text) {
  if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z'))
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  return text;
}

// The step's advice: "as 3102" stands for that step's, and only the first
// sentence is kept (the tables go on with background).
std::string advice(const StepWords& step) {
  std::string_view text = step.what_to_do;
  for (int hops = 0; hops < 8 && text.rfind("as ", 0) == 0 && text.size() == 7; ++hops) {
    const StepWords* referred = find_step_words(std::atoi(std::string(text.substr(3)).c_str()));
    if (referred == nullptr) break;
    text = referred->what_to_do;
  }
  const size_t sentence_end = text.find(". ");
  return plain(text.substr(0, sentence_end));
}

}  // namespace

std::string error_in_words(int step, int code) {
  const StepWords* step_words = find_step_words(step);
  const ErrorCodeWords* code_words = find_code_words(code);
  std::string text;
  if (step_words != nullptr) text = as_clause(plain(step_words->what_failed));
  if (code_words != nullptr)
    text += (text.empty() ? "" : ": ") + as_clause(plain(code_words->meaning));
  std::string to_do = step_words != nullptr ? advice(*step_words) : "";
  if (to_do.empty() && code_words != nullptr) to_do = plain(code_words->what_to_do);
  if (!to_do.empty()) text += (text.empty() ? "" : "; ") + to_do;
  return text;
}

}  // namespace taven
