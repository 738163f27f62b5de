// The screen frame, the field-input routine, report paging and the title line.
#pragma once

#include <string_view>

#include "program/field_request.h"
#include "program/program_state.h"
#include "text/output_channel.h"
#include "text/title_line.h"

namespace taven {

// Clears the screen; title on row 1 between dashes, footer with date and time
// on row 25; cursor at row 2, column 1.
void draw_screen_frame(ProgramState& state);

// Reads one field: the prompt at its row and column, the current value
// after it, then the answer typed there. A number too large for single
// precision is refused with the beep and asked again.
FieldAnswer input_field(ProgramState& state, const FieldRequest& field);

// Convenience forms of input_field for the screens.
Single ask_number(ProgramState& state, int row, int col, std::string_view prompt, Single current);
std::string ask_text(ProgramState& state, int row, int col, std::string_view prompt,
                     std::string_view current);

// Counts one report line; after 23 lines on a page, "HIT ANY KEY TO
// CONTINUE.", a key, and the frame again.
void count_screen_line(ProgramState& state);
// Whether a report device name is the screen, "SCRN:" in any letter case.
bool names_screen_device(std::string_view device);

// count_screen_line only when the report goes to the screen device.
void count_report_line(ProgramState& state);

// The 80-character title line of screen_title (as the frame draws it on row
// 1) written to the channel, with a line end.
void write_title_line(ProgramState& state, OutputChannel& out);

}  // namespace taven
