/*
 * Runs the shielding stage and leaves its rates in the program state. A line without shield wires
 * gets one tripout rate; otherwise the exposed conductors are evaluated in turn and their
 * contributions summed. Results go to the screen and, when results_output gives a channel, to the
 * results file as well. The stage ends by waiting for a key.
 */
#include "shielding/shielding_stage.h"

#include "shell/basic_print.h"
#include "shell/run_time_error.h"
#include "shell/screen_frame.h"
#include "shielding/beta_dialog.h"
#include "shielding/exposed_conductor.h"
#include "shielding/results_output.h"
#include "shielding/shielding_setup.h"
#include "shielding/steps.h"
#include "shielding/unshielded_line.h"

namespace taven {

namespace {

constexpr const char* REQUIRED_ANGLE_LINE =
    "THE SHIELD ANGLE REQUIRED FOR CONDUCTOR ##  IS =  ####.##  DEGREES";
constexpr const char* ACTUAL_ANGLE_LINE =
    "THE ACTUAL SHIELD ANGLE FOR CONDUCTOR   ##  IS =  ####.##  DEGREES";

void print_bundle_warning(ProgramState& state) {
  Print(state.screen_out).text(BUNDLE_WARNING_LINE).end_line();
}

void write_angle_lines(const ProgramState& state, OutputChannel& out, Single conductor,
                       const ConductorExposure& e) {
  // This choice affects the results file alone; the screen lines are printed from the templates in
  // either case.
  if (state.build.free_format_angle_lines) {
    Print(out)
        .text("THE SHIELD ANGLE REQUIRED FOR CONDUCTOR ")
        .number(conductor)
        .text(" IS ")
        .number(e.required_angle_degrees)
        .text(" DEGREES")
        .end_line();
    Print(out)
        .text("THE ACTUAL SHIELD ANGLE FOR CONDUCTOR   ")
        .number(conductor)
        .text(" IS ")
        .number(e.actual_angle_degrees)
        .text(" DEGREES")
        .end_line();
    return;
  }
  Print(out).using_template(REQUIRED_ANGLE_LINE, {conductor, e.required_angle_degrees}).end_line();
  Print(out).using_template(ACTUAL_ANGLE_LINE, {conductor, e.actual_angle_degrees}).end_line();
}

// Works through the exposed conductors from 1, the first slot used in exposed_phase. The order
// matters because the first pass settles the BETA that the later ones use.
void evaluate_exposed_conductors(ProgramState& state) {
  const LineData& line = state.line;
  const ShieldWireGeometry geometry = shield_wire_geometry(line, state.build);
  state.sw_tower_height = geometry.sw_tower_height;
  state.strokes_to_line = geometry.strokes_to_line;
  // The sum starts afresh, so a repeated run does not add to the previous rate.
  state.shielding_failure_rate = 0;
  const int passes = exposed_conductor_passes(line);
  for (int k = 1; k <= passes; ++k) {
    ExposedConductorInput input = exposed_conductor_input(line, k, geometry);
    // The dialog is held once, with the first conductor's average height. It has to come before
    // state.beta is copied into the input, or the first pass would use the old value.
    if (k == 1) hold_beta_dialog(state, input.conductor_avg_height);
    input.beta = state.beta;
    const ConductorExposure exposure = evaluate_exposed_conductor(input, line, state.build);
    if (exposure.bundle_count_assumed) print_bundle_warning(state);
    OutputChannel* file = results_output(state);
    // An untreated conductor ends the whole evaluation: the later ones are not looked at, and the
    // rate keeps the sum of the passes before it.
    if (!exposure.treated) {
      Print(state.screen_out).text(HAND_CALCULATION_LINE).end_line();
      if (file != nullptr) Print(*file).text(HAND_CALCULATION_LINE).end_line();
      return;
    }
    // The addition is done in extended precision, but the running sum is rounded to single after
    // each pass, so the order of the conductors can affect the last digits.
    state.shielding_failure_rate =
        store(static_cast<Extended>(state.shielding_failure_rate) + exposure.contribution,
              shielding_step::shielding_failure_rate);
    const Single conductor = line.exposed_phase[k];
    state.screen_out.end_line();
    Print(state.screen_out)
        .using_template(REQUIRED_ANGLE_LINE, {conductor, exposure.required_angle_degrees})
        .end_line();
    Print(state.screen_out)
        .using_template(ACTUAL_ANGLE_LINE, {conductor, exposure.actual_angle_degrees})
        .end_line();
    if (file != nullptr) {
      write_angle_lines(state, *file, conductor, exposure);
      Print(*file).text(" ").end_line();
    }
  }
}

}  // namespace

void run_unshielded_calculation(ProgramState& state) {
  // Sets the same two results as the other branch, with the tripout rate standing as the shielding
  // failure rate. sw_tower_height is left as it was.
  const UnshieldedLine u = compute_unshielded_line(state.line, state.build);
  if (u.bundle_count_assumed) print_bundle_warning(state);
  state.strokes_to_line = u.strokes_to_line;
  state.shielding_failure_rate = u.tripout_rate;
  // One lambda serves both channels, so screen and file carry the same sentence.
  const auto tripout_line = [&](OutputChannel& out) {
    Print(out)
        .text("With No Shield Wires, the Tripout Rate Is")
        .number(u.tripout_rate)
        .text(" Per 100 km-yr.")
        .end_line();
  };
  tripout_line(state.screen_out);
  if (OutputChannel* file = results_output(state)) {
    tripout_line(*file);
    state.screen_out.end_line();
  }
}

void run_shielding_calculation(ProgramState& state) {
  state.screen_title = SHIELDING_TITLE;
  draw_screen_frame(state);
  if (OutputChannel* file = results_output(state)) write_title_line(state, *file);
  if (state.line.shield_wire_count == 0) {
    run_unshielded_calculation(state);
  } else {
    evaluate_exposed_conductors(state);
  }
  state.screen_out.end_line();
  Print(state.screen_out).text("Press Any Key to Continue.").end_line();
  // Which key was pressed does not matter; the wait keeps the results in view.
  state.console.wait_key();
}

}  // namespace taven
