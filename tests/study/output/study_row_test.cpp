// taven-study's rows as printed: the figures as the final results print
// them, sweep rows led by the varied value, and hostile names (every row
// whole, CSV that parses back to the same fields, no raw control byte).
#include "study/output/study_row.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "study/commands/study_main.h"
#include "study/output/json_text.h"
#include "study/output/rate_text.h"
#include "study/output/terminal_text.h"
#include "support/file_fixtures.h"
#include "support/harness.h"
#include "text/code_page_437.h"

namespace taven::study {
namespace {

using taven::testing::EXAMPLE_FILE;
using taven::testing::ScratchDirectory;
using taven::testing::write_file;

// An RFC 4180 reader: records of fields, quoted fields with doubled quotes.
std::vector<std::vector<std::string>> parse_csv(const std::string& text) {
  // A record is stored only when its newline is met, so text after the last newline is dropped and
  // the output under test must end every row with one. Comma and newline both close a field, so a
  // row ending in a comma has an empty last field.
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quoted) {
      // A doubled quote inside quotes stands for one, and the extra step skips its second half:
      // "say ""hi""" reads as say "hi". The length check comes first so that a quote at the very
      // end is not followed by a read past the text.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        // Commas and newlines inside quotes land here and stay part of the field.
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      record.push_back(field);
      field.clear();
    } else if (c == '\n') {
      record.push_back(field);
      field.clear();
      records.push_back(record);
      record.clear();
    } else {
      field += c;
    }
  }
  return records;
}

// Runs the whole command inside the test process and returns what it wrote to standard output. The
// exit status comes back through the reference; standard error is not captured.
std::string run_study(const std::vector<std::string>& args, int& status) {
  std::vector<std::string> argv_text = {"taven-study"};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  // These pointers lead into argv_text, so they are taken only once it is complete, as a later
  // insertion could move the strings, and it must outlive the call.
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  ::testing::internal::CaptureStdout();
  status = study_main(static_cast<int>(argv.size()), argv.data());
  return ::testing::internal::GetCapturedStdout();
}

// One line data file. name_item and name differ only where the reader takes off enclosing quotes,
// as around North, east; quotes within an unquoted name stay.
struct HostileLine {
  std::string file;
  std::string name_item;  // as the line data file holds it
  std::string name;       // as it is read
};

// The same files are run twice. CSV must parse back to the exact bytes of each name, while the
// table, meant for a terminal, must show control bytes as escapes.
TEST(StudyOutput, HostileNamesKeepEveryRowWholeAndSafe) {
  ScratchDirectory dir;
  // Everything from the first line break on, so each file is the example with only its first line,
  // the name, replaced. That is why one known figure fits all of them.
  const std::string rest = EXAMPLE_FILE.substr(EXAMPLE_FILE.find("\r\n"));
  // The explicit length of 8 keeps the NUL and the four characters after it; without it the string
  // would end at nul.
  const std::string nul_name("nul\0byte", 8);
  const std::vector<HostileLine> lines = {
      {"comma.dat", "\"North, east\"", "North, east"},
      {"quote.dat", "say \"hi\"", "say \"hi\""},
      {"nul.dat", nul_name, nul_name},
      {"esc.dat", "\x1b]2;retitled\x07\x1b[41mred", "\x1b]2;retitled\x07\x1b[41mred"},
      {std::string("odd,\x1b[2Jname.dat"), "plain", "plain"},
  };
  std::vector<std::string> args = {"run", "--format", "csv"};
  for (const HostileLine& l : lines) {
    const std::string path = (dir.path() / l.file).string();
    write_file(path, l.name_item + rest);
    args.push_back(path);
  }
  int status = -1;
  const std::string csv = run_study(args, status);
  EXPECT_EQ(status, 0);
  const auto records = parse_csv(csv);
  // The extra record is the header. A wrong count stops the test here, before the loop indexes
  // records.
  ASSERT_EQ(records.size(), lines.size() + 1) << csv;
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& fields = records[i + 1];
    ASSERT_EQ(fields.size(), records[0].size()) << i;
    EXPECT_EQ(fields[0], (dir.path() / lines[i].file).string());
    EXPECT_EQ(fields[1], lines[i].name);
    EXPECT_EQ(fields[2], "ok");
    EXPECT_EQ(fields[3], "3.217");  // the figures do not depend on the name
  }

  // Entry 2 is the value after --format; the paths behind it serve the second run unchanged.
  args[2] = "table";
  const std::string table = run_study(args, status);
  EXPECT_EQ(status, 0);
  // The character must be unsigned: as a signed char, a byte from 0x80 up would be negative and
  // fail the comparison with 0x20.
  for (unsigned char c : table) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c != 0x7f)) << int(c);
  EXPECT_NE(table.find("\\x1b]2;retitled\\x07\\x1b[41mred"), std::string::npos) << table;
  EXPECT_NE(table.find("nul\\x00byte"), std::string::npos) << table;
  // A header, a row per file, the units line.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'),
            static_cast<std::ptrdiff_t>(lines.size() + 2));
}

