// Bit-level guard over a few hundred corpus lines: each line's results file,
// computed in both builds as taven-study --results computes it, must have the
// SHA-256 held in tests/golden/corpus/digests.txt, and the console-free
// figures must equal the figures of that run bit for bit. A digest that
// changes is a changed results file: explain it, never re-bless in bulk.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/run_time_error.h"
#include "program/calculation_stages/run_fixture.h"
#include "study/lines/line_study.h"
#include "support/harness.h"
#include "support/sha256.h"

namespace taven {
namespace {

namespace fs = std::filesystem;

const fs::path CORPUS_DIR = fs::path(TAVEN_GOLDEN_DIR) / "corpus";

struct DigestEntry {
  std::string file;
  std::string build;
  std::string outcome;  // "ok" or "step/code" of the calculation fault
  std::string sha256;
};

std::vector<DigestEntry> digest_table() {
  std::ifstream in(CORPUS_DIR / "digests.txt");
  std::vector<DigestEntry> table;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    DigestEntry e;
    fields >> e.file >> e.build >> e.outcome >> e.sha256;
    table.push_back(e);
  }
  return table;
}

// "ok" or the step and code named in the row's error text.
std::string outcome_of(const study::StudyRow& row) {
  if (row.ok) return "ok";
  const std::string step_marker = "ERROR IN LINE ";
  const std::string code_marker = "  ERROR CODE ";
  const auto step_at = row.error.find(step_marker) + step_marker.size();
  const auto code_at = row.error.find(code_marker);
  // The code, then the words of the step and code.
  const auto words_at = row.error.find(':', code_at);
  return row.error.substr(step_at, code_at - step_at) + "/" +
         row.error.substr(code_at + code_marker.size(), words_at - code_at - code_marker.size());
}

bool same_bits(Single a, Single b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(CorpusDigest, TableCoversEveryFixtureInBothBuilds) {
  const auto table = digest_table();
  std::size_t fixtures = 0;
  for (const auto& entry : fs::directory_iterator(CORPUS_DIR / "lines")) {
    ++fixtures;
    const std::string name = entry.path().filename().string();
    for (const char* build : {"1.7", "1.6"}) {
      int found = 0;
      for (const auto& e : table) found += e.file == name && e.build == build;
      EXPECT_EQ(found, 1) << name << " build " << build;
    }
  }
  EXPECT_GE(fixtures, 300u);
  EXPECT_EQ(table.size(), 2 * fixtures);
}

TEST(CorpusDigest, ResultsFilesAndFiguresAreUnchanged) {
  testing::ScratchDirectory scratch;
  int faults = 0;
  for (const DigestEntry& e : digest_table()) {
    SCOPED_TRACE(e.file + " build " + e.build);
    study::StudyOptions options;
    options.build = e.build == "1.6" ? &build_1_6() : &build_1_7();
    const LineData line = study::read_study_file(CORPUS_DIR / "lines" / e.file);
    const fs::path results = scratch.path() / "line.res";
    fs::remove(results);
    const study::StudyRow with_file = study::study_line(e.file, line, options, results);
    const study::StudyRow figures_only = study::study_line(e.file, line, options, std::nullopt);

    EXPECT_EQ(outcome_of(with_file), e.outcome);
    EXPECT_EQ(testing::sha256_hex(testing::read_file(results)), e.sha256);
    faults += !with_file.ok;

    EXPECT_EQ(figures_only.ok, with_file.ok);
    EXPECT_EQ(figures_only.error, with_file.error);
    EXPECT_EQ(figures_only.unshielded, with_file.unshielded);
    for (const auto field : {&study::StudyRow::backflash_km, &study::StudyRow::backflash_mi,
                             &study::StudyRow::shielding_km, &study::StudyRow::shielding_mi,
                             &study::StudyRow::total_km, &study::StudyRow::total_mi}) {
      EXPECT_TRUE(same_bits(figures_only.*field, with_file.*field))
          << figures_only.*field << " console-free, " << with_file.*field << " with the file";
    }
  }
  EXPECT_GT(faults, 50);  // the lines that end in a calculation fault are in the table
}

// The interactive run on a scripted console, Enter at every question and key
// wait, writes the same results files.
TEST(CorpusDigest, InteractiveRunWritesTheSameResultsFiles) {
  for (const DigestEntry& e : digest_table()) {
    SCOPED_TRACE(e.file + " build " + e.build);
    const LineData line = study::read_study_file(CORPUS_DIR / "lines" / e.file);
    testing::CalculationRun run(line, "", e.build == "1.6" ? build_1_6() : build_1_7());
    run.program.device.set_endless_enter(true);
    std::string outcome = "ok";
    try {
      run.run();
    } catch (const RunTimeError& error) {
      outcome = std::to_string(error.step()) + "/" + std::to_string(error.code());
      run.program.state.results_file.reset();  // closes what was written
    }
    EXPECT_EQ(outcome, e.outcome);
    EXPECT_EQ(testing::sha256_hex(run.results()), e.sha256);
  }
}

TEST(CorpusDigest, Sha256OfKnownTexts) {
  EXPECT_EQ(testing::sha256_hex(""),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(testing::sha256_hex("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the length field spills into a second block.
  EXPECT_EQ(testing::sha256_hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
}  // namespace taven
