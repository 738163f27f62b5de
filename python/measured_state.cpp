/*
 * Writes measured footings as a tuple of four items (towers, column, whether there are ids,
 * skipped rows) and reads them back. The reader checks the type of each item before it casts it,
 * then passes every resistance through measured_ohms and every row number through whole_argument,
 * so a state altered by hand meets the same rules as one written here.
 */
#include "python/measured_state.h"

#include <climits>

#include "core/number_format.h"
#include "python/arguments.h"
#include "study/footing/footing_question.h"
#include "study/footing/footing_value.h"

namespace py = pybind11;

namespace taven::python {

namespace {

[[noreturn]] void refuse(const std::string& why) {
  throw py::value_error("not the state of pickled measured footings: " + why);
}

}  // namespace

Single measured_ohms(py::handle value) {
  // The number is narrowed to a Single, written as its shortest decimal and read by the rule for
  // treated footings. It must come back as the same single and also equal the number given: 12.5
  // passes, but Python's 0.1 does not, because no single equals it. States written by
  // measured_state hold widened singles, which meet this condition.
  const double number = number_argument("a measured tower", value);
  const auto single = static_cast<Single>(number);
  std::string error;
  const std::optional<Single> taken =
      study::treated_footing(shortest_decimal(single), "a measured tower", error);
  if (!taken || *taken != single || static_cast<double>(single) != number) refuse(error);
  return single;
}

py::tuple measured_state(const study::MeasuredFootings& measured) {
  py::list towers;
  // The id goes out as bytes, so text in any encoding comes back unchanged.
  for (const study::MeasuredTower& tower : measured.towers)
    towers.append(py::make_tuple(double{tower.ohms}, tower.row, py::bytes(tower.id)));
  py::list skipped;
  for (const size_t row : measured.skipped_rows) skipped.append(row);
  return py::make_tuple(towers, py::bytes(measured.column), measured.has_ids, skipped);
}

study::MeasuredFootings measured_from_state(py::handle state) {
  if (!py::isinstance<py::tuple>(state) || py::len(state) != 4) refuse("a tuple of four wanted");
  const auto items = py::reinterpret_borrow<py::tuple>(state);
  if (!py::isinstance<py::list>(items[0]) || !PyBytes_Check(items[1].ptr()) ||
      !PyBool_Check(items[2].ptr()) || !py::isinstance<py::list>(items[3]))
    refuse("the towers, the column, whether they have ids and the skipped rows wanted");
  study::MeasuredFootings measured;
  for (py::handle item : items[0]) {
    // The length is tested before the third item is looked at, as the order of the conditions
    // ensures.
    if (!py::isinstance<py::tuple>(item) || py::len(item) != 3 ||
        !PyBytes_Check(py::reinterpret_borrow<py::tuple>(item)[2].ptr()))
      refuse("a tower of a value, a row and an id wanted");
    const auto tower = py::reinterpret_borrow<py::tuple>(item);
    measured.towers.push_back(
        {measured_ohms(tower[0]),
         static_cast<size_t>(whole_argument("a tower's row", tower[1], 1, LONG_MAX)),
         py::cast<std::string>(tower[2])});
  }
  // An empty list has the right shape but is refused all the same, so the result has at least one
  // tower.
  if (measured.towers.empty()) refuse("no measured tower");
  measured.column = py::cast<std::string>(items[1]);
  measured.has_ids = items[2].ptr() == Py_True;
  for (py::handle row : items[3])
    measured.skipped_rows.push_back(
        static_cast<size_t>(whole_argument("a skipped row", row, 1, LONG_MAX)));
  return measured;
}

}  // namespace taven::python
