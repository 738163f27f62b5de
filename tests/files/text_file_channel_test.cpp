// The text file channel: a file written after it was closed is a bad file number.
#include "files/text_file_channel.h"

#include <gtest/gtest.h>

#include "core/run_time_error.h"
#include "support/harness.h"
#include "support/run_time_errors.h"

namespace taven {
namespace {

TEST(TextFileChannel, WritingAfterCloseIsABadFileNumber) {
  testing::ScratchDirectory dir;
  TextFileChannel out(dir.path() / "X.RES", TextFileChannel::Mode::create, 1, 2);
  out.write("a");
  out.close(3);
  testing::expect_run_time_error(2, error_code::bad_file_name_or_number, [&] { out.write("b"); });
  EXPECT_EQ(testing::read_file(dir.path() / "X.RES"), "a");
}

}  // namespace
}  // namespace taven
