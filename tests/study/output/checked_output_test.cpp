// Writes to an output that cannot take them fail loudly: the row writer and
// a whole report on a full disk raise the failure with its reason.
#include "study/output/checked_output.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>

#include "study/output/row_writer.h"

namespace taven::study {
namespace {

// The full-disk device, unbuffered so that each write meets the disk.
std::FILE* full_disk() {
  std::FILE* out = std::fopen("/dev/full", "w");
  if (out != nullptr) std::setvbuf(out, nullptr, _IONBF, 0);
  return out;
}

int failure_of(const std::function<void()>& write) {
  try {
    write();
  } catch (const OutputWriteFailure& failure) {
    return failure.error();
  }
  return 0;
}

TEST(CheckedOutput, EveryWriteToAFullDiskRaisesItsReason) {
  std::FILE* out = full_disk();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(failure_of([&] { write_checked(out, "rows\n"); }), ENOSPC);
  EXPECT_NE(failure_of([&] { write_checked(out, ""); }), 0);  // a failed stream stays failed
  std::fclose(out);

  StudyRow row;
  row.file = "BASE.DAT";
  for (OutputFormat format : {OutputFormat::csv, OutputFormat::json, OutputFormat::table}) {
    out = full_disk();
    ASSERT_NE(out, nullptr);
    const int error = failure_of([&] {
      RowWriter writer(out, format, {});
      writer.add(format_row(row, format, {}));
      writer.finish();
    });
    EXPECT_EQ(error, ENOSPC) << static_cast<int>(format);
    std::fclose(out);
  }
}

}  // namespace
}  // namespace taven::study