TEST(StudyOutput, TerminalSafeTextEscapesControlsAndKeepsUtf8) {
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {"plain name", "plain name"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x1b[41m\r\n\t\x7f", "\\x1b[41m\\x0d\\x0a\\x09\\x7f"},
      {"back\\slash", "back\\x5cslash"},  // so an escape cannot be forged
      {"K\xc3\xb6ln \xe2\x80\x94 \xf0\x9f\x97\xbc", "K\xc3\xb6ln \xe2\x80\x94 \xf0\x9f\x97\xbc"},
      {"c1 \xc2\x9b"
       "31m",
       "c1 \\xc2\\x9b31m"},                      // the C1 control CSI
      {"cp437 \x94 \xc3", "cp437 \\x94 \\xc3"},  // not UTF-8
      {"overlong \xc0\xaf \xe0\x80\xaf", "overlong \\xc0\\xaf \\xe0\\x80\\xaf"},
      {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},  // not UTF-8
  };
  for (const Case& c : cases) EXPECT_EQ(terminal_safe_text(c.text), c.shown) << c.shown;
}

// The comma in the name forces CSV to quote it. The totals are set by hand to agree with their
// parts: 3.217 + 0.65 = 3.867 and 5.17 + 1.04 = 6.21.
StudyRow sample_row() {
  StudyRow row;
  row.file = "LINE1.DAT";
  row.line_name = "North, east";
  row.ok = true;
  row.backflash_km = 3.2170f;
  row.backflash_mi = 5.17f;
  row.shielding_km = 0.65f;
  row.shielding_mi = 1.04f;
  row.total_km = 3.867f;
  row.total_mi = 6.21f;
  return row;
}

TEST(Rows, PrintedAsTheFinalResultsPrintThem) {
  EXPECT_EQ(printed_rate(0.98765f), "0.988");
  EXPECT_EQ(printed_rate(1590.0f), "%1590");
  StudyRow failed;
  // ok is not set here, and the outputs below show the row as failed: a new StudyRow counts as
  // failed until it is marked ok.
  failed.file = "BAD.DAT";
  failed.error = "BAD.DAT: ERROR IN LINE 5012  ERROR CODE 11";
  const std::vector<StudyRow> rows = {sample_row(), failed};

  // The failed row leaves its name, six rates and unshielded empty but still has all twelve fields
  // of the header.
  EXPECT_EQ(format_rows(rows, OutputFormat::csv, {}),
            "file,line_name,status,backflash_km,backflash_mi,shielding_km,shielding_mi,total_km,"
            "total_mi,unshielded,error,warning\n"
            "LINE1.DAT,\"North, east\",ok,3.217,5.170,0.650,1.040,3.867,6.210,no,,\n"
            "BAD.DAT,,failed,,,,,,,,BAD.DAT: ERROR IN LINE 5012  ERROR CODE 11,\n");
  // In JSON a failed row has an error key in place of the rates and unshielded, so a reader must
  // look at ok before asking for a rate.
  EXPECT_EQ(format_rows(rows, OutputFormat::json, {}),
            "[\n"
            "  {\"file\": \"LINE1.DAT\", \"line_name\": \"North, east\", \"ok\": true, "
            "\"backflash_km\": 3.217, \"backflash_mi\": 5.170, \"shielding_km\": 0.650, "
            "\"shielding_mi\": 1.040, \"total_km\": 3.867, \"total_mi\": 6.210, "
            "\"unshielded\": false, \"warning\": \"\"},\n"
            "  {\"file\": \"BAD.DAT\", \"line_name\": \"\", \"ok\": false, \"error\": \"BAD.DAT: "
            "ERROR IN LINE 5012  ERROR CODE 11\", \"warning\": \"\"}\n"
            "]\n");
  const std::string table = format_rows(rows, OutputFormat::table, {});
  EXPECT_NE(
      table.find("LINE1.DAT  North, east      3.217   5.170      0.650   1.040  3.867   6.210"),
      std::string::npos)
      << table;
  EXPECT_NE(table.find("FAILED: BAD.DAT: ERROR IN LINE 5012"), std::string::npos) << table;
}

// A figure too wide for "###.###" prints with the overflow mark; CSV and JSON
// give the same digits as a plain number.
TEST(Rows, MachineRatesArePlainNumbers) {
  // The Single nearest to 1060.47 is 1060.469970703125, and the wide form shows all of it. At 1e20
  // the printed form has 16 digits and an exponent; machine_rate writes those digits out and fills
  // with five zeros to reach 21.
  struct Case {
    Single rate;
    const char* printed;
    const char* machine;
  } cases[] = {
      {3.217f, "3.217", "3.217"},
      {0.0f, "0.000", "0.000"},
      {1060.47f, "%1060.469970703125", "1060.469970703125"},
      {-2.5f, "-2.500", "-2.500"},
      {1.5e12f, "%1500000026624", "1500000026624"},
      {1e20f, "%1.000000020040877E+020", "100000002004087700000"},
      {-1.5e20f, "%-1.500000030061316E+020", "-150000003006131600000"},
      {1e-30f, "0.000", "0.000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printed_rate(c.rate), c.printed) << c.rate;
    EXPECT_EQ(machine_rate(c.rate), c.machine) << c.rate;
  }
}

// Valid UTF-8 passes through; a name that is not UTF-8 is read as code page
// 437, marked so, and gives back its bytes.
TEST(Rows, JsonNamesAreReadableAndReversible) {
  bool cp437 = true;
  EXPECT_EQ(json_name("\xc3\x9c"
                      "bertragung Nord",
                      cp437),
            "\"\xc3\x9c"
            "bertragung Nord\"");
  EXPECT_FALSE(cp437);
  EXPECT_EQ(json_name("tab\there \"q\" \xf0\x9f\x97\xbc", cp437),
            "\"tab\\there \\\"q\\\" \xf0\x9f\x97\xbc\"");
  EXPECT_FALSE(cp437);
  // 0x9a is U+00DC in code page 437, 0x01 the smiling face.
  EXPECT_EQ(json_name("\x9a"
                      "bertragung\x01",
                      cp437),
            "\"\xc3\x9c"
            "bertragung\xe2\x98\xba\"");
  EXPECT_TRUE(cp437);
  // A C1 control in UTF-8 is escaped; an encoded surrogate is not UTF-8
  // (0xed 0xa0 0x80 are phi, a acute and C cedilla in code page 437).
  EXPECT_EQ(json_name("nel\xc2\x85", cp437), "\"nel\\u0085\"");
  EXPECT_FALSE(cp437);
  EXPECT_EQ(json_name("\xed\xa0\x80", cp437), "\"\xcf\x86\xc3\xa1\xc3\x87\"");
  EXPECT_TRUE(cp437);
  // Every byte maps to its own character.
  std::set<char32_t> seen;
  for (int b = 0; b < 256; ++b) seen.insert(code_page_437_character(static_cast<unsigned char>(b)));
  EXPECT_EQ(seen.size(), 256u);
}

TEST(Rows, SweepRowsLeadWithTheVariedValue) {
  StudyRow row = sample_row();
  row.varied_value = 0.75;
  const std::string csv = format_rows({row}, OutputFormat::csv, {"footing_scale"});
  // rfind from position 0 can match only at the start, so this tests that the header line begins
  // with the varied field.
  EXPECT_EQ(csv.substr(0, csv.find('\n')).rfind("footing_scale,file,", 0), 0u);
  // The newline in the search text ties 0.75 to the start of a row.
  EXPECT_NE(csv.find("\n0.75,LINE1.DAT,"), std::string::npos);
}

}  // namespace
}  // namespace taven::study
