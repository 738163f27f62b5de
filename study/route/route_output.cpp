/*
 * Writes a route's figures as CSV and as JSON from one set of cells, so both formats print the
 * same texts. section_cells fixes the names, order and kinds of the columns; route_cells and
 * route_csv_columns derive theirs from it, so a column is added there alone. route_csv_cells
 * builds one row per section and then the route's row, and json_figures counts on that last place.
 * Given a plan, the CSV shows the figures after treatment, while the JSON gives the given figures
 * first and those after treatment inside the plan's object.
 */
#include "study/route/route_output.h"

#include <cstdio>
#include <string_view>

#include "core/number_format.h"
#include "study/footing/footing_value.h"
#include "study/lines/line_warnings.h"
#include "study/output/json_text.h"
#include "study/output/rate_text.h"
#include "study/questions/target.h"
#include "study/route/route_report.h"

namespace taven::study {

namespace {

using Kind = CsvCell::Kind;

CsvCell text_cell(std::string name, std::string text) {
  return {std::move(name), Kind::text, std::move(text), 0};
}

// A number cell from its text, the number it stands for beside it.
CsvCell number_cell(std::string name, std::string text) {
  // An empty text is not parsed and leaves the number 0, so only the text tells a missing value
  // from a real zero.
  CsvCell cell{std::move(name), Kind::number, std::move(text), 0};
  if (!cell.text.empty()) cell.number = printed_text_value(cell.text);
  return cell;
}

CsvCell count_cell(std::string name, std::string text) {
  CsvCell cell = number_cell(std::move(name), std::move(text));
  cell.kind = Kind::count;
  return cell;
}

// There are three states: yes, no, and an empty text for a value that is not known, as for a
// failed section.
CsvCell yes_no_cell(std::string name, std::optional<bool> value) {
  return {std::move(name), Kind::yes_no, value ? (*value ? "yes" : "no") : "", 0};
}

// Indexed by kind in the order of FlashoverUnits: 0 backflash, 1 shielding, 2 total.
const char* const FLASHOVER_COLUMNS[] = {"flashovers_backflash", "flashovers_shielding",
                                         "flashovers_total"};

// Each column must be pushed on every path, with an empty text where there is no value, because
// the CSV header is taken from a blank section and the rows have to line up with it. A null
// treatment leaves towers_treated empty, which differs from a treatment of 0 towers.
std::vector<CsvCell> section_cells(const Route& route, const RouteSection& section,
                                   const SectionFigures& figures,
                                   const SectionTreatment* treatment) {
  const bool ok = figures.row.ok;
  const std::optional<Single> density = section_flash_density(section);
  std::vector<CsvCell> cells = {
      text_cell("kind", "section"),
      text_cell("section", section.name),
      count_cell("row", std::to_string(section.row)),
      text_cell("line", section.line_file),
      text_cell("line_name", section.line.line_name),
      number_cell("length", short_units_text(section.length, LENGTH_DECIMALS)),
      text_cell("length_unit", length_unit_name(route.unit)),
      text_cell("lightning", section.lightning == LightningSource::line_file
                                 ? "line_file"
                                 : lightning_source_name(section.lightning)),
      number_cell("lightning_value", section.lightning == LightningSource::line_file
                                         ? ""
                                         : shortest_decimal(section.lightning_given)),
      number_cell("thunder_days", shortest_decimal(section.line.thunder_days)),
      number_cell("flash_density", density ? shortest_decimal(*density) : ""),
      text_cell("footing", section.measured ? "measured" : "line_file"),
      text_cell("measured", section.measured_file),
      count_cell("measured_towers",
                 section.measured ? std::to_string(section.worst_first.size()) : ""),
      count_cell("towers_treated", treatment ? std::to_string(treatment->treated) : ""),
  };
  std::string treated;
  // The labels share one cell, parted by single spaces: A1 and A7 become "A1 A7".
  if (treatment)
    for (const std::string& label : treated_tower_labels(section, treatment->treated))
      treated += (treated.empty() ? "" : " ") + label;
  cells.push_back(text_cell("treated_towers", treated));
  cells.push_back(text_cell("status", ok ? "ok" : "failed"));
  // The loop runs for a failed row too, since the names are needed for its columns; only the texts
  // are emptied. That also hides the rates of a row add_up_route refused as too large, which the
  // row itself still holds.
  for (const NamedRate& rate : named_rates(figures.row))
    cells.push_back(number_cell(std::string(rate.name), ok ? machine_rate(rate.value) : ""));
  for (size_t k = 0; k < 3; ++k)
    cells.push_back(number_cell(FLASHOVER_COLUMNS[k],
                                ok ? units_text(figures.flashovers[k], FLASHOVER_DECIMALS) : ""));
  cells.push_back(number_cell("share", ok ? units_text(figures.share, SHARE_DECIMALS) : ""));
  cells.push_back(count_cell("rank", ok ? std::to_string(figures.rank) : ""));
  cells.push_back(
      yes_no_cell("unshielded", ok ? std::optional(figures.row.unshielded) : std::nullopt));
  cells.push_back(text_cell("error", figures.row.error));
  cells.push_back(text_cell("warning", warning_text(figures.row.warnings)));
  return cells;
}

std::vector<CsvCell> route_cells(const Route& route, const RouteFigures& figures,
                                 const RoutePlan* plan) {
  const RouteTotals& totals = figures.route;
  // The route's length cell below takes computed_length, the same sections its rates and
  // flashovers cover, so an incomplete route's row agrees with itself but leaves out the failed
  // sections' lengths.
  const bool complete = totals.computed == totals.sections;
  std::vector<CsvCell> cells;
  // The first section serves as a template: names and kinds are kept, values are wiped, and the
  // calls of set fill in what applies to a whole route. The route must therefore have at least one
  // section.
  for (const CsvCell& cell :
       section_cells(route, route.sections.front(), figures.sections.front(), nullptr)) {
    cells.push_back(cell);
    cells.back().text.clear();
    cells.back().number = 0;
  }
  // Cells are found by name, and a name that matches none changes nothing, so a column renamed in
  // section_cells has to be renamed in these calls as well. The number is parsed again to keep it
  // in step with the text.
  const auto set = [&](std::string_view name, const std::string& text) {
    for (CsvCell& cell : cells) {
      if (cell.name != name) continue;
      cell.text = text;
      if (cell.kind != Kind::text && cell.kind != Kind::yes_no && !cell.text.empty())
        cell.number = printed_text_value(cell.text);
    }
  };
  set("kind", "route");
  set("length", short_units_text(totals.computed_length, LENGTH_DECIMALS));
  set("length_unit", length_unit_name(route.unit));
  if (plan) set("towers_treated", std::to_string(plan->towers));
  set("status", complete ? "ok" : "incomplete");
  // This must follow the order of PrintedRates, km before mi within each kind, because
  // totals.rates is read by the same index.
  const std::array<const char*, 6> rate_names = {"backflash_km", "backflash_mi", "shielding_km",
                                                 "shielding_mi", "total_km",     "total_mi"};
  for (size_t r = 0; r < 6; ++r) set(rate_names[r], units_text(totals.rates[r], RATE_DECIMALS));
  for (size_t k = 0; k < 3; ++k)
    set(FLASHOVER_COLUMNS[k], units_text(totals.flashovers[k], FLASHOVER_DECIMALS));
  // The whole is written outright, since rounded shares may miss it: three equal sections have
  // 33.3 each, or 99.9 together. With a total of zero the cell stays empty.
  if (totals.flashovers[2] != 0) set("share", "100.0");
  if (!complete)
    set("error", std::to_string(totals.sections - totals.computed) + " of " +
                     std::to_string(totals.sections) +
                     " sections failed: the route's figures leave them out");
  return cells;
}

// A row's cells as a JSON object's members; an empty cell is left out (as a
// failed row of run leaves out its rates), but for the error and warning.
std::string json_object(const std::vector<CsvCell>& cells, const std::string& indent) {
  std::string out = indent + "{";
  bool first = true;
  for (const CsvCell& cell : cells) {
    // The kind is left out because the object's place, in "sections" or under "total", already
    // tells it.
    if (cell.name == "kind") continue;
    if (cell.text.empty() && cell.name != "error" && cell.name != "warning") continue;
    // The comma depends on whether a member has been written, not on the cell's position, as
    // skipped cells may come first.
    out += first ? "" : ", ";
    first = false;
    bool code_page = false;
    out += "\"" + cell.name + "\": ";
    switch (cell.kind) {
      case Kind::text:
        out += json_name(cell.text, code_page);
        // A text that json_name flags gets a second member beside it, such as
        // "line_name_code_page": 437.
        if (code_page) out += ", \"" + cell.name + "_code_page\": 437";
        break;
      case Kind::number:
      case Kind::count:
        // The text goes in without quotes, so it must already be a valid JSON number; empty ones
        // were skipped above.
        out += cell.text;
        break;
      case Kind::yes_no:
        out += cell.text == "yes" ? "true" : "false";
        break;
    }
  }
  return out + "}";
}

// The code page flag is dropped here, so strings written this way get no _code_page member, unlike
// the text cells of json_object.
std::string json_text(const std::string& text) {
  bool code_page = false;
  return json_name(text, code_page);
}

// The sections' objects and the route's, as members of an object.
std::string json_figures(const std::vector<std::vector<CsvCell>>& rows, const std::string& indent) {
  std::string out = indent + "\"sections\": [\n";
  // The last row is the route's and is kept for "total". With three rows, row 0 ends in a comma,
  // row 1 does not, and row 2 is the total.
  for (size_t i = 0; i + 1 < rows.size(); ++i)
    out += json_object(rows[i], indent + "  ") + (i + 2 < rows.size() ? ",\n" : "\n");
  out += indent + "],\n" + indent + "\"total\": " + json_object(rows.back(), "");
  return out;
}

}  // namespace

const std::vector<std::string>& route_csv_columns() {
  // Built once, on the first call, by running section_cells on a default section; only the names
  // are kept. section_cells must therefore cope with a section and figures that hold nothing.
  static const std::vector<std::string> columns = [] {
    Route route;
    route.sections.emplace_back();
    std::vector<std::string> names;
    for (const CsvCell& cell :
         section_cells(route, route.sections.front(), SectionFigures{}, nullptr))
      names.push_back(cell.name);
    return names;
  }();
  return columns;
}

std::vector<std::vector<CsvCell>> route_csv_cells(const Route& route, const RouteFigures& figures,
                                                  const RoutePlan* plan) {
  // With a plan, the figures passed in are not used: both the sections and the route's row come
  // from plan->after.
  const RouteFigures& shown = plan ? plan->after : figures;
  // The plan lists treatments by section index, so they are spread out to one slot per section; a
  // section the plan does not list keeps null. The pointers refer into the plan and are used only
  // during this call.
  std::vector<const SectionTreatment*> treatment_of(route.sections.size(), nullptr);
  if (plan)
    for (const SectionTreatment& t : plan->treatments) treatment_of[t.section] = &t;
  std::vector<std::vector<CsvCell>> rows;
  for (size_t i = 0; i < route.sections.size(); ++i)
    rows.push_back(section_cells(route, route.sections[i], shown.sections[i], treatment_of[i]));
  rows.push_back(route_cells(route, shown, plan));
  return rows;
}

std::string route_csv(const Route& route, const RouteFigures& figures, const RoutePlan* plan) {
  std::string out;
  bool first = true;
  for (const std::string& name : route_csv_columns()) {
    out += first ? "" : ",";
    append_csv_field(out, name);
    first = false;
  }
  out += "\n";
  for (const std::vector<CsvCell>& row : route_csv_cells(route, figures, plan)) {
    for (size_t i = 0; i < row.size(); ++i) {
      if (i > 0) out += ",";
      append_csv_field(out, row[i].text);
    }
    out += "\n";
  }
  return out;
}

std::string route_json(const Route& route, const RouteFigures& figures, const RoutePlan* plan) {
  std::string out = "{\n  \"route\": " + json_text(route.file) + ", \"length_unit\": \"" +
                    length_unit_name(route.unit) + "\",\n";
  // No plan is passed here, so these members show the figures as given, and the ranking below
  // follows the same figures. Failed sections are not in the ranking.
  out += json_figures(route_csv_cells(route, figures), "  ") + ",\n";
  out += "  \"ranking\": [";
  for (size_t r = 0; r < figures.ranking.size(); ++r)
    out += (r == 0 ? "" : ", ") + json_text(route.sections[figures.ranking[r]].name);
  out += "]";
  if (plan) {
    const RouteTarget& target = plan->target;
    out += ",\n  \"plan\": {\n    \"improve_to\": " + shortest_decimal(target.treated_ohms) +
           ", \"target\": \"" + (target.kind == RouteTargetKind::rate ? "rate" : "per_year") +
           "\", \"rate\": \"" + (target.rate.kind == RateKind::backflash ? "backflash" : "total") +
           "\"";
    // Units are written only for a rate target, as a target per year has no length unit to choose.
    if (target.kind == RouteTargetKind::rate)
      out += std::string(", \"units\": \"") + (target.rate.units == RateUnits::mi ? "mi" : "km") +
             "\"";
    out += ", \"at_most\": " + shortest_decimal(target.at_most) +
           ", \"met\": " + (plan->met ? "true" : "false") +
           ", \"towers\": " + std::to_string(plan->towers) + ",\n";
    out += "    \"before\": " + target_figure_text(plan->before.route, target) +
           ", \"after\": " + target_figure_text(plan->after.route, target) + ",\n";
    out += "    \"treated\": [";
    // Still true after the loop when nothing is treated, which closes the list as "[]" on one
    // line; otherwise the bracket goes on a line of its own.
    bool first = true;
    for (const SectionTreatment& t : plan->treatments) {
      out += first ? "\n" : ",\n";
      first = false;
      out += "      {\"section\": " + json_text(route.sections[t.section].name) +
             ", \"towers_treated\": " + std::to_string(t.treated) +
             ", \"above\": " + std::to_string(t.above) + ", \"measured_towers\": " +
             std::to_string(route.sections[t.section].worst_first.size()) + ", \"towers\": [";
      const std::vector<std::string> labels =
          treated_tower_labels(route.sections[t.section], t.treated);
      for (size_t i = 0; i < labels.size(); ++i) out += (i == 0 ? "" : ", ") + json_text(labels[i]);
      out += "]}";
    }
    out += first ? "],\n" : "\n    ],\n";
    out += "    \"after_figures\": {\n" +
           json_figures(route_csv_cells(route, figures, plan), "      ") + "\n    },\n";
    out += "    \"best\": [";
    // The best figures get the decimals of the quantity the target limits, so they can be compared
    // with the route's printed rate or flashovers a year.
    const int decimals = target.kind == RouteTargetKind::rate ? RATE_DECIMALS : FLASHOVER_DECIMALS;
    for (size_t k = 0; k < plan->best.size(); ++k) {
      char buf[48];
      std::snprintf(buf, sizeof buf, "%.*f", decimals, plan->best[k]);
      out += (k == 0 ? "" : ", ") + std::string(buf);
    }
    out += "]\n  }";
  }
  return out + "\n}\n";
}

}  // namespace taven::study
