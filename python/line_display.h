// How a Line shows itself: its repr, one line of its main data, and in a
// notebook the fields of the data review as tables, in the line's units.
#pragma once

#include <string>

#include "python/line_object.h"

namespace taven::python {

std::string line_repr(const LineObject& object);
std::string line_html(const LineObject& object);

// "BASE.DAT", "BASE.DAT (changed since)" or "" for a line of no file: where a
// line, or a result of it, comes from.
std::string line_origin(const std::string& file, bool changed);

// "1 phase", "3 phases".
std::string counted(size_t count, const std::string& one, const std::string& many);

}  // namespace taven::python
