// Reading a line data file as a stream: the same items whatever the chunks
// the bytes arrive in, all or nothing, and bounded whatever the file holds.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <random>

#include "core/run_time_error.h"
#include "files/item_reader.h"
#include "files/line_data_file.h"
#include "files/steps.h"
#include "support/file_fixtures.h"
#include "support/harness.h"

namespace taven {
namespace {

using testing::EXAMPLE_FILE;
using testing::example_line;
using testing::ScratchDirectory;
using testing::write_file;

// Hands out the bytes `chunk` at a time.
class ChunkedSource : public ByteSource {
 public:
  ChunkedSource(std::string bytes, size_t chunk) : bytes_(std::move(bytes)), chunk_(chunk) {}
  size_t read(char* buffer, size_t size) override {
    const size_t n = std::min({size, chunk_, bytes_.size() - pos_});
    bytes_.copy(buffer, n, pos_);
    pos_ += n;
    return n;
  }

 private:
  std::string bytes_;
  size_t chunk_;
  size_t pos_ = 0;
};

// The data set read, or the step and code of the error that ended it.
struct Outcome {
  LineData line;
  int step = 0;
  int code = 0;
  bool operator==(const Outcome&) const = default;
};

template <typename Reader>
Outcome read_with(Reader& reader) {
  Outcome out;
  try {
    read_line_data_items(reader, out.line);
  } catch (const RunTimeError& e) {
    out.step = e.step();
    out.code = e.code();
  }
  return out;
}

TEST(StreamedReading, ReadsAsFromMemoryWhateverTheChunks) {
  std::vector<std::string> texts = {
      EXAMPLE_FILE,
      EXAMPLE_FILE.substr(0, 200),
      "\"quoted, name\"  ,2,3,2\n" + EXAMPLE_FILE.substr(EXAMPLE_FILE.find("-5")),
      EXAMPLE_FILE.substr(0, 150) + "\x1a" + EXAMPLE_FILE.substr(150),
      std::string("name\r\n") + std::string(300, '7') + "\r\n",
      "",
  };
  std::mt19937 random(7);
  for (int round = 0; round < 200; ++round) {
    std::string text = EXAMPLE_FILE;
    for (int n = 0; n < 1 + round % 5; ++n)
      text[random() % text.size()] = " ,\"\r\n\x1a-.E9x"[random() % 12];
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    ItemReader in_memory(text);
    const Outcome expected = read_with(in_memory);
    for (const size_t chunk : {size_t{1}, size_t{2}, size_t{3}, size_t{13}, size_t{8192}}) {
      ChunkedSource source(text, chunk);
      ItemReader streamed(source);
      EXPECT_TRUE(read_with(streamed) == expected) << "chunk " << chunk << ": " << text;
    }
  }
}

// A file far beyond any line data file ends where the reader stops reading
// (error 62), wherever its bytes would have taken the items.
TEST(StreamedReading, AHugeFileIsRefusedAfterItsFirstMegabyte) {
  ScratchDirectory dir;
  struct Case {
    const char* name;
    std::string head;
    int step;
  } cases[] = {
      {"ZEROS.DAT", "", files_step::read_units_and_counts},  // one long line name of NULs
      {"BLANKS.DAT", std::string(2 << 20, ' '), files_step::read_line_name},
      {"DIGITS.DAT", "name\r\n" + std::string(2 << 20, '1'), files_step::read_units_and_counts},
  };
  for (const Case& c : cases) {
    const auto path = dir.path() / c.name;
    write_file(path, c.head);
    ASSERT_EQ(::truncate(path.c_str(), off_t{1} << 30), 0);  // 1 GB, sparse
    LineData line = example_line();
    try {
      read_line_data_file(path, line);
      ADD_FAILURE() << c.name << " read";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.step(), c.step) << c.name;
      EXPECT_EQ(e.code(), c.name == std::string("DIGITS.DAT") ? 6 : 62) << c.name;
    }
    EXPECT_EQ(line, example_line()) << c.name;  // all or nothing
  }

  // What follows a complete data set is never read.
  const auto tail = dir.path() / "TAIL.DAT";
  write_file(tail, EXAMPLE_FILE);
  ASSERT_EQ(::truncate(tail.c_str(), off_t{1} << 30), 0);
  LineData line;
  read_line_data_file(tail, line);
  EXPECT_EQ(line, example_line());
}

TEST(StreamedReading, ADamagedFileLeavesTheDataSetAsItWas) {
  ScratchDirectory dir;
  write_file(dir.path() / "CUT.DAT", EXAMPLE_FILE.substr(0, 300));
  LineData typed = example_line();
  typed.line_name = "typed";
  LineData line = typed;
  EXPECT_THROW(read_line_data_file(dir.path() / "CUT.DAT", line), RunTimeError);
  EXPECT_EQ(line, typed);
}

// The cap is 1 MiB exactly: a data set that ends on the cap's last byte
// loads; one whose last value begins past it, or runs across it, is refused
// (error 62 at that value's step), never read cut short.
TEST(StreamedReading, TheReadCapIsOneMegabyteExactly) {
  ScratchDirectory dir;
  // The example up to its last footing value, which is 10.
  const std::string head =
      EXAMPLE_FILE.substr(0, EXAMPLE_FILE.size() - std::string(" 10 \r\n").size());
  const auto with_last_value_at = [&](size_t offset) {
    return head + std::string(offset - head.size(), ' ') + "10";
  };
  ASSERT_EQ(MAX_STREAMED_BYTES, size_t{1} << 20);
  struct Case {
    const char* name;
    size_t last_value_at;
    bool loads;
  } cases[] = {
      {"ends on the cap's last byte", MAX_STREAMED_BYTES - 2, true},
      {"begins on the byte after the cap", MAX_STREAMED_BYTES, false},
      {"runs across the cap", MAX_STREAMED_BYTES - 1, false},
  };
  for (const Case& c : cases) {
    const auto path = dir.path() / "EDGE.DAT";
    write_file(path, with_last_value_at(c.last_value_at));
    LineData line;
    try {
      read_line_data_file(path, line);
      EXPECT_TRUE(c.loads) << c.name << ": read";
      EXPECT_EQ(line, example_line()) << c.name;
    } catch (const RunTimeError& e) {
      EXPECT_FALSE(c.loads) << c.name << ": refused";
      EXPECT_EQ(e.step(), files_step::read_footing_value) << c.name;
      EXPECT_EQ(e.code(), 62) << c.name;
      EXPECT_EQ(line, LineData{}) << c.name;
    }
  }
}

}  // namespace
}  // namespace taven
