/*
 * Ends a run by turning the two stored rates into the final figures and printing the same block of
 * lines to the screen and, when one is open, to the results file. The file gets its title before
 * the figures are made and its result lines only after the key press. The state is then reset so
 * that the next run starts without a results file.
 */
#include "results/final_results_stage.h"

#include <string>

#include "results/steps.h"
#include "shell/basic_print.h"
#include "shell/screen_frame.h"
#include "shielding/results_output.h"

namespace taven {

namespace {

// Shared by the three per-mile lines; the blanks put its equals sign under that of the
// per-kilometre line above.
constexpr const char* MI_LINE = "                         = ###.###  FLASHOVERS/100 MI-YEARS";

// The result lines (without the closing key prompt); `blank` is what the
// empty lines hold: nothing on the screen, one blank in the results file.
void print_result_lines(OutputChannel& out, const FinalFigures& f, const char* blank) {
  const std::string stars(65, '*');
  Print(out).text(stars).end_line();
  Print(out).text(blank).end_line();
  Print(out)
      .using_template("  THE BACKFLASHOVER RATE = ###.###  FLASHOVERS/100 KM-YEARS",
                      {f.backflash_km})
      .end_line();
  Print(out).using_template(MI_LINE, {f.backflash_mi}).end_line();
  Print(out).text(blank).end_line();
  Print(out).text("  THE SHIELDING FAILURE").end_line();
  Print(out)
      .using_template("          FLASHOVER RATE = ###.###  FLASHOVERS/100 KM-YEARS",
                      {f.shielding_km})
      .end_line();
  Print(out).using_template(MI_LINE, {f.shielding_mi}).end_line();
  Print(out).text(blank).end_line();
  Print(out)
      .using_template("  TOTAL FLASHOVER RATE   = ###.###  FLASHOVERS/100 KM-YEARS", {f.total_km})
      .end_line();
  Print(out).using_template(MI_LINE, {f.total_mi}).end_line();
  Print(out).text(blank).end_line();
  Print(out).text(stars).end_line();
}

}  // namespace

FinalFigures show_final_results(ProgramState& state) {
  state.screen_title = FINAL_RESULTS_TITLE;
  draw_screen_frame(state);
  state.screen_out.end_line();
  if (OutputChannel* file = results_output(state)) write_title_line(state, *file);
  const FinalFigures figures = final_figures(state.backflash_rate, state.shielding_failure_rate);
  // The state takes over the cut value, so later readers see the shielding rate that was shown,
  // not the one the shielding stage stored.
  state.shielding_failure_rate = figures.shielding_km;
  print_result_lines(state.screen_out, figures, "");
  Print(state.screen_out).text("HIT ANY KEY FOR MAIN MENU").end_line();
  state.console.wait_key();
  if (OutputChannel* file = results_output(state)) {
    print_result_lines(*file, figures, " ");
    // Closed explicitly, with its own step number, before the reset below drops the channel.
    state.results_file->close(results_step::close_results_file);
  }
  state.results_file.reset();
  state.output_to_file = 0;
  return figures;
}

}  // namespace taven
