// The printer LPT1.PRN never blocks the program: a FIFO of the name that
// nothing reads is a printer failure at once (the summary's "PRINTER ERROR
// !!!", the print-screen key's beep); one that is read takes the copy; a
// reader that goes away fails the line that meets it.
#include "files/printer_channel.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <string>

#include "core/run_time_error.h"
#include "files/steps.h"
#include "program/file_dialogs/data_summary.h"
#include "program/screen_frame.h"
#include "support/file_fixtures.h"
#include "support/harness.h"

namespace taven {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedProgram;

// Runs `work`; true when it returned within seconds. Otherwise it waits on
// the FIFO: a reader is opened to let it go on, and false is returned.
bool returns_without_waiting(const fs::path& fifo, const std::function<void()>& work) {
  auto done = std::async(std::launch::async, work);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) {
    done.get();
    return true;
  }
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  done.wait();
  ::close(reader);
  return false;
}

struct FifoPrinter {
  FifoPrinter() { EXPECT_EQ(mkfifo(path().c_str(), 0600), 0); }
  fs::path path() const { return p.scratch.path() / PRINTER_FILE_NAME; }
  ScriptedProgram p;
};

TEST(FifoPrinter, WithoutAReaderTheSummaryGivesThePrinterError) {
  FifoPrinter printer;
  printer.p.device.type("2\rx");
  printer.p.state.line = testing::example_line();
  EXPECT_TRUE(returns_without_waiting(printer.path(), [&] { printer.p.run(show_data_summary); }));
  EXPECT_EQ(printer.p.at(15, 1, 17), "PRINTER ERROR !!!");
  EXPECT_EQ(printer.p.device.beeps(), 1);
  EXPECT_TRUE(fs::is_fifo(printer.path()));

  EXPECT_TRUE(returns_without_waiting(printer.path(), [&] {
    try {
      open_printer(printer.p.scratch.path());
      ADD_FAILURE() << "opened";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.step(), files_step::open_printer);
      EXPECT_EQ(e.code(), error_code::device_fault);
    }
  }));
}

TEST(FifoPrinter, WithoutAReaderThePrintScreenKeyBeepsAndTheAnswerGoesOn) {
  FifoPrinter printer;
  printer.p.device.type("4");
  printer.p.device.press(key::print_screen);
  printer.p.device.type("2\r");
  Single got = 0;
  EXPECT_TRUE(returns_without_waiting(printer.path(), [&] {
    printer.p.run([&](ProgramState& s) { got = ask_number(s, 5, 1, "Value", 7); });
  }));
  EXPECT_EQ(got, 42);
  EXPECT_EQ(printer.p.device.beeps(), 1);
}

TEST(FifoPrinter, AReaderTakesTheCopyAndOneThatGoesAwayFailsTheLine) {
  FifoPrinter printer;
  const int reader = ::open(printer.path().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  auto channel = open_printer(printer.p.scratch.path());
  channel->write("first line");
  channel->end_line();
  char got[32] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 12);
  EXPECT_EQ(std::string(got, 12), "first line\r\n");

  // The program ignores SIGPIPE: a write then fails with EPIPE.
  struct sigaction ignore {};
  struct sigaction before {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &before);
  ::close(reader);
  try {
    channel->write("second line");
    channel->end_line();
    ADD_FAILURE() << "written without a reader";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.step(), files_step::write_printer);
  }
  sigaction(SIGPIPE, &before, nullptr);
}

// A reader that takes its time: the copy, 240 KB through a pipe of one page
// (of 64 KiB where it cannot be made smaller), waits for it and arrives whole.
TEST(FifoPrinter, AReaderThatWaitsGetsEveryByteOfALongCopy) {
  FifoPrinter printer;
  const int reader = ::open(printer.path().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ::fcntl(reader, F_SETPIPE_SZ, 4096);
  ASSERT_EQ(::fcntl(reader, F_SETFL, 0), 0);  // the reads wait
  const auto line = [](int n) { return "line " + std::to_string(n) + std::string(70, '.'); };
  auto printing = std::async(std::launch::async, [&] {
    auto channel = open_printer(printer.p.scratch.path());
    for (int n = 0; n < 3000; ++n) {
      channel->write(line(n));
      channel->end_line();
    }
  });  // the channel closed (printed or failed), the reader meets the end
  printing.wait_for(std::chrono::milliseconds(200));  // the pipe fills meanwhile
  std::string got;
  char buffer[8192];
  for (ssize_t n; (n = ::read(reader, buffer, sizeof buffer)) > 0;)
    got.append(buffer, static_cast<size_t>(n));
  ::close(reader);
  EXPECT_NO_THROW(printing.get());
  std::string expected;
  for (int n = 0; n < 3000; ++n) expected += line(n) + "\r\n";
  EXPECT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

}  // namespace
}  // namespace taven
