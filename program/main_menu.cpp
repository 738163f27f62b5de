/*
 * Runs the program from the banner to the exit status. After the start-up questions run_program
 * stays in the menu loop, which carries out one choice, redraws the menu and asks again until 6 is
 * chosen. The choices work on the same ProgramState, so data typed or loaded under one are what a
 * later summary, edit or calculation uses. A run-time error that reaches run_program ends the loop
 * and leads to the recovery step and exit status 1.
 */
#include "program/main_menu.h"

#include "program/calculation_stages/calculation_run.h"
#include "program/error_trap.h"
#include "program/file_dialogs/data_summary.h"
#include "program/file_dialogs/load_dialog.h"
#include "program/line_entry/edit_line_data.h"
#include "program/screen_frame.h"
#include "program/screen_print.h"

namespace taven {

void show_banner(ProgramState& state) {
  Console& con = state.console;
  const std::string stars(51, '*');
  // The rows are views, so the stars need a named string that outlives the loop; 51 of them from
  // column 17 reach column 67.
  const std::string_view rows[] = {stars,
                                   state.build.banner_name_line,
                                   state.build.banner_credit_line_1,
                                   state.build.banner_credit_line_2,
                                   state.build.banner_date_line,
                                   stars};
  int row = 3;
  for (std::string_view text : rows) {
    con.locate(row++, 17);
    con.write(text);
  }
}

void select_data_drive(ProgramState& state) {
  Console& con = state.console;
  while (true) {
    con.locate(18, 5);
    con.write("On Which Drive Will Your Data Be On?");
    state.data_drive = ask_text(state, 20, 5, "Enter A, B, C, or D", "A");
    const std::string& d = state.data_drive;
    if (d.size() == 1 && d[0] >= 'A' && d[0] <= 'D') return;
    if (d.size() == 1 && d[0] >= 'a' && d[0] <= 'd') {
      // Small letters lie 32 above the capitals in ASCII: c is 99 and becomes 67, which is C.
      state.data_drive = std::string(1, static_cast<char>(d[0] - 32));
      return;
    }
    con.beep();
  }
}

namespace {

void draw_main_menu(ProgramState& state) {
  Console& con = state.console;
  con.cls();
  state.screen_title = " M A I N  M E N U ";
  draw_screen_frame(state);
  struct Entry {
    int row;
    int col;
    const char* text;
  };
  static constexpr Entry entries[] = {{5, 5, "Do You Wish To:"},
                                      {7, 8, "1. Enter NEW DATA from KEYBOARD."},
                                      {9, 8, "2. Read OLD DATA from DISK DRIVE."},
                                      {11, 8, "3. Print SUMMARY of DATA"},
                                      {13, 8, "4. Modify EXISTING DATA."},
                                      {15, 8, "5. RUN PROGRAM with Current Data."},
                                      {17, 8, "6. QUIT."}};
  for (const Entry& e : entries) {
    con.locate(e.row, e.col);
    con.write(e.text);
  }
}

}  // namespace

void main_menu(ProgramState& state) {
  draw_main_menu(state);
  while (true) {
    // Enter alone gives 1, new data. The answer is compared as a number, so 2.5 matches no choice
    // and is asked again.
    const Single choice = ask_number(state, 20, 8, "Enter 1, 2, 3, 4, 5 or 6 :", 1);
    if (choice == 1) {
      // The base case is loaded first so that the entry screens show its values as current; choice
      // 4 runs the same screens on the data as they stand.
      load_base_case(state.line, state.build.base_case_name);
      edit_line_data(state);
    } else if (choice == 2) {
      // Esc at the file-name prompt comes back without a file.
      if (load_line_data(state)) show_data_review(state);
    } else if (choice == 3) {
      show_data_summary(state);
    } else if (choice == 4) {
      edit_line_data(state);
    } else if (choice == 5) {
      run_calculation(state);
      state.console.cls();
    } else if (choice == 6) {
      return;
    } else {
      state.console.beep();
      // A refused answer skips the redraw below, since no other screen has covered the menu.
      continue;
    }
    draw_main_menu(state);
  }
}

int run_program(ProgramState& state) {
  install_screen_printer(state);
  try {
    state.console.cls();
    show_banner(state);
    select_data_drive(state);
    main_menu(state);
    return 0;
  } catch (const RunTimeError& error) {
    terminate_with_recovery(state, error);
    return 1;
  }
}

}  // namespace taven
