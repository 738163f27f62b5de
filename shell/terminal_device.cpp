/*
 * Shows the virtual screen on a real terminal through curses and turns its keys into the program's
 * key codes. The constructor saves the terminal modes, installs the signal handlers and starts
 * curses; read_key then draws the screen and polls for a key. Stop signals only set a flag, which
 * the polling loops turn into ProgramInterrupted, while crash signals restore the terminal at
 * once. Either finish or the destructor leaves curses, with active_ keeping endwin from running
 * twice.
 */
#include "shell/terminal_device.h"

#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace taven {

namespace {

// A signal handler may write this type; volatile makes the polling loops read it afresh.
volatile std::sig_atomic_t g_stop_signal = 0;
struct termios g_saved_termios;
bool g_have_saved_termios = false;

// Async-signal-safe restore: the saved terminal modes, the normal screen,
// a visible cursor.
void restore_terminal_raw() {
  // Without saved modes the struct holds only zeros, and setting those would spoil the terminal.
  if (g_have_saved_termios) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
  static const char reset[] = "\x1b[?1049l\x1b[?25h\r\n";
  [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, reset, sizeof reset - 1);
}

extern "C" void on_stop_signal(int sig) {
  g_stop_signal = sig;
}

// Restores the terminal, then raises the signal again under its default action, so the process
// still ends by that signal and its parent sees it.
extern "C" void on_crash_signal(int sig) {
  restore_terminal_raw();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void install_signal_handlers() {
  struct sigaction stop {};
  stop.sa_handler = on_stop_signal;
  sigemptyset(&stop.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaction(sig, &stop, nullptr);
  struct sigaction crash {};
  crash.sa_handler = on_crash_signal;
  sigemptyset(&crash.sa_mask);
  // A second fault of the same kind inside the handler meets the default action instead of
  // entering the handler again.
  crash.sa_flags = SA_RESETHAND;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &crash, nullptr);
}

void draw_rows(const VirtualScreen& screen) {
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    const std::string row = screen.row_text(r);
    if (r < SCREEN_ROWS) {
      mvaddnstr(r - 1, 0, row.c_str(), SCREEN_COLS);
    } else {
      // The bottom-right cell cannot be written without scrolling on some
      // terminals; it is blank on every screen of the program anyway.
      mvaddnstr(r - 1, 0, row.c_str(), SCREEN_COLS - 1);
    }
  }
  // The virtual screen counts from 1 and curses from 0, so cell (1, 1) is drawn at (0, 0).
  move(screen.cursor_row() - 1, screen.cursor_col() - 1);
}

}  // namespace

TerminalDevice::TerminalDevice() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("taven needs a terminal: start it in an 80 x 25 text window.");
  // The modes must be saved before newterm and raw change them, and before the crash handler that
  // uses them is installed.
  if (tcgetattr(STDIN_FILENO, &g_saved_termios) == 0) g_have_saved_termios = true;
  install_signal_handlers();
  // An unknown or missing TERM falls back to the xterm family, which every
  // terminal emulator of today understands, instead of refusing to start.
  const char* term = std::getenv("TERM");
  SCREEN* screen = nullptr;
  for (const char* candidate : {term, "xterm-256color", "xterm", "vt100"}) {
    if (candidate == nullptr || *candidate == '\0') continue;
    screen = newterm(candidate, stdout, stdin);
    if (screen != nullptr) break;
  }
  if (screen == nullptr) throw std::runtime_error("cannot initialise the terminal");
  set_term(screen);
  screen_ = screen;
  active_ = true;
  // In raw mode Ctrl-C arrives as byte 3 and raises no signal, so the reading loops test for 3
  // themselves.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  // Curses waits 25 ms after an Escape byte for the rest of a key sequence, so a lone Escape is
  // reported quickly.
  set_escdelay(25);
  // getch gives ERR after 100 ms without a key, which lets the loops look at g_stop_signal
  // regularly.
  timeout(100);
  curs_set(1);
  if (!large_enough()) {
    // Ask the terminal to resize itself (xterm window-size request).
    std::fputs("\x1b[8;25;80t", stdout);
    std::fflush(stdout);
    // Up to ten reads of at most 100 ms give the terminal about a second to resize. getch also
    // takes in the new size, and keys typed meanwhile are dropped.
    for (int i = 0; i < 10 && !large_enough(); ++i) {
      const int k = getch();
      (void)k;
    }
  }
}

