// The width of a plot's text as drawn, for laying out margins and labels so
// that no text is clipped. The plots name DejaVu Sans (the font of most
// Linux desktops, metrically the Bitstream Vera of others) first; the
// widths are its advance widths, rounded up.
#pragma once

#include <string>

namespace taven::study {

// The font family every plot's SVG names.
inline constexpr const char* PLOT_FONT_FAMILY =
    "DejaVu Sans, Bitstream Vera Sans, Verdana, sans-serif";

// The width, in the drawing's units, of `text` (UTF-8) at `font_size`, bold
// or not. A character outside printable ASCII counts a full em, wider than
// nearly every glyph of the font.
double text_width(const std::string& text, double font_size, bool bold = false);

}  // namespace taven::study
