/*
 * Turns computed rows into the text and the HTML table that Python shows. record_title builds the
 * heading, which record_repr continues into a one-line summary and record_html uses in the caption
 * of figures_table. figures_table lays the figures out as three rates by two units, so it leans on
 * the order in which study::named_rates gives them. A failed row shows its error in place of
 * figures.
 */
#include "python/result_display.h"

#include "core/number_format.h"
#include "python/line_display.h"
#include "python/text_conversion.h"
#include "study/lines/line_warnings.h"
#include "study/output/rate_text.h"

namespace taven::python {

namespace {

// "backflash_km" of the rates, by their names, for the rows of a table.
const char* const RATE_LABELS[3] = {"backflash", "shielding", "total"};

std::string unshielded_label(const study::StudyRow& row, size_t rate) {
  return rate == 1 && row.unshielded ? "tripout (no shield wires)" : RATE_LABELS[rate];
}

}  // namespace

std::string record_title(const RunRecord& record, bool shown_in_python) {
  std::string text =
      shown_in_python ? python_repr(record.row.line_name) : "'" + record.row.line_name + "'";
  const std::string origin = line_origin(record.row.file, record.line_changed);
  if (!origin.empty()) text += " from " + (shown_in_python ? python_str(origin) : origin);
  for (size_t n = 0; n < record.varied.size(); ++n) {
    const std::optional<double>& value =
        n == 0 ? record.row.varied_value : record.row.second_varied_value;
    // Index 0 reads varied_value and a later index reads second_varied_value, so varied is meant
    // to hold at most two names. A name without a value is left out of the title.
    if (value) text += ", " + record.varied[n] + "=" + shortest_decimal(*value);
  }
  return text;
}

std::string record_repr(const RunRecord& record) {
  std::string text = "<taven.Result " + record_title(record, true) + ", build " +
                     std::string(record.options.build->version);
  // A failed row ends here with its error, so the rates below are read from a computed row.
  if (!record.row.ok) return text + ": " + python_str(record.row.error) + ">";
  for (const study::NamedRate& rate : study::named_rates(record.row))
    text += ", " + std::string(rate.name) + " " + study::printed_rate(rate.value);
  if (record.row.unshielded) text += ", no shield wires";
  if (record.row.warnings != 0) text += ", warning: " + study::warning_text(record.row.warnings);
  return text + ">";
}

// rows must hold at least one row, as the first one picks the row labels, and labels must match
// rows one to one.
HtmlTable figures_table(const std::string& caption, const std::vector<std::string>& labels,
                        const std::vector<const study::StudyRow*>& rows) {
  std::vector<std::string> head = {"flashovers"};
  for (const std::string& label : labels) {
    head.push_back(label + " per 100 km-years");
    head.push_back(label + " per 100 mi-years");
  }
  HtmlTable table(caption, head);
  for (size_t rate = 0; rate < 3; ++rate) {
    std::vector<std::string> cells = {unshielded_label(*rows.front(), rate)};
    for (const study::StudyRow* row : rows) {
      const auto named = study::named_rates(*row);
      // named_rates gives each rate as a pair, per km and then per mi: rate 1 reads entries 2 and
      // 3. A failed row gets blank cells, so the columns stay aligned with the head.
      cells.push_back(row->ok ? study::printed_rate(named[2 * rate].value) : "");
      cells.push_back(row->ok ? study::printed_rate(named[2 * rate + 1].value) : "");
    }
    table.add_row(cells);
  }
  for (size_t n = 0; n < rows.size(); ++n) {
    // With a single row the note needs no label to say which column it belongs to.
    const std::string label = rows.size() > 1 ? labels[n] + ": " : "";
    if (!rows[n]->ok) table.add_note("failed", label + rows[n]->error);
    if (rows[n]->warnings != 0)
      table.add_note("warning", label + study::warning_text(rows[n]->warnings));
  }
  return table;
}

std::string record_html(RunRecord& record) {
  const std::string caption = "taven.Result " + record_title(record, false) + ", build " +
                              std::string(record.options.build->version);
  HtmlTable table = figures_table(caption, {"printed"}, {&record.row});
  if (record.row.ok) {
    const RunFigures& rates = record.line_rates();
    table.add_note("BETA used", shortest_decimal(rates.beta));
    table.add_note("strokes to the line",
                   shortest_decimal(rates.strokes_to_line) + " per 100 km per year");
  }
  return html_tables({table});
}

std::string records_repr(const ResultList& results) {
  size_t failed = 0;
  for (const auto& record : results.records) failed += record->row.ok ? 0 : 1;
  return "<taven.Results of " + counted(results.records.size(), "line", "lines") + ", " +
         std::to_string(failed) + " failed>";
}

}  // namespace taven::python