TerminalDevice::~TerminalDevice() {
  if (active_) {
    endwin();
    active_ = false;
  }
  if (screen_ != nullptr) delscreen(static_cast<SCREEN*>(screen_));
}

bool TerminalDevice::large_enough() const {
  return LINES >= SCREEN_ROWS && COLS >= SCREEN_COLS;
}

// Blocks until the window is big enough, then draws the screen itself. Keys other than Ctrl-C are
// discarded here.
void TerminalDevice::wait_until_large_enough(const VirtualScreen& screen) {
  while (!large_enough()) {
    erase();
    const std::string need = "taven needs a window of 80 columns and 25 rows.";
    const std::string have = "This one has " + std::to_string(COLS) + " columns and " +
                             std::to_string(LINES) + " rows. Please enlarge it.";
    mvaddnstr(0, 0, need.c_str(), COLS);
    if (LINES > 1) mvaddnstr(1, 0, have.c_str(), COLS);
    refresh();
    const int k = getch();
    if (g_stop_signal != 0) throw ProgramInterrupted(g_stop_signal);
    if (k == 3) throw ProgramInterrupted(SIGINT);
  }
  erase();
  draw_rows(screen);
  refresh();
}

void TerminalDevice::present(const VirtualScreen& screen) {
  if (!large_enough()) {
    wait_until_large_enough(screen);
    return;
  }
  draw_rows(screen);
  refresh();
}

int TerminalDevice::read_key(const VirtualScreen& screen) {
  present(screen);
  while (true) {
    const int k = getch();
    if (g_stop_signal != 0) throw ProgramInterrupted(g_stop_signal);
    if (k == ERR) continue;
    if (k == KEY_RESIZE) {
      if (!large_enough()) wait_until_large_enough(screen);
      // Forces a full repaint, since the resize may have left the terminal's contents different
      // from what curses believes is there.
      clear();
      present(screen);
      continue;
    }
    if (k == 3) throw ProgramInterrupted(SIGINT);  // Ctrl-C, as Ctrl-Break
    if (k == '\r' || k == '\n' || k == KEY_ENTER) return key::enter;
    if (k == KEY_BACKSPACE || k == 127 || k == 8) return key::backspace;
    if (k == 27) return key::escape;
    if (k >= 32 && k < 127) return k;
    return key::other;
  }
}

void TerminalDevice::beep() {
  ::beep();
}

ClockReading TerminalDevice::now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char date[16];
  char time[16];
  std::strftime(date, sizeof date, "%m-%d-%Y", &local);
  std::strftime(time, sizeof time, "%H:%M:%S", &local);
  return {date, time};
}

// Must run while curses is active; a second call does nothing.
void TerminalDevice::finish(const VirtualScreen& last_screen) {
  if (!active_) return;
  endwin();
  active_ = false;
  // endwin has left the alternate screen; draw the last screen once more on
  // the normal one, positioned, so it stays in view after the program ends.
  std::string out;
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    std::string row = last_screen.row_text(r);
    while (!row.empty() && row.back() == ' ') row.pop_back();
    // Trailing blanks are trimmed above, so the erase to the end of the row removes older text
    // there.
    out += "\x1b[" + std::to_string(r) + ";1H" + row + "\x1b[K";
  }
  out += "\x1b[" + std::to_string(last_screen.cursor_row()) + ";" +
         std::to_string(last_screen.cursor_col()) + "H";
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace taven
