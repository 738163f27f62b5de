#include "program/calculation_stages/beta_dialog.h"

#include "calculation/shielding/shielding_setup.h"
#include "console/line_input.h"
#include "core/number_format.h"
#include "program/screen_frame.h"
#include "text/basic_print.h"

namespace taven {

namespace {

bool is_accept_answer(const std::string& answer) {
  return answer == "Y" || answer == "y" || answer == "N" || answer == "n";
}

// "Enter NEW value of BETA? " at the cursor; a number too large for a
// single-precision value is answered with the beep and asked again.
Single read_new_beta(ProgramState& state) {
  Console& con = state.console;
  const int row = con.cursor_row();
  while (true) {
    con.locate(row, 1);
    bool overflow = false;
    const Single value = numeric_value(input_item(con, "Enter NEW value of BETA"), &overflow);
    if (!overflow) return value;
    con.beep();
  }
}

}  // namespace

void hold_beta_dialog(ProgramState& state, Single conductor_avg_height) {
  state.beta = ask_number(state, 3, 1, "Value of BETA (Enter 0 for our guess)", state.beta);
  if (state.beta == 0) {
    state.beta = beta_guess(conductor_avg_height);
    state.console.locate(5, 1);
    Print(state.screen_out).text(state.build.beta_guess_text).number(state.beta).end_line();
    std::string answer;
    do {
      answer = ask_text(state, 6, 1, "Accept (Y/N)", "Y");
    } while (!is_accept_answer(answer));
    if (answer == "N" || answer == "n") state.beta = read_new_beta(state);
  }
}

}  // namespace taven
