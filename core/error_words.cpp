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

}  // namespace

// A view of the constant array, not a copy, valid for the whole run and in the order of the rows.
// save_reason is null in the rows that have no text for a failed save, so a reader of the table
// has to test it before using it as text.
std::span<const ErrorCodeWords> error_code_words() {
  // The length is part of the array's type and the span takes it from there, so a row can be added
  // without a count to change here.
  return CODE_WORDS;
}

// Scans from the top and returns the first row with the code; each code has one row now, and a
// second one would never be found. The pointer leads into the constant table, so it stays valid
// and is not the caller's to free. An unlisted code gives null, which the caller has to test for
// unless it knows that the code has a row.
const ErrorCodeWords* find_code_words(int code) {
  // The row is taken by reference because its address is returned. A copy would be a local of the
  // loop, and the pointer to it would dangle as soon as the function ended.
  for (const ErrorCodeWords& words : CODE_WORDS)
    if (words.code == code) return &words;
  // No row matched, as for code 7, since the table goes from 6 to 9. This is an ordinary answer
  // and not a failure: error_in_words() then leaves the meaning out.
  return nullptr;
}

const StepWords* find_step_words(std::span<const StepWords> steps, int step) {
  for (const StepWords& words : steps)
    if (words.step == step) return &words;
  return nullptr;
}

// Has an answer for any code. One with its own text gives that: 61 gives "DISK FULL", and 52 and
// 64 both give "BAD FILE NAME". A listed code without a text, such as 62, and an unlisted one,
// such as 99, both give the text of the device I/O error. The view returned points into the
// constant table, so it may be kept.
std::string_view save_failure_reason(int code) {
  // Null here means that the code has no row; the next test deals with that together with a row
  // that lacks a reason.
  const ErrorCodeWords* words = find_code_words(code);
  // The order of the two tests matters: the second reads through the pointer, and || skips it when
  // the first has found null.
  if (words == nullptr || words->save_reason == nullptr)
    words = find_code_words(error_code::device_io_error);
  // The second lookup is not tested, so CODE_WORDS must keep a row for
  // error_code::device_io_error, and that row must keep a save_reason. Without either, this line
  // would read through a null pointer.
  return words->save_reason;
}

namespace {

// A table cell as plain text: no Markdown code marks.
std::string plain(std::string_view cell) {
  // The kept characters go into a new string, because the cell is a view of constant text and
  // nothing can be taken out of it in place.
  std::string text;
  // The marks go and what stands between them stays: "check the folder of `--plot`" becomes "check
  // the folder of --plot". Marks are not matched in pairs, so a single backquote meant as text
  // would be dropped too.
  for (char c : cell)
    if (c != '`') text += c;
  // An empty cell gives an empty string. error_in_words() relies on this, through advice(), to
  // notice a step that has no advice of its own, such as 4213.
  return text;
}

// A cell that starts a clause: its first letter in lower case, unless it
// begins a word in capitals (BETA, DC).
std::string as_clause(std::string text) {
  // The second character decides. "Division by zero" has a small i after the D and becomes
  // "division by zero"; "BETA guess" has a capital E after the B and stays. The size test comes
  // first so that text[1] is read only where there is one: an empty text or a single letter passes
  // unchanged.
  if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && !(text[1] >= 'A' && text[1] <= 'Z'))
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  // The parameter is taken by value, so the letter was changed in this function's own copy, and
  // the caller's text is as before.
  return text;
}

// The step's advice: "as 3102" stands for that step's, and only the first
// sentence is kept (the tables go on with background).
std::string advice(std::span<const StepWords> steps, const StepWords& step) {
  std::string_view text = step.what_to_do;
  for (int hops = 0; hops < 8 && text.rfind("as ", 0) == 0 && text.size() == 7; ++hops) {
    const StepWords* referred =
        find_step_words(steps, std::atoi(std::string(text.substr(3)).c_str()));
    if (referred == nullptr) break;
    text = referred->what_to_do;
  }
  const size_t sentence_end = text.find(". ");
  return plain(text.substr(0, sentence_end));
}

}  // namespace

std::string failure_words(std::span<const StepWords> steps, int step, int code) {
  const StepWords* step_words = find_step_words(steps, step);
  const ErrorCodeWords* code_words = find_code_words(code);
  std::string text;
  if (step_words != nullptr) text = as_clause(plain(step_words->what_failed));
  if (code_words != nullptr)
    text += (text.empty() ? "" : ": ") + as_clause(plain(code_words->meaning));
  std::string to_do = step_words != nullptr ? advice(steps, *step_words) : "";
  if (to_do.empty() && code_words != nullptr) to_do = plain(code_words->what_to_do);
  if (!to_do.empty()) text += (text.empty() ? "" : "; ") + to_do;
  return text;
}

}  // namespace taven
