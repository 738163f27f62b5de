// The line data file: one line data set as plain text, in the user's units.
// Lines end in CR LF; numbers are in the free format, items on a line are
// separated by 14-column print zones; three counts decide how many table rows
// follow them. Read back item by item.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "core/run_time_error.h"
#include "files/item_reader.h"
#include "linedata/line_data.h"

namespace taven {

// The text of the file for a data set. A text item is written bare, or in
// double quotes where only that reads back as the same text; a negative zero
// as -0. Only for a data set that unstorable_line_data accepts.
std::string line_data_file_text(const LineData& line);

// Why no line data file can hold the data set as it is ("a name with both a
// comma and a double quote cannot be stored"); none when one can.
std::optional<std::string> unstorable_line_data(const LineData& line);

// The data set with each text that no file can hold changed so that one
// can (storable_text): what a rescue writes rather than lose the line.
LineData storable_line_data(const LineData& line);

// A run-time error of a line data file that says in words what is wrong.
class LineFileRefusal : public RunTimeError {
 public:
  LineFileRefusal(int step, int code, std::string words)
      : RunTimeError(step, code), words_(std::move(words)) {}
  const std::string& words() const { return words_; }

 private:
  std::string words_;
};

// A data set refused by the writer before anything is written (step 3205,
// code 5): a text of it reads back as another text in every form the file
// has.
class UnstorableLineData : public LineFileRefusal {
 public:
  explicit UnstorableLineData(std::string words);
};

// A file that taven-study and the Python module refuse before computing
// it (step 3109, code 13): the items after its name are not a unit system of
// 1 or 2 and whole phase and shield-wire counts within their tables. The
// words say what the file holds there.
class NotLineDataFile : public LineFileRefusal {
 public:
  explicit NotLineDataFile(std::string words);
};

// How a file is taken: as the load dialog takes it (every value as read),
// or, for taven-study and the Python module, only when its record 2 is a
// line data file's (NotLineDataFile otherwise).
enum class LineFileCheck { as_loaded, line_data_only };

// Reads the items of a file in order into the data set. Table slots beyond
// the counts keep their contents. A phase, shield-wire or exposed-conductor
// count above its table (12, 2, 4) is refused (error 9 at the count's own
// step) before any row is stored; data that end early are error 62.
void read_line_data_items(ItemReader& in, LineData& line,
                          LineFileCheck check = LineFileCheck::as_loaded);

// Writes the file, replacing an existing one only once the new one is
// complete on the disk. A data set that no file can hold is refused
// (UnstorableLineData) and nothing is written.
void write_line_data_file(const std::filesystem::path& path, const LineData& line);

// An existing line data file, opened for reading and read as a stream.
// Opening is what the load dialog recovers from; reading what it holds is not.
class LineDataInput : public ByteSource {
 public:
  // Raises the run-time error of the open step: no such file (also for a
  // folder or a device of that name), a folder of the path missing, ...
  explicit LineDataInput(const std::filesystem::path& path);
  // The file `name` in the folder open as `folder` (AT_FDCWD: the working
  // folder), without looking the folder's path up again.
  LineDataInput(int folder, const char* name);
  ~LineDataInput() override;
  LineDataInput(const LineDataInput&) = delete;
  LineDataInput& operator=(const LineDataInput&) = delete;

  // A read error is error 57 (or its own code) at the read step.
  size_t read(char* buffer, size_t size) override;

 private:
  int fd_ = -1;
};

// Why the file `name` in the folder open as `folder` (AT_FDCWD: the
// working folder) is no line data file at all, in words: "no such file",
// "cannot read the file (Too many levels of symbolic links)", "is a folder,
// not a line data file", "not an ordinary file (a pipe, a device or a
// socket)". None for an ordinary file: its own read error says what is
// wrong with it. Asked only after a read failed, saving a look-up of every
// name that reads.
struct NotLineDataPath {
  bool folder = false;
  std::string words;
};
std::optional<NotLineDataPath> path_not_line_data_file(int folder, const char* name);

// The line of the file `name` in the folder (AT_FDCWD: the working folder),
// read as taven-study and the Python module take it: only a line data file
// (NotLineDataFile otherwise), every other failure the run-time error of
// its step. A name that holds a NUL byte is a bad file name (error 64),
// never cut at the byte.
LineData read_line_data_only(int folder, const char* name);
LineData read_line_data_only(const std::filesystem::path& path);

// Reads the opened file into `line`, all or nothing: a file that ends early
// or holds a count too large raises its run-time error and leaves `line` as
// it was.
void read_line_data_input(LineDataInput& input, LineData& line);

// Opens the file and reads it into the data set, all or nothing.
void read_line_data_file(const std::filesystem::path& path, LineData& line);

// Reads the text of a line data file, held in memory, into the data set, all
// or nothing, with the steps and codes of reading the file.
void read_line_data_text(std::string text, LineData& line,
                         LineFileCheck check = LineFileCheck::as_loaded);

}  // namespace taven
