// Rows written one at a time give the bytes of the whole set formatted at
// once, in every format, for runs, sweeps and grids, with failed rows among
// them.
#include "study/output/row_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

namespace taven::study {
namespace {

// Five rows chosen so that each strains the formatting in its own way: row 1 failed, row 2 has a
// long line name, row 3 has a file name that needs quoting, and row 4 is unshielded. The tests
// below rely on there being five rows and on row 1 being the only failure.
std::vector<StudyRow> sample_rows(size_t varied_fields) {
  std::vector<StudyRow> rows;
  for (int n = 0; n < 5; ++n) {
    StudyRow row;
    // The comma and the quotes make CSV quote the field and JSON escape it.
    row.file = "LINE" + std::to_string(n) + (n == 3 ? ",\"quoted\".DAT" : ".DAT");
    row.line_name = n == 2 ? "A much longer line name than the others" : "Line";
    row.ok = n != 1;
    // The message already begins with the file name, so the failure line expected from a batch
    // only adds the program's name before it and a newline after it.
    if (!row.ok) row.error = row.file + ": ERROR IN LINE 5217  ERROR CODE 11";
    row.unshielded = n == 4;
    row.backflash_km = 3.217f * static_cast<Single>(n);
    row.backflash_mi = 1234.5f * static_cast<Single>(n);  // wider than "###.###" at n > 0
    row.shielding_km = 0.65f;
    row.shielding_mi = 1.04f;
    row.total_km = 0.125f;
    row.total_mi = -2.5f;
    if (varied_fields > 0) row.varied_value = 0.5 + 0.25 * n;
    // Alternates 30, 35, 30, 35, 30, while the first varied value climbs from 0.5 to 1.5 in steps
    // of 0.25.
    if (varied_fields > 1) row.second_varied_value = 30 + 5 * (n % 2);
    rows.push_back(row);
  }
  return rows;
}

// Formats and adds one row at a time to a temporary file, then returns the bytes that reached it.
std::string written(const std::vector<StudyRow>& rows, OutputFormat format,
                    const std::vector<std::string>& varied) {
  std::FILE* out = std::tmpfile();
  EXPECT_NE(out, nullptr);
  {
    RowWriter writer(out, format, varied);
    for (const auto& row : rows) writer.add(format_row(row, format, varied));
    EXPECT_TRUE(writer.finish());
  }
  std::string text;
  // C requires a reposition or a flush between writing a stream and reading it; this also goes
  // back to the first byte.
  std::rewind(out);
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, got);
  std::fclose(out);
  return text;
}

// The rows formatted in batches where they are computed, and written a part
// of a batch at a time.
std::string written_in_batches(const std::vector<StudyRow>& rows, OutputFormat format,
                               const std::vector<std::string>& varied, size_t batch_size) {
  std::FILE* out = std::tmpfile();
  EXPECT_NE(out, nullptr);
  const RowLayout layout{format, varied, false, {}};
  {
    RowWriter writer(out, format, varied);
    for (size_t first = 0; first < rows.size(); first += batch_size) {
      RowBatch batch;
      // The cap lets the last batch be short: five rows in batches of 2 give 2, 2 and 1.
      for (size_t n = first; n < std::min(rows.size(), first + batch_size); ++n)
        batch.add(rows[n], layout);
      // Row ranges leave out their end. A batch of five is written as rows 0 to 1, an empty range,
      // then rows 2 to 4; a batch of one has middle 0, so the first two calls must write nothing.
      const size_t middle = batch.size() / 2;
      writer.add(batch, 0, middle);
      writer.add(batch, middle, middle);
      writer.add(batch, middle, batch.size());
    }
    EXPECT_TRUE(writer.finish());
  }
  std::string text;
  std::rewind(out);
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, out)) > 0) text.append(buffer, got);
  std::fclose(out);
  return text;
}

TEST(RowWriter, WritesTheBytesOfTheWholeSetFromBatches) {
  const std::vector<std::string> fields = {"footing_scale", "tower_height"};
  // The count runs through no varied field, the first alone, and both.
  for (size_t count = 0; count <= fields.size(); ++count) {
    const std::vector<std::string> varied(fields.begin(), fields.begin() + count);
    const std::vector<StudyRow> rows = sample_rows(count);
    for (const OutputFormat format : {OutputFormat::table, OutputFormat::csv, OutputFormat::json})
      for (const size_t batch_size : {size_t{1}, size_t{2}, size_t{5}})
        EXPECT_EQ(written_in_batches(rows, format, varied, batch_size),
                  format_rows(rows, format, varied))
            << static_cast<int>(format) << " varied fields " << count << " batch " << batch_size;
  }
}

// A batch keeps each failure's line for standard error with its row.
TEST(RowBatch, KeepsEachFailureWithItsRow) {
  RowBatch batch;
  // The default layout must give CSV without varied fields, since the last check compares with
  // csv_row.
  for (const StudyRow& row : sample_rows(0)) batch.add(row, RowLayout{});
  ASSERT_EQ(batch.size(), 5u);
  ASSERT_EQ(batch.failures().size(), 1u);
  // The row is a zero-based index into the batch.
  EXPECT_EQ(batch.failures()[0].row, 1u);
  EXPECT_EQ(batch.failures()[0].message,
            "taven-study: LINE1.DAT: ERROR IN LINE 5217  ERROR CODE 11\n");
  // A failed row still has its text among the rows, besides its entry in the failures.
  EXPECT_EQ(batch.text(1, 2), csv_row(sample_rows(0)[1], {}));
}

TEST(RowWriter, WritesTheBytesOfTheWholeSet) {
  const std::vector<std::string> fields = {"footing_scale", "tower_height"};
  for (size_t count = 0; count <= fields.size(); ++count) {
    const std::vector<std::string> varied(fields.begin(), fields.begin() + count);
    for (const OutputFormat format : {OutputFormat::table, OutputFormat::csv, OutputFormat::json}) {
      const std::vector<StudyRow> rows = sample_rows(count);
      EXPECT_EQ(written(rows, format, varied), format_rows(rows, format, varied))
          << static_cast<int>(format) << " varied fields " << count;
      // With no rows, add is never called, so whatever the format puts around its rows must come
      // from the writer itself.
      EXPECT_EQ(written({}, format, varied), format_rows({}, format, varied));
    }
  }
}

}  // namespace
}  // namespace taven::study
