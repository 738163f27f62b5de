/*
 * Writes the text that a terminal shows for a route and for its plan. route_table gives the
 * sections' inputs, their figures and their ranking; plan_table gives the outcome, the planned
 * sections, the figures before and after, and the towers to treat. Both build rows of cells for
 * lay_out_columns and share the helpers that format figures, so the same figure reads the same in
 * each table. Names, labels and error messages from the input pass through terminal_safe_text
 * before they are printed.
 */
#include "study/route/route_report.h"

#include <algorithm>

#include "core/number_format.h"
#include "study/footing/footing_report.h"
#include "study/footing/footing_value.h"
#include "study/lines/line_warnings.h"
#include "study/output/rate_text.h"
#include "study/output/terminal_text.h"
#include "study/questions/target.h"
#include "text/column_layout.h"
#include "text/utf8.h"

namespace taven::study {

namespace {

// The start of each column as lay_out_columns places it.
std::vector<size_t> column_starts(const std::vector<std::vector<std::string>>& rows) {
  // The first row sets the number of columns, so `rows` must not be empty. Rows with another
  // number of cells are passed over, which keeps a long failure message from widening a column.
  std::vector<size_t> width(rows.front().size(), 0);
  for (const auto& cells : rows)
    if (cells.size() == width.size())
      for (size_t i = 0; i < cells.size(); ++i)
        width[i] = std::max(width[i], shown_width(cells[i]));
  std::vector<size_t> starts;
  size_t at = 0;
  for (size_t w : width) {
    starts.push_back(at);
    // Two spaces part the columns: widths 7 and 9 put the first three starts at 0, 9 and 20. This
    // must match the gap of lay_out_columns, or the group headings drift off their columns.
    at += w + 2;
  }
  return starts;
}

// A line with each text starting at its column.
std::string placed(const std::vector<std::pair<size_t, std::string>>& texts) {
  std::string line;
  for (const auto& [at, text] : texts) {
    // Pads by bytes, which equals columns for the plain ASCII headings given here. A text whose
    // column is already passed follows on directly, without a space.
    if (line.size() < at) line.append(at - line.size(), ' ');
    line += text;
  }
  return line + "\n";
}

std::string rate_cell(WideWhole rate) {
  return units_text(rate, RATE_DECIMALS);
}
std::string flashover_cell(WideWhole flashovers) {
  return units_text(flashovers, FLASHOVER_DECIMALS);
}
std::string share_cell(WideWhole share) {
  return units_text(share, SHARE_DECIMALS) + "%";
}

// Stands over the six rate columns. Their own headings and gaps take at least 53 columns, so these
// 43 characters never run into the next heading.
const char* const RATES_HEADING = "rates per 100 km-years and per 100 mi-years";

// Six rates, then three flashover figures, in the order that figure_cells and route_figure_cells
// fill them. With the label in column 0, the rates start at column 1 and the flashovers at column
// 7, the two numbers used for the group headings.
const std::vector<std::string> FIGURE_HEAD = {"backflash", "/100mi",    "shielding",
                                              "/100mi",    "total",     "/100mi",
                                              "backflash", "shielding", "total"};

// The rates of a section as the row prints them (the table of run), and its
// flashovers a year.
std::vector<std::string> figure_cells(const StudyRow& row, const FlashoverUnits& flashovers) {
  // The rates come from the row itself through printed_rate, while the route's come from whole
  // units. named_rates must give six, in the order of the heading, or the row no longer fits the
  // table.
  std::vector<std::string> cells;
  for (const NamedRate& rate : named_rates(row)) cells.push_back(printed_rate(rate.value));
  for (WideWhole f : flashovers) cells.push_back(flashover_cell(f));
  return cells;
}

std::vector<std::string> route_figure_cells(const RouteTotals& totals) {
  std::vector<std::string> cells;
  for (WideWhole r : totals.rates) cells.push_back(rate_cell(r));
  for (WideWhole f : totals.flashovers) cells.push_back(flashover_cell(f));
  return cells;
}

// Says so when the sum leaves sections out, as in "route (4 of 5 sections)".
std::string route_row_label(const RouteTotals& totals) {
  if (totals.computed == totals.sections) return "route";
  return "route (" + std::to_string(totals.computed) + " of " + std::to_string(totals.sections) +
         " sections)";
}

// A row's note: its warning marks and what the shielding figure is.
std::string row_note(const StudyRow& row) {
  std::string note = warning_marks(row.warnings);
  if (row.unshielded)
    note += std::string(note.empty() ? "" : " ") + "no shield wires: shielding is the tripout rate";
  return note;
}

// The figures table: one row a section, the route's row last. `labels`:
// each section's first cell.
std::string figures_table(const RouteFigures& figures, const std::vector<std::string>& labels,
                          bool with_share, unsigned& warnings) {
  // A full row has the label, nine figures, the share if asked for, and a note. `labels` must run
  // parallel to the sections and be fit for the terminal already.
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> head = {"section"};
  head.insert(head.end(), FIGURE_HEAD.begin(), FIGURE_HEAD.end());
  if (with_share) head.emplace_back("share");
  rows.push_back(head);
  for (size_t i = 0; i < figures.sections.size(); ++i) {
    const SectionFigures& section = figures.sections[i];
    std::vector<std::string> cells = {labels[i]};
    // Gathers the warnings of all sections, failed ones included, so that the caller can explain
    // the marks in the footer. Bits already set by the caller stay set.
    warnings |= section.row.warnings;
    if (!section.row.ok) {
      // The message takes the place of all figures, which leaves the row with two cells;
      // column_starts skips it for that reason.
      cells.push_back("FAILED: " + terminal_safe_text(section.row.error) +
                      (section.row.warnings != 0 ? " " + warning_marks(section.row.warnings) : ""));
      rows.push_back(cells);
      continue;
    }
    const std::vector<std::string> figure = figure_cells(section.row, section.flashovers);
    cells.insert(cells.end(), figure.begin(), figure.end());
    if (with_share) cells.push_back(share_cell(section.share));
    cells.push_back(row_note(section.row));
    rows.push_back(cells);
  }
  std::vector<std::string> total = {route_row_label(figures.route)};
  const std::vector<std::string> figure = route_figure_cells(figures.route);
  total.insert(total.end(), figure.begin(), figure.end());
  // Written out, not added up from the sections' rounded shares: three equal sections show 33.3%
  // each, which would make 99.9%. With no flashovers there is nothing to share and the cell stays
  // blank.
  if (with_share) total.push_back(figures.route.flashovers[2] != 0 ? "100.0%" : "");
  total.emplace_back();
  rows.push_back(total);
  // The heading must get its blank notes cell before column_starts runs, because only rows as long
  // as the first are measured. `head` is a separate copy and stays one shorter, hence the + 1
  // below.
  rows.front().emplace_back();  // the notes' column
  std::vector<bool> right(head.size() + 1, true);
  right[0] = false;
  right.back() = false;
  const std::vector<size_t> starts = column_starts(rows);
  std::string out = placed({{starts[1], RATES_HEADING}, {starts[7], "flashovers a year"}});
  return out + lay_out_columns(rows, {"", right, true});
}

std::vector<std::string> section_labels(const Route& route) {
  std::vector<std::string> labels;
  for (const RouteSection& section : route.sections)
    labels.push_back(terminal_safe_text(section.name));
  return labels;
}

std::string flashovers_note(const Route& route) {
  const std::string unit = length_unit_name(route.unit);
  return "Flashovers a year: the printed rate per 100 " + unit + "-years x the length in " + unit +
         " / 100,\nto four decimals. The route's: the sum of the sections'; its rates: the sum of "
         "the\nprinted rates x the lengths / the length, to three decimals.\n";
}

// "T115 (244.8), T237 (191.1), ..." in lines of at most 79 columns, each
// line starting with `indent`.
std::string tower_list(const RouteSection& section, size_t treated, const std::string& indent) {
  std::string out;
  std::string line = indent;
  // No check against the number of towers here: `treated` must not exceed the size of worst_first,
  // and callers skip sections where it is 0.
  for (size_t i = 0; i < treated; ++i) {
    const MeasuredTower& tower = section.worst_first[i];
    const std::string item = terminal_safe_text(tower_label(tower)) + " (" +
                             shortest_decimal(tower.ohms) + ")" + (i + 1 < treated ? "," : "");
    // The 1 is the space before the item: at 70 characters, "T115 (244.8)," would make 70 + 1 + 13
    // = 84, so it moves to a new line. The first item of a line is placed however long it is,
    // otherwise an overlong one would leave an empty line. Lengths are counted in bytes.
    if (line.size() > indent.size() && line.size() + 1 + item.size() > 79) {
      out += line + "\n";
      line = indent;
    }
    line += (line.size() > indent.size() ? " " : "") + item;
  }
  return out + line + "\n";
}

// Only exactly 1 takes the singular, so 0 reads "0 towers".
std::string count_text(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string length_text(WideWhole length, LengthUnit unit) {
  return short_units_text(length, LENGTH_DECIMALS) + " " + length_unit_name(unit);
}

std::string route_heading(const Route& route) {
  // Adds up every section of the route, also those whose calculation failed, so this length can be
  // more than the one behind the route's rates.
  WideWhole length = 0;
  for (const RouteSection& section : route.sections) length += section.length;
  return terminal_safe_text(route.file) + ": " +
         count_text(route.sections.size(), "section", "sections") + ", " +
         length_text(length, route.unit) + "\n";
}

// The value shown is the one given with the source; the thunder days derived for the section have
// their own column in route_table.
std::string lightning_text(const RouteSection& section) {
  if (section.lightning == LightningSource::line_file) return "line file";
  return lightning_source_name(section.lightning) + " " + shortest_decimal(section.lightning_given);
}

std::string footing_source_text(const RouteSection& section) {
  if (!section.measured) return "line file";
  return count_text(section.worst_first.size(), "measured tower", "measured towers");
}

// Asking for more towers than were measured gives all of them. The labels are returned as they
// are, without terminal_safe_text, which a caller must apply before printing them to a terminal.
std::vector<std::string> treated_tower_labels(const RouteSection& section, size_t treated) {
  std::vector<std::string> labels;
  for (size_t i = 0; i < treated && i < section.worst_first.size(); ++i)
    labels.push_back(tower_label(section.worst_first[i]));
  return labels;
}

std::string route_table(const Route& route, const RouteFigures& figures) {
  std::string out = route_heading(route) + "\n";
  std::vector<std::vector<std::string>> rows = {
      {"section", "length " + length_unit_name(route.unit), "line", "lightning", "thunder days",
       "flash density", "footing"}};
  for (const RouteSection& section : route.sections) {
    // A section may have no flash density, which the table shows as "none" rather than as a
    // number.
    const std::optional<Single> density = section_flash_density(section);
    rows.push_back({terminal_safe_text(section.name),
                    short_units_text(section.length, LENGTH_DECIMALS),
                    terminal_safe_text(section.line_file), lightning_text(section),
                    shortest_decimal(section.line.thunder_days),
                    density ? shortest_decimal(*density) : "none", footing_source_text(section)});
  }
  out += lay_out_columns(rows, {"", {false, true, false, false, true, true, false}, true});
  out +=
      "Thunder days: the level each section is computed with; flash density: the ground\n"
      "flash density it gives, 0.04 x days^1.25 flashes per km2 and year.\n\n";
  // figures_table fills this in, so it has to run in a statement before table_footer reads it.
  unsigned warnings = 0;
  out += figures_table(figures, section_labels(route), true, warnings);
  out += table_footer(warnings) + flashovers_note(route);

  out += "\nSections by their share of the route's flashovers a year:\n";
  std::vector<std::vector<std::string>> ranked = {
      {"rank", "section", "flashovers a year", "share", "cumulative"}};
  WideWhole cumulative = 0;
  const WideWhole total = figures.route.flashovers[2];
  // The ranking holds indexes into the sections, largest figure first. The cumulative column is
  // rounded from the exact running sum: three equal sections read 33.3%, 66.7% and 100.0%, where
  // adding rounded shares would end at 99.9%.
  for (size_t index : figures.ranking) {
    const SectionFigures& section = figures.sections[index];
    cumulative += section.flashovers[2];
    ranked.push_back({std::to_string(section.rank), terminal_safe_text(route.sections[index].name),
                      flashover_cell(section.flashovers[2]), share_cell(section.share),
                      total != 0 ? share_cell(rounded_quotient(cumulative * 1000, total)) : ""});
  }
  out += lay_out_columns(ranked, {"", {true, false, true, true, true}, true});
  return out;
}

namespace {

// The target, the towers above the treated value, and whether and how the
// target is met.
std::string plan_outcome(const Route& route, const RoutePlan& plan, const std::string& ohms) {
  const RouteTarget& target = plan.target;
  std::string out = "Target: " + target_name(target, false) + " at most " +
                    shortest_decimal(target.at_most) + " " + target_unit(target) + "\n";
  // Counts every measured tower of the planned sections, while `above` counts only those a
  // treatment could improve. The verb below agrees with `above`: "1 of the 12 measured towers of 2
  // sections is above it".
  size_t measured = 0;
  size_t above = 0;
  for (const SectionTreatment& t : plan.treatments) {
    measured += route.sections[t.section].worst_first.size();
    above += t.above;
  }
  out += "Each tower treated is brought down to " + ohms + ", the worst first in its section;\n" +
         std::to_string(above) + " of the " +
         count_text(measured, "measured tower", "measured towers") + " of " +
         count_text(plan.treatments.size(), "section", "sections") + (above == 1 ? " is" : " are") +
         " above it.\n\n";
  // Both texts come from the route's printed units, the same the plan was made on, so the figure
  // shown after treatment can be compared with the target as it stands.
  const std::string before = target_figure_text(plan.before.route, target);
  const std::string after = target_figure_text(plan.after.route, target);
  // A plan that is met with no tower is told apart first; the next branch would otherwise speak of
  // treating 0 towers.
  if (plan.met && plan.towers == 0) {
    out += "The route meets the target as it is (" + before + "): no tower needs treating.\n";
  } else if (plan.met) {
    out += "Treating " + count_text(plan.towers, "tower", "towers") + " meets the target (" +
           before + " before, " + after + " after);\nno plan of fewer towers does.\n";
  } else {
    out += "Treating every tower above " + ohms +
           " does not meet the target;\nthe lowest figure is " + after + " " + target_unit(target) +
           " (" + before + " before), with " + count_text(plan.towers, "tower", "towers") +
           " treated.\n";
  }
  if (!plan.failures.empty())
    out += "The calculation failed for " + count_text(plan.failures.size(), "count", "counts") +
           " of towers treated (see the messages): such a count is no choice.\n";
  return out;
}

// The sections with measured towers: towers treated, and the section's
// figure of the target before and after.
std::string planned_sections(const Route& route, const RoutePlan& plan, const std::string& ohms) {
  const RouteTarget& target = plan.target;
  std::vector<std::vector<std::string>> rows = {
      {"section", "treated", "above " + ohms, "measured", "before", "after"}};
  for (const SectionTreatment& t : plan.treatments) {
    const RouteSection& section = route.sections[t.section];
    // These totals only carry one section's figures to target_figure_text, so that the section
    // shows the same kind of figure as the target. Only the two fields set here are read from
    // them; the rest keep their defaults.
    RouteTotals one_before;
    RouteTotals one_after;
    one_before.rates = plan.before.sections[t.section].rates;
    one_before.flashovers = plan.before.sections[t.section].flashovers;
    one_after.rates = plan.after.sections[t.section].rates;
    one_after.flashovers = plan.after.sections[t.section].flashovers;
    rows.push_back({terminal_safe_text(section.name), std::to_string(t.treated),
                    std::to_string(t.above), std::to_string(section.worst_first.size()),
                    target_figure_text(one_before, target), target_figure_text(one_after, target)});
  }
  return "\nThe sections with measured towers (before and after: " +
         (target.kind == RouteTargetKind::rate
              ? rate_name(target.rate.kind, false) + " " + rate_unit_text(target.rate.units)
              : std::string("flashovers a year") +
                    (target.rate.kind == RateKind::backflash ? " by backflash" : "")) +
         "):\n" + lay_out_columns(rows, {"", {false, true, true, true, true, true}, true});
}

// The route before and after, and each treated section's rows.
std::string figures_before_and_after(const Route& route, const RoutePlan& plan) {
  std::vector<std::vector<std::string>> figure_rows;
  std::vector<std::string> head = {""};
  head.insert(head.end(), FIGURE_HEAD.begin(), FIGURE_HEAD.end());
  figure_rows.push_back(head);
  // Pointers, so that the two sets of figures are not copied into the list. The labels differ from
  // a section's rows, where the name comes first and "before" or "after" follows.
  for (const auto& [label, totals] :
       {std::pair<std::string, const RouteTotals*>{"route before", &plan.before.route},
        {"route after", &plan.after.route}}) {
    std::vector<std::string> cells = {label};
    const std::vector<std::string> figure = route_figure_cells(*totals);
    cells.insert(cells.end(), figure.begin(), figure.end());
    figure_rows.push_back(cells);
  }
  for (const SectionTreatment& t : plan.treatments) {
    // A section with no tower treated has the same row before and after, since plan_route carries
    // it over, so it is left out.
    if (t.treated == 0) continue;
    for (const auto& [when, figures] :
         {std::pair<const char*, const RouteFigures*>{" before", &plan.before},
          {" after", &plan.after}}) {
      const SectionFigures& section = figures->sections[t.section];
      std::vector<std::string> cells = {terminal_safe_text(route.sections[t.section].name) + when};
      const std::vector<std::string> figure = figure_cells(section.row, section.flashovers);
      cells.insert(cells.end(), figure.begin(), figure.end());
      figure_rows.push_back(cells);
    }
  }
  // There is no notes column here, so the flags are as many as the headings; only the label is set
  // to the left.
  std::vector<bool> right(head.size(), true);
  right[0] = false;
  // Measured over all rows, section names included, so the group headings stand right however long
  // the names are.
  const std::vector<size_t> starts = column_starts(figure_rows);
  return "\n" + placed({{starts[1], RATES_HEADING}, {starts[7], "flashovers a year"}}) +
         lay_out_columns(figure_rows, {"", right, true}) + RATES_NOTE + flashovers_note(route);
}

// Each treated section's towers, worst first.
std::string treated_towers(const Route& route, const RoutePlan& plan) {
  std::string out = "\nTowers treated, worst first (measured ohm):\n";
  for (const SectionTreatment& t : plan.treatments) {
    // Also keeps tower_list from being called with no tower, when it would return a line of bare
    // indent.
    if (t.treated == 0) continue;
    const RouteSection& section = route.sections[t.section];
    out += "  " + terminal_safe_text(section.name) + ", " +
           count_text(t.treated, "tower:", "towers:") + "\n";
    out += tower_list(section, t.treated, "    ");
  }
  return out;
}

}  // namespace

std::string plan_table(const Route& route, const RoutePlan& plan) {
  // Formatted once and handed to the helpers, so the treated footing reads the same in the
  // sentences and in the column heading.
  const std::string ohms = shortest_decimal(plan.target.treated_ohms) + " ohm";
  std::string out = route_heading(route);
  out += plan_outcome(route, plan, ohms);
  out += planned_sections(route, plan, ohms);
  out += figures_before_and_after(route, plan);
  // A route that meets its target untouched has no towers to list, and the heading would stand
  // alone.
  if (plan.towers > 0) out += treated_towers(route, plan);
  return out;
}

}  // namespace taven::study
