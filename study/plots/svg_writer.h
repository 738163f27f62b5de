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

// <text> turned by `degrees` about (x, y) (-90: reading upwards, beside a
// vertical axis), anchored there.
std::string svg_turned_label(double x, double y, int degrees, const std::string& anchor,
                             const std::string& text, const std::string& attributes = "");

// An empty element, <NAME ATTRIBUTES/>, on a line of its own.
std::string svg_element(const std::string& name, const std::string& attributes);

// The shapes, their coordinates with two decimals, then the further
// attributes (stroke, fill, ...).
std::string svg_line(double x1, double y1, double x2, double y2, const std::string& attributes);
std::string svg_rect(double x, double y, double width, double height,
                     const std::string& attributes);
std::string svg_circle(double x, double y, double radius, const std::string& attributes);
// A path of the given outline ("M1,2 L3,4 Z").
std::string svg_path(const std::string& outline, const std::string& attributes);

}  // namespace taven::study
