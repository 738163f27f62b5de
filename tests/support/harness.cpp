// Support code of the test harness (built with the tests).
#include "support/harness.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace taven::testing {

// The process id keeps test programs running side by side apart, and the counter does the same for
// directories within one process.
ScratchDirectory::ScratchDirectory() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("taven-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // A directory left by an earlier process with the same id would otherwise bring its files into
  // this test.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

ScratchDirectory::~ScratchDirectory() {
  // With an error code, a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string read_file(const std::filesystem::path& path) {
  // Binary mode keeps carriage returns and line feeds as they are, so comparisons are byte for
  // byte.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

void expect_golden(const std::string& name, const std::string& actual) {
  const std::filesystem::path path = std::filesystem::path(TAVEN_GOLDEN_DIR) / name;
  const char* update = std::getenv("TAVEN_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    write_file(path, actual);
    return;
  }
  // A failed assertion returns here, so a missing file is not also reported as a difference.
  ASSERT_TRUE(std::filesystem::exists(path)) << "missing golden file " << name;
  EXPECT_EQ(read_file(path), actual) << "differs from golden file " << name;
}

}  // namespace taven::testing
