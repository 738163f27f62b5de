// The pieces every plot of taven-study writes into its SVG document.
#pragma once

#include <string>

namespace taven::study {

// Text for an SVG element or attribute: &, <, > and " escaped.
std::string svg_escape(const std::string& text);

// A value for a tick label: up to six significant digits.
std::string svg_number(double value);

// A coordinate: two decimals.
std::string svg_coordinate(double value);

// The XML declaration, the opening <svg> element of that size and a white
// background.
std::string svg_document_start(double width, double height);

// <text> at (x, y) with the given anchor ("start", "middle", "end") and
// further attributes.
std::string svg_label(double x, double y, const std::string& anchor, const std::string& text,
                      const std::string& attributes = "");

}  // namespace taven::study
