// taven.route: taven-study route from Python. A route file, or rows of its
// columns, read by the same rules; the sections computed and added up, and
// the towers to treat for a target; the answer as objects, a DataFrame and
// the report taven-study prints.
#include "python/route_binding.h"

#include <pybind11/stl.h>

#include <map>
#include <memory>

#include "core/number_format.h"
#include "python/arguments.h"
#include "python/frames.h"
#include "python/html_table.h"
#include "python/interrupt.h"
#include "python/line_binding.h"
#include "python/line_display.h"
#include "python/line_state.h"
#include "python/measured_state.h"
#include "python/question_arguments.h"
#include "python/text_conversion.h"
#include "study/footing/footing_question.h"
#include "study/footing/footing_value.h"
#include "study/lines/line_study.h"
#include "study/output/study_message.h"
#include "study/questions/rate_choice.h"
#include "study/route/route_output.h"
#include "study/route/route_question.h"
#include "study/route/route_report.h"
#include "study/route/route_sections.h"

namespace py = pybind11;

namespace taven::python {

namespace {

// What a taven.RouteAnswer holds: the route as read, its answer, and the options and target behind
// that answer. The last two are kept so that route_state can carry them and route_from_state can
// ask the same question again. target is empty when improve_to was not given.
struct RouteResult {
  study::Route route;
  study::RouteAnswer answer;
  study::StudyOptions options;
  std::optional<study::RouteTarget> target;
};
using RouteHandle = std::shared_ptr<RouteResult>;

// A cell of a row given from Python: text as it is, a number as Python
// writes it (the shortest text that reads back as it), a path's name.
std::string cell_text(const std::string& column, py::handle value) {
  // None gives an empty cell, just as a column missing from the row's dict does in table_of_rows.
  if (value.is_none()) return "";
  if (PyUnicode_Check(value.ptr()) || PyBytes_Check(value.ptr()))
    return text_from_python(value, column);
  // Python's bool is a subclass of int, so this test has to come before the one for numbers.
  // Otherwise True would pass PyLong_Check and end up in the cell as the text "True".
  if (PyBool_Check(value.ptr()))
    throw py::type_error("rows: " + column + " takes a text or a number, not True or False");
  if (PyLong_Check(value.ptr()) || PyFloat_Check(value.ptr()))
    return py::cast<std::string>(py::repr(value));
  if (py::hasattr(value, "__fspath__")) return path_from_python(value);
  throw py::type_error("rows: " + column + " takes a text, a number or a path, not " +
                       std::string(py::str(value.get_type().attr("__name__"))));
}

// The rows as a route's table: the known columns in their order, then any
// other name (which the rules refuse, by name). A Line given as a row's
// line is kept aside, by the row, for the reader of the lines.
study::RouteTable table_of_rows(const py::iterable& rows, std::map<size_t, LineData>& lines) {
  // The rows are walked several times below, while an iterable such as a generator can be walked
  // only once. Collecting the dicts first allows that, and each py::dict holds its own reference,
  // so a row stays alive after the iterator has moved on.
  std::vector<py::dict> dicts;
  for (py::handle row : rows) {
    if (!py::isinstance<py::dict>(row)) throw py::type_error("rows: each row is a dict");
    dicts.push_back(py::reinterpret_borrow<py::dict>(row));
  }
  if (dicts.empty()) throw py::value_error("rows: a route needs at least one section");
  std::vector<std::string> names;
  // Keeps the order in which names are first added and drops repeats, so a column used by several
  // rows appears once in the header.
  const auto add_name = [&](const std::string& name) {
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  };
  // The outer loop runs over the known columns, so their order wins over the order of keys in the
  // dicts. Rows {"length": 5, "section": "A"} and {"colour": "x"} give section and length in the
  // order of route_columns, and the second loop then adds colour at the end.
  for (const std::string& column : study::route_columns())
    for (const py::dict& row : dicts)
      if (row.contains(py::str(column))) add_name(column);
  for (const py::dict& row : dicts)
    for (const auto& item : row) add_name(text_from_python(item.first, "a column's name"));
  study::RouteTable table;
  table.header = names;
  table.header_label = "rows";
  table.numbered_columns = false;
  for (size_t i = 0; i < dicts.size(); ++i) {
    study::RouteTableRow row;
    // Rows count from 0, so the first is labelled rows[0], as Python would index it. The same i is
    // the key of a Line kept in lines, which the source in route_argument looks up by index.
    row.row = i;
    row.label = "rows[" + std::to_string(i) + "]";
    for (const std::string& name : names) {
      const py::str key(name);
      // A missing key still takes up a cell, so that each row has as many cells as the header has
      // names and the positions agree.
      if (!dicts[i].contains(key)) {
        row.cells.emplace_back();
        continue;
      }
      const py::handle value = dicts[i][key];
      // A Line is caught before cell_text, which would refuse it as neither text, number nor path.
      // Its data goes aside under the row's index, and the cell gets its file name or, without
      // one, a placeholder, so that it is not empty.
      if (name == "line" && py::isinstance<LineObject>(value)) {
        const LineObject& line = py::cast<const LineObject&>(value);
        lines[i] = line.data;
        row.cells.push_back(line.file.empty() ? "(a Line)" : line.file);
        continue;
      }
      row.cells.push_back(cell_text(name, value));
    }
    table.rows.push_back(std::move(row));
  }
  return table;
}

// Takes rows whose last one is the route's total and leaves that one out: four rows give three
// dicts. Writing i + 1 < size rather than i < size - 1 keeps an empty vector from wrapping around
// to a huge count.
py::list section_dicts(const std::vector<std::vector<study::CsvCell>>& rows) {
  py::list list;
  for (size_t i = 0; i + 1 < rows.size(); ++i) list.append(cells_row(rows[i]));
  return list;
}

// Builds the plan property afresh at each access, so changes a caller makes to the dict do not
// reach the result. "before" and "after" are the same figure, the one the target is set on, taken
// from the route's totals without and with the treatment.
py::object plan_dict(const RouteResult& r) {
  if (!r.answer.plan) return py::none();
  const study::RoutePlan& plan = *r.answer.plan;
  py::dict out;
  out["met"] = plan.met;
  out["towers"] = plan.towers;
  out["before"] = study::target_figure(plan.before.route, plan.target);
  out["after"] = study::target_figure(plan.after.route, plan.target);
  py::list treated;
  for (const study::SectionTreatment& t : plan.treatments) {
    // t.section is an index into route.sections, so the plan can only be read together with the
    // route it was made for.
    const study::RouteSection& section = r.route.sections[t.section];
    py::dict item;
    item["section"] = text_to_python(section.name);
    item["towers_treated"] = t.treated;
    item["above"] = t.above;
    item["measured_towers"] = section.worst_first.size();
    py::list towers;
    // t.treated is a count, not a list of towers. The labels are worked out from the section and
    // that count, so "towers" and "towers_treated" come from the same number.
    for (const std::string& label : study::treated_tower_labels(section, t.treated))
      towers.append(text_to_python(label));
    item["towers"] = towers;
    item["footing"] = footing_values_list(t.footing);
    treated.append(item);
  }
  out["treated"] = treated;
  // Passing the plan gives the rows as they stand after treatment. The last row is the route's
  // own, which is why section_dicts skips it and back() reads it for total_after.
  const auto after = study::route_csv_cells(r.route, r.answer.figures, &plan);
  out["sections_after"] = section_dicts(after);
  out["total_after"] = cells_row(after.back());
  out["best"] = plan.best;
  py::list failures;
  for (const study::StudyRow& row : plan.failures) failures.append(text_to_python(row.error));
  out["failures"] = failures;
  return out;
}

// The one place that decides whether the plan is applied, shared by rows, to_frame and the HTML
// table so that they agree. The sections and total properties do not go through it and show the
// route before treatment.
std::vector<std::vector<study::CsvCell>> route_rows_cells(const RouteResult& r) {
  const study::RoutePlan* plan = r.answer.plan ? &*r.answer.plan : nullptr;
  return study::route_csv_cells(r.route, r.answer.figures, plan);
}

py::list route_rows(const RouteResult& r) {
  py::list rows;
  for (const auto& cells : route_rows_cells(r)) rows.append(cells_row(cells));
  return rows;
}

std::string route_html(const RouteResult& r) {
  const std::vector<std::string> shown = {"section", "length", "total_km",       "flashovers_total",
                                          "share",   "rank",   "towers_treated", "error"};
  HtmlTable table("taven.RouteAnswer " + r.route.file + (r.answer.plan ? ", after the plan" : "") +
                      " (lengths in " + study::length_unit_name(r.route.unit) + ")",
                  shown);
  for (const auto& cells : route_rows_cells(r)) {
    std::vector<std::string> row;
    // Walks the shown names on the outside, so the cells come out in the order of the table's head
    // whatever their order in the CSV. The route's own row has an empty section name, which is
    // shown as "(route)".
    for (const std::string& name : shown)
      for (const study::CsvCell& cell : cells)
        if (cell.name == name)
          row.push_back(cell.kind == study::CsvCell::Kind::text && cell.name == "section" &&
                                cell.text.empty()
                            ? "(route)"
                            : cell.text);
    table.add_row(row);
  }
  if (!r.answer.no_plan.empty()) table.add_note("no plan", r.answer.no_plan);
  return html_tables({table});
}

// What a pickled RouteAnswer carries: the route's sections as rows of its
// columns with each line and its measured towers, read again by the route
// file's rules, and the target and options, checked as the call checks
// them; the route is computed again.
py::tuple route_state(const RouteResult& r);
// Both functions are declared ahead of their bodies because bind_route_methods hands them to
// py::pickle, and __eq__ calls route_state.
RouteHandle route_from_state(const py::tuple& state);

using RouteClass = py::class_<RouteResult, RouteHandle>;

// Registers the read-only properties. Each getter builds its Python objects from the C++ result
// when it is read, so a returned list or dict is a copy that can be changed freely.
void bind_route_figures(RouteClass& answer) {
  answer
      .def_property_readonly(
          "sections",
          [](const RouteResult& r) {
            // No plan is passed here, so these are the sections before treatment even when a plan
            // was made; its figures are under plan as sections_after.
            return section_dicts(study::route_csv_cells(r.route, r.answer.figures));
          },
          "One dict per section, by the columns of taven-study route's CSV (see columns).")
      .def_property_readonly(
          "total",
          [](const RouteResult& r) {
            return cells_row(study::route_csv_cells(r.route, r.answer.figures).back());
          },
          "The route's row: its length, length-weighted rates and flashovers a year.")
      .def_property_readonly(
          "ranking",
          [](const RouteResult& r) {
            py::list names;
            // The ranking holds indexes into route.sections, which are turned into names here.
            // Changing the order of the sections after the answer is computed would make it point
            // at the wrong ones.
            for (size_t index : r.answer.figures.ranking)
              names.append(text_to_python(r.route.sections[index].name));
            return names;
          },
          "The computed sections' names, largest share of the flashovers a year first.")
      .def_property_readonly(
          "complete",
          [](const RouteResult& r) {
            return r.answer.figures.route.computed == r.answer.figures.route.sections;
          },
          "True when every section was computed.")
      .def_property_readonly("plan", &plan_dict,
                             "The plan, when improve_to was given, as a dict: met, towers, before "
                             "and after\n(the route's figure of the target), treated (each "
                             "section with measured towers:\nits towers_treated, above, "
                             "measured_towers, towers (ids, worst first) and footing),\n"
                             "sections_after, total_after, best (the best figure with at most k "
                             "towers, for\nk = 0 .. towers) and failures; None without a plan.")
      .def_property_readonly(
          "no_plan", [](const RouteResult& r) { return text_to_python(r.answer.no_plan); },
          "Why a plan asked for was not made ('' when it was, or none was asked for).")
      .def_property_readonly(
          "columns", [](const RouteResult&) { return study::route_csv_columns(); },
          "The columns of the rows: taven-study route's CSV columns.");
}

void bind_route_methods(RouteClass& answer) {
  answer
      .def("rows", &route_rows,
           "taven-study route's CSV rows as dicts: one per section (kind 'section'), then the\n"
           "route's (kind 'route'); after the plan when there is one. The numbers are numbers:\n"
           "row, measured_towers, towers_treated and rank ints, the rest floats; None for an\n"
           "empty cell.")
      .def(
          "to_frame",
          [](const RouteResult& r) {
            // The column names are taken from the first row, so at least one row is needed; the
            // route's own row provides it.
            return rows_frame(frame_columns(route_rows_cells(r).front()), route_rows(r));
          },
          "A pandas DataFrame of taven-study route's CSV: one row per section (kind 'section'),\n"
          "then the route's (kind 'route'); after the plan when there is one. Without pandas,\n"
          "the same rows as a list of dicts.")
      .def(
          "report",
          [](const RouteResult& r, const std::string& format) {
            // A null plan selects the report of the route as it stands. The csv and json writers
            // take the pointer and handle both cases, while the table has a separate function for
            // each.
            const study::RoutePlan* plan = r.answer.plan ? &*r.answer.plan : nullptr;
            if (format == "csv")
              return text_to_python(study::route_csv(r.route, r.answer.figures, plan));
            if (format == "json")
              return text_to_python(study::route_json(r.route, r.answer.figures, plan));
            if (format != "table")
              throw py::value_error("format must be 'table', 'csv' or 'json', not '" + format +
                                    "'");
            return text_to_python(plan ? study::plan_table(r.route, *plan)
                                       : study::route_table(r.route, r.answer.figures));
          },
          py::arg("format") = "table", "The report as taven-study route prints it.")
      .def("_repr_html_", &route_html)
      .def(
          "__eq__",
          [](const RouteResult& a, const py::object& b) {
            // Two answers are equal when their pickled states are: the same route, target, build
            // and beta. The figures are not compared, as they are computed from these. The type is
            // tested first, so comparing with another kind of object gives False instead of a
            // failed cast.
            return py::isinstance<RouteResult>(b) &&
                   route_state(a).equal(route_state(py::cast<const RouteResult&>(b)));
          },
          py::is_operator())
      .def(py::pickle(&route_state, &route_from_state))
      .def("__repr__", [](const RouteResult& r) {
        const study::RouteTotals& total = r.answer.figures.route;
        return "<taven.RouteAnswer " + std::string(py::repr(text_to_python(r.route.file))) + ": " +
               counted(total.sections, "section", "sections") + ", " +
               study::length_text(total.length, r.route.unit) + ", " +
               study::units_text(total.flashovers[2], study::FLASHOVER_DECIMALS) +
               " flashovers a year" + (r.answer.plan ? ", a plan" : "") + ">";
      });
}

}  // namespace

// Registers the RouteAnswer class. pybind11 can hand a RouteHandle to Python only once its class
// is registered, so this must have run before taven.route is called.
void bind_route_answer(py::module_& module) {
  RouteClass answer(
      module, "RouteAnswer",
      "A route of sections computed and added up, as taven-study route gives it\n"
      "(taven.route): each section's rates and flashovers a year, the route's total and\n"
      "length-weighted rates, the ranking, and the plan of towers to treat when asked.");
  bind_route_figures(answer);
  bind_route_methods(answer);
}

namespace {

study::LengthUnit length_unit_argument(const py::object& length_unit) {
  const std::string name = text_argument("length_unit", length_unit);
  const std::optional<study::LengthUnit> unit = study::parse_length_unit(name);
  if (!unit)
    throw py::value_error("length_unit must be 'km' or 'mi', not " + study::quoted_excerpt(name));
  return *unit;
}

// The target of a plan, when improve_to is given, refused as taven-study
// refuses its options.
std::optional<study::RouteTarget> route_target_argument(const py::object& improve_to,
                                                        const py::object& at_most,
                                                        const py::object& at_most_per_year,
                                                        const py::object& rate,
                                                        const py::object& units) {
  // Both limits are read before improve_to is looked at, so that a limit given alone is refused
  // rather than silently ignored: at_most=1.5 without improve_to is a ValueError. rate and units
  // are not looked at in that case.
  const std::optional<double> most = optional_number_argument("at_most", at_most);
  const std::optional<double> most_per_year =
      optional_number_argument("at_most_per_year", at_most_per_year);
  if (improve_to.is_none()) {
    if (most || most_per_year)
      throw py::value_error("at_most and at_most_per_year are the targets of improve_to");
    return std::nullopt;
  }
  const study::RateChoice choice = rate_choice_argument(rate, units, study::footing_target_rates());
  std::optional<study::RouteTarget> target;
  // target.emplace() makes an empty target in place and passes it on to be filled in. A refusal
  // comes back as a message and is thrown, so a partly filled target is not returned.
  if (auto refused = study::route_target_refused(ohms_text("improve_to", improve_to), most,
                                                 most_per_year, choice, target.emplace()))
    throw py::value_error(*refused);
  return target;
}

// The sections of a route file, or of rows given (dicts; a row's line may
// be a Line), read by the route file's rules.
study::Route route_argument(const py::object& route, study::LengthUnit unit) {
  study::RouteRead read;
  // Text and paths are picked out before the route is treated as rows. A str is itself iterable,
  // so without this test a file name would be walked character by character and refused as rows
  // that are not dicts.
  if (py::isinstance<py::str>(route) || py::isinstance<py::bytes>(route) ||
      py::hasattr(route, "__fspath__")) {
    const std::string path = path_from_python(route);
    // The path is already a C++ string, so the file and its lines can be read without holding the
    // interpreter. The release ends with this block, which means the lock is held again when the
    // errors are raised below.
    const py::gil_scoped_release release;
    read = study::read_route_file(path, unit);
  } else {
    std::map<size_t, LineData> lines;
    const study::RouteTable table = table_of_rows(py::iterable(route), lines);
    study::RouteSource source;
    source.name = "rows";
    source.unit = unit;
    // Gives the Line kept for this row when there is one, and otherwise reads the file named in
    // the cell. It runs while the interpreter is released, so it must not touch Python objects;
    // that is why table_of_rows has copied the data out beforehand. lines is captured by reference
    // and outlives the read.
    source.line = [&](size_t index, const std::string& path, std::string& error) {
      const auto given = lines.find(index);
      if (given != lines.end()) return std::optional<LineData>(given->second);
      return study::read_study_line(path, error);
    };
    const py::gil_scoped_release release;
    read = study::read_route_sections(table, source);
  }
  // The reader gathers its problems instead of stopping at the first, and they are joined here one
  // to a line, so that a user can mend all the reported cells at once.
  if (!read.route) {
    std::string message;
    for (const std::string& problem : read.errors)
      message += (message.empty() ? "" : "\n") + problem;
    throw py::value_error(message);
  }
  return std::move(*read.route);
}

// The route's figures and, with a target, the plan; Ctrl-C stops the plan
// between counts.
void answer_route(RouteResult& result, unsigned threads) {
  // A route that cannot be planned is refused before any computing starts. The route, options and
  // target must therefore be set in result before this is called.
  if (result.target) {
    if (auto refused = study::route_plan_refused(result.route)) throw py::value_error(*refused);
  }
  SignalCheck interrupted;
  // The computation runs without the interpreter, so other Python threads can go on meanwhile. The
  // callback ignores its two counts and serves only to check for an interrupt.
  result.answer = without_interpreter([&] {
    return study::answer_route(result.route, result.options, threads, result.target,
                               [&](size_t, size_t) { interrupted(); });
  });
}

// Writes a tuple of seven: the version 1, the file name, the length unit, the sections, the
// target, the build and beta. route_from_state reads them by position, so a change to the order or
// number has to be made in both, along with the version. Figures and the plan are left out because
// they are computed again.
py::tuple route_state(const RouteResult& r) {
  py::list sections;
  for (const study::RouteSection& section : r.route.sections) {
    // An empty name means that the lightning level comes from the line file, and the level is then
    // left empty too. Otherwise the name doubles as the column into which route_of_state puts the
    // level.
    const std::string lightning = section.lightning == study::LightningSource::line_file
                                      ? ""
                                      : study::lightning_source_name(section.lightning);
    // The ten items are read back by position in route_of_state. Labels, names and paths go as
    // bytes, which carry text that is not valid UTF-8 unchanged. The length goes as text because
    // it is read back as a cell, by the rules of a route file.
    sections.append(py::make_tuple(
        section.row, py::bytes(section.label), py::bytes(section.name),
        py::bytes(section.line_file), line_state(LineObject{section.line, section.line_file}),
        study::units_text(section.length, study::LENGTH_DECIMALS), lightning,
        lightning.empty() ? std::string() : shortest_decimal(section.lightning_given),
        py::bytes(section.measured ? section.measured_file : std::string()),
        section.measured ? py::object(measured_state(section.measured_footings))
                         : py::object(py::none())));
  }
  py::object target = py::none();
  if (r.target) {
    const bool rate = r.target->kind == study::RouteTargetKind::rate;
    // One number, at_most, serves both kinds of target, so the second item has to say whether it
    // limits the rate or the flashovers a year.
    target = py::make_tuple(double{r.target->treated_ohms}, rate ? "rate" : "per_year",
                            rate_kind_name(r.target->rate.kind),
                            rate_units_name(r.target->rate.units), r.target->at_most);
  }
  // Both branches are wrapped as py::object because the conditional operator needs a common type
  // for a float and None.
  const py::object beta =
      r.options.beta ? py::object(py::float_(double{*r.options.beta})) : py::object(py::none());
  return py::make_tuple(1, py::bytes(r.route.file), study::length_unit_name(r.route.unit), sections,
                        target, std::string(r.options.build->version), beta);
}

[[noreturn]] void refuse_route_state(const std::string& why) {
  throw py::value_error("not the state of a pickled taven.RouteAnswer: " + why);
}

// The route of a state, read by the route file's rules as rows of its
// columns, each section's line and measured towers given as carried.
study::Route route_of_state(const py::tuple& state, study::LengthUnit unit) {
  // Indexes the state without checking its size, so it must be called after route_from_state has
  // made sure of seven items.
  if (!PyBytes_Check(state[1].ptr()) || !py::isinstance<py::list>(state[3]))
    refuse_route_state("the route's name and sections wanted");
  study::RouteTable table;
  table.header = study::route_columns();
  table.header_label = "the pickled route";
  table.numbered_columns = false;
  // lines and measured get one entry for each table row, in the same order, and the callbacks
  // below find them by index. A row added without its two entries would shift those of the rows
  // after it.
  std::vector<LineData> lines;
  std::vector<std::optional<study::MeasuredFootings>> measured;
  for (py::handle item : state[3]) {
    if (!py::isinstance<py::tuple>(item) || py::len(item) != 10)
      refuse_route_state("a section of ten items wanted");
    const auto s = py::reinterpret_borrow<py::tuple>(item);
    // These four are cast to std::string below and written as bytes by route_state; a state
    // holding anything else there is refused with a clear message.
    for (const size_t i : {1, 2, 3, 8})
      if (!PyBytes_Check(s[i].ptr())) refuse_route_state("a section's texts wanted");
    study::RouteTableRow row;
    row.row = static_cast<size_t>(whole_argument("a section's row", s[0], 0, LONG_MAX));
    row.label = py::cast<std::string>(s[1]);
    std::map<std::string, std::string> cells = {
        {"section", py::cast<std::string>(s[2])},
        {"line", py::cast<std::string>(s[3])},
        {"length", text_argument("a section's length", s[5])},
        {"measured", py::cast<std::string>(s[8])}};
    const std::string lightning = text_argument("a section's lightning", s[6]);
    if (!lightning.empty()) cells[lightning] = text_argument("its level", s[7]);
    // Each cell is removed once its column has taken it, so what is left over has no column. A
    // state naming its lightning source "abc", for example, would leave that cell behind and be
    // refused with "no column abc" rather than lose the level unnoticed.
    for (const std::string& column : table.header) {
      const auto cell = cells.find(column);
      row.cells.push_back(cell == cells.end() ? std::string() : cell->second);
      if (cell != cells.end()) cells.erase(cell);
    }
    if (!cells.empty()) refuse_route_state("no column " + cells.begin()->first);
    lines.push_back(line_from_state(s[4]).data);
    measured.push_back(s[9].is_none() ? std::nullopt : std::optional(measured_from_state(s[9])));
    table.rows.push_back(std::move(row));
  }
  study::RouteSource source;
  source.name = py::cast<std::string>(state[1]);
  source.unit = unit;
  // The path in the cell is ignored and the carried line returned, so unpickling works where the
  // line files are absent or have changed since.
  source.line = [&](size_t index, const std::string&, std::string&) {
    return std::optional<LineData>(lines[index]);
  };
  source.measured = [&](size_t index, const std::string&, const study::MeasuredColumns&,
                        study::MeasuredFootings& towers, std::string& error) {
    // A section that names a measured file but carries no towers becomes an error of the reader,
    // which is not sent to the disk for them.
    if (!measured[index]) {
      error = "no measured towers carried";
      return false;
    }
    towers = *measured[index];
    return true;
  };
  study::RouteRead read = study::read_route_sections(table, source);
  if (!read.route) refuse_route_state(read.errors.empty() ? "no route" : read.errors.front());
  return std::move(*read.route);
}

RouteHandle route_from_state(const py::tuple& state) {
  // The size is tested first, since the later checks index the tuple. Any version but 1 is refused
  // before its items are interpreted.
  if (state.size() != 7 || !py::isinstance<py::int_>(state[0]) || py::cast<long>(state[0]) != 1)
    refuse_route_state("version 1 wanted");
  auto result = std::make_shared<RouteResult>();
  result->route = route_of_state(state, length_unit_argument(state[2]));
  if (!state[4].is_none()) {
    if (!py::isinstance<py::tuple>(state[4]) || py::len(state[4]) != 5)
      refuse_route_state("a target of five items wanted");
    const auto t = py::reinterpret_borrow<py::tuple>(state[4]);
    const bool rate = text_argument("the target's kind", t[1]) == "rate";
    // The limit goes back to the argument it came from, with None for the other: a "per_year"
    // target of 0.5 becomes at_most=None and at_most_per_year=0.5. Going through
    // route_target_argument applies the checks of a direct call to a pickled target as well.
    result->target =
        route_target_argument(t[0], rate ? py::object(t[4]) : py::object(py::none()),
                              rate ? py::object(py::none()) : py::object(t[4]), t[2], t[3]);
  }
  result->options = run_options(state[5], state[6]);
  // The number of threads is not part of the state, so the count is chosen here as for a call
  // without jobs. Unpickling repeats the whole computation, plan included, and can take as long as
  // the first call.
  answer_route(*result, thread_count(py::none()));
  return result;
}

}  // namespace

void bind_route(py::module_& module) {
  module.def(
      "route",
      [](const py::object& route, const py::object& length_unit, const py::object& improve_to,
         const py::object& at_most, const py::object& at_most_per_year, const py::object& rate,
         const py::object& units, const py::object& build, const py::object& beta,
         const py::object& jobs) {
        auto result = std::make_shared<RouteResult>();
        // The unit, target, options and job count are checked before the route is read, so a
        // mistake in one of them is reported without first reading the line files. answer_route
        // comes last because it needs the route, options and target in place.
        const study::LengthUnit unit = length_unit_argument(length_unit);
        const std::optional<study::RouteTarget> target =
            route_target_argument(improve_to, at_most, at_most_per_year, rate, units);
        result->options = run_options(build, beta);
        const unsigned threads = thread_count(jobs);
        result->route = route_argument(route, unit);
        result->target = target;
        answer_route(*result, threads);
        return result;
      },
      py::arg("route"), py::kw_only(), py::arg("length_unit") = "km",
      py::arg("improve_to") = py::none(), py::arg("at_most") = py::none(),
      py::arg("at_most_per_year") = py::none(), py::arg("rate") = "total", py::arg("units") = "km",
      py::arg("build") = "1.7", py::arg("beta") = py::none(), py::arg("jobs") = py::none(),
      "A route of sections, as taven-study route computes it: route is the path of a route\n"
      "file (a CSV file with a header: section, line, length and optionally thunder_days,\n"
      "flash_density, thunder_hours, measured, measured_column, measured_id_column) or rows\n"
      "of the same columns (dicts; a row's line may be a Line; paths relative to the\n"
      "current folder). length_unit 'km' or 'mi'. improve_to (ohm) with at_most (the\n"
      "route's length-weighted rate, of rate 'total' or 'backflash' in units 'km' or 'mi')\n"
      "or at_most_per_year (its flashovers a year) plans the fewest towers to treat.\n"
      "A bad cell is a ValueError naming every problem. Returns a RouteAnswer.");
}

}  // namespace taven::python
