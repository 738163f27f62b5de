// A line name holding terminal commands and bytes outside ASCII: the screen
// cells and the saved file keep its bytes exactly (only the terminal shows
// them as glyphs).
#include "files/line_data_file.h"
#include "program/file_dialogs/load_dialog.h"
#include "support/file_fixtures.h"
#include "support/harness.h"

namespace taven {
namespace {

using testing::EXAMPLE_FILE;
using testing::read_file;
using testing::ScriptedProgram;
using testing::write_file;

TEST(HostileName, LoadedShownAndSavedByteForByte) {
  const std::string name = std::string("\x1b]2;PWNED\x07\x1b[41m\x01\xb3\x7f\xff end") + '\0' + "!";
  const std::string file = name + EXAMPLE_FILE.substr(EXAMPLE_FILE.find("\r\n"));
  ScriptedProgram p(" HOSTILE.DAT\r");
  p.state.data_drive = "A";
  write_file(p.scratch.path() / "HOSTILE.DAT", file);
  bool loaded = false;
  ASSERT_TRUE(p.run([&](ProgramState& s) { loaded = load_line_data(s); }));
  ASSERT_TRUE(loaded);
  EXPECT_EQ(p.state.line.line_name, name);

  p.console.locate(10, 1);
  p.console.write(p.state.line.line_name);
  EXPECT_EQ(p.at(10, 1, static_cast<int>(name.size())), name);

  write_line_data_file(p.scratch.path() / "AGAIN.DAT", p.state.line);
  EXPECT_EQ(read_file(p.scratch.path() / "AGAIN.DAT"), file);
}

}  // namespace
}  // namespace taven
