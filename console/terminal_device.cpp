#include "console/terminal_device.h"

// The wide-character interface: glyphs outside ASCII reach a UTF-8 terminal.
#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "console/key_decoder.h"
#include "console/screen_glyphs.h"
#include "text/utf8.h"

namespace taven {

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;
struct termios g_saved_termios;
bool g_have_saved_termios = false;

// How long the rest of an escape sequence may take to arrive after its Esc.
constexpr int ESCAPE_DELAY_MS = 30;
TerminalCharset g_charset = TerminalCharset::ascii;

// Async-signal-safe restore: the saved terminal modes (echo, line input),
// plain attributes, the normal screen, a visible cursor.
void restore_terminal_raw() {
  if (g_have_saved_termios) tcsetattr(STDIN_FILENO, TCSANOW, &g_saved_termios);
  static const char reset[] = "\x1b[0m\x1b[?1049l\x1b[?25h\r\n";
  [[maybe_unused]] ssize_t n = write(STDOUT_FILENO, reset, sizeof reset - 1);
}

extern "C" void on_crash_signal(int sig) {
  restore_terminal_raw();
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

extern "C" void on_stop_signal(int sig) {
  // A second SIGQUIT while the first waits for the program to take it: the
  // program is stuck, and ends at once as after a crash.
  if (sig == SIGQUIT && g_stop_signal == SIGQUIT) {
    on_crash_signal(sig);
    return;
  }
  g_stop_signal = sig;
}

// Signals that end the program once it next waits for a key, after the
// recovery save and with its last screen in view (SIGQUIT then takes its
// own action: see end_by_signal).
void install_stop_signal_handlers() {
  struct sigaction stop {};
  stop.sa_handler = on_stop_signal;
  sigemptyset(&stop.sa_mask);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaction(sig, &stop, nullptr);
}

// Signals that end the program at once (the faults and abort): the terminal
// is restored, then the signal's default action ends the program with
// status 128 + signal.
void install_crash_signal_handlers() {
  struct sigaction crash {};
  crash.sa_handler = on_crash_signal;
  sigemptyset(&crash.sa_mask);
  crash.sa_flags = SA_RESETHAND;
  for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(sig, &crash, nullptr);
}

cchar_t shown_cell(char byte) {
  const wchar_t text[2] = {
      static_cast<wchar_t>(shown_character(static_cast<unsigned char>(byte), g_charset)), L'\0'};
  cchar_t cell{};
  setcchar(&cell, text, A_NORMAL, 0, nullptr);
  return cell;
}

void draw_rows(const VirtualScreen& screen) {
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    for (int c = 1; c < SCREEN_COLS || (c == SCREEN_COLS && r < SCREEN_ROWS); ++c) {
      const cchar_t cell = shown_cell(screen.cell(r, c));
      mvadd_wch(r - 1, c - 1, &cell);
    }
  }
  // The bottom-right cell: written as an insert, which moves nothing and so
  // never scrolls the screen.
  const cchar_t last = shown_cell(screen.cell(SCREEN_ROWS, SCREEN_COLS));
  mvins_wch(SCREEN_ROWS - 1, SCREEN_COLS - 1, &last);
  move(screen.cursor_row() - 1, screen.cursor_col() - 1);
}

// A key code of the terminal description as a key of the console; bytes
// stay bytes for the key decoder.
int console_code(int k) {
  if (k == KEY_ENTER) return '\r';
  if (k == KEY_BACKSPACE) return 127;
  if (k == KEY_F(12) || k == KEY_PRINT) return key::print_screen;
  if (k >= KEY_MIN) return key::other;
  return k;
}

// The next code within the escape delay, or NO_INPUT.
int code_within_escape_delay() {
  timeout(ESCAPE_DELAY_MS);
  const int k = getch();
  timeout(100);
  if (k == ERR) return NO_INPUT;
  if (k == KEY_RESIZE) {
    ungetch(KEY_RESIZE);
    return NO_INPUT;
  }
  return console_code(k);
}

long long steady_milliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

KeyDecoder g_decoder(code_within_escape_delay, steady_milliseconds);

}  // namespace

TerminalDevice::TerminalDevice() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw std::runtime_error("taven needs a terminal: start it in an 80 x 25 text window.");
  if (tcgetattr(STDIN_FILENO, &g_saved_termios) == 0) g_have_saved_termios = true;
  install_stop_signal_handlers();
  install_crash_signal_handlers();
  // A printer file that is a FIFO whose reader goes away fails the write
  // (EPIPE, a printer failure) instead of ending the program.
  std::signal(SIGPIPE, SIG_IGN);
  // The character type only: numbers are read and printed the same way
  // whatever the locale.
  std::setlocale(LC_CTYPE, "");
  g_charset = locale_charset();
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
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(25);
  timeout(100);
  curs_set(1);
  if (!large_enough()) {
    // Ask the terminal to resize itself (xterm window-size request).
    std::fputs("\x1b[8;25;80t", stdout);
    std::fflush(stdout);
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
    int code = g_decoder.take_pending();
    if (code == NO_INPUT) {
      const int k = getch();
      if (g_stop_signal != 0) throw ProgramInterrupted(g_stop_signal);
      if (k == ERR) continue;
      if (k == KEY_RESIZE) {
        if (!large_enough()) wait_until_large_enough(screen);
        clear();
        present(screen);
        continue;
      }
      code = console_code(k);
    }
    const int key_pressed = g_decoder.key_from(code);
    if (key_pressed == 3) throw ProgramInterrupted(SIGINT);  // Ctrl-C, as Ctrl-Break
    return key_pressed;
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

void end_by_signal(int signal_number) {
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
  std::_Exit(128 + signal_number);  // a signal whose action is to go on
}

void TerminalDevice::finish(const VirtualScreen& last_screen) {
  if (!active_) return;
  endwin();
  active_ = false;
  // endwin has left the alternate screen; draw the last screen once more on
  // the normal one, positioned, so it stays in view after the program ends.
  std::string out;
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    int last = SCREEN_COLS;
    while (last > 0 && shown_character(static_cast<unsigned char>(last_screen.cell(r, last)),
                                       g_charset) == U' ')
      --last;
    out += "\x1b[" + std::to_string(r) + ";1H";
    for (int c = 1; c <= last; ++c)
      out +=
          utf8_text(shown_character(static_cast<unsigned char>(last_screen.cell(r, c)), g_charset));
    // The rest of the row cleared; a full row has no rest (erasing there
    // would take its last character).
    if (last < SCREEN_COLS) out += "\x1b[K";
  }
  out += "\x1b[" + std::to_string(last_screen.cursor_row()) + ";" +
         std::to_string(last_screen.cursor_col()) + "H";
  std::fputs(out.c_str(), stdout);
  std::fflush(stdout);
}

}  // namespace taven
