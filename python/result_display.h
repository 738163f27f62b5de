// How a Result, and a list of them, show themselves: the repr names the
// line, where it comes from, the build and the printed figures; in a
// notebook a table of the six printed rates (per 100 km-years and per 100
// mi-years), the BETA and the warnings, or the failure.
#pragma once

#include <string>

#include "python/html_table.h"
#include "python/run_record.h"

namespace taven::python {

std::string record_repr(const RunRecord& record);
std::string record_html(RunRecord& record);
std::string records_repr(const ResultList& results);

// Where a result comes from: "'NAME' from BASE.DAT, tower_height=45", the
// texts as Python shows them (a repr) or as bytes (a table, which shows them
// as taven-study's tables do).
std::string record_title(const RunRecord& record, bool shown_in_python);

// The figures of rows side by side: a column for each labelled row.
HtmlTable figures_table(const std::string& caption, const std::vector<std::string>& labels,
                        const std::vector<const study::StudyRow*>& rows);

}  // namespace taven::python
