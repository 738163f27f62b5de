/*
 * Turns a LineObject into a tuple of six items and builds one again from such a tuple. The singles
 * go both ways through for_each_single, so the order of that walk is part of the stored form. On
 * the way back the shape of each item is checked before its contents are used, the text is read
 * first, and the singles and phase kinds are then laid over a copy of what it gave. The copy is
 * accepted only if it writes the same text again.
 */
#include "python/line_state.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "core/run_time_error.h"
#include "files/line_data_file.h"
#include "files/text_item_form.h"
#include "python/errors.h"
#include "python/text_conversion.h"
#include "study/lines/line_study.h"
#include "study/output/study_message.h"

namespace py = pybind11;

namespace taven::python {

namespace {

// Stored as the first item, and the only number line_from_state accepts. A change to the tuple, or
// to the order or number of singles, changes what the bytes mean and so needs a new number.
constexpr long STATE_VERSION = 1;

// Every single of the data set, in one fixed order.
template <typename Line, typename Visit>
void for_each_single(Line& line, Visit&& visit) {
  // The order is that of the column tables, so a field added or moved there shifts the bytes of
  // those after it. Arrays are walked whole, slot 0 and unused slots included.
  for (const NumberField& field : number_fields()) visit(line.*field.member);
  for (const PhaseColumn& column : phase_columns())
    for (auto& value : line.*column.member) visit(value);
  for (const ShieldWireColumn& column : shield_wire_columns())
    for (auto& value : line.*column.member) visit(value);
  for (const ExposedColumn& column : exposed_columns())
    for (auto& value : line.*column.member) visit(value);
  for (auto& value : line.footing_percentile) visit(value);
}

// Little-endian, four bytes each.
std::string packed_singles(const LineData& line) {
  std::string bytes;
  for_each_single(line, [&](Single value) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // The lowest byte goes first whatever the machine's own order: 1.0 has the bits 3F800000 and
    // is written as 00 00 80 3F.
    for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((bits >> shift) & 0xFF);
  });
  return bytes;
}

[[noreturn]] void refuse(const std::string& why) {
  throw py::value_error("not the state of a pickled taven.Line: " + why);
}

void unpack_singles(const std::string& bytes, LineData& line) {
  size_t count = 0;
  for_each_single(line, [&](Single&) { ++count; });
  // Checked before any byte is read, since the loop below takes four bytes for each single without
  // looking at the end.
  if (bytes.size() != count * 4)
    refuse(std::to_string(count) + " singles wanted, not " + std::to_string(bytes.size()) +
           " bytes");
  size_t at = 0;
  for_each_single(line, [&](Single& value) {
    std::uint32_t bits = 0;
    // The step through unsigned char keeps a byte of 0x80 or more from being sign-extended into
    // the higher bits where char is signed.
    for (int shift = 0; shift < 32; shift += 8)
      bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at++])) << shift;
    Single single = 0;
    std::memcpy(&single, &bits, sizeof single);
    if (!std::isfinite(single)) refuse("a value that is no finite number");
    value = single;
  });
}

}  // namespace

py::tuple line_state(const LineObject& object) {
  // Refused while pickling, so that no state is written whose text could not be read back.
  if (auto why = unstorable_line_data(object.data))
    raise_line_file_error(*why, UnstorableLineData(*why), std::nullopt);
  py::list kinds;
  for (const std::string& kind : object.data.phase_kind) kinds.append(py::bytes(kind));
  return py::make_tuple(STATE_VERSION, py::bytes(object.file), object.changed,
                        py::bytes(line_data_file_text(object.data)),
                        py::bytes(packed_singles(object.data)), py::tuple(kinds));
}

LineObject line_from_state(py::handle state) {
  if (!py::isinstance<py::tuple>(state) || py::len(state) != 6) refuse("a tuple of six wanted");
  const auto items = py::reinterpret_borrow<py::tuple>(state);
  if (!PyLong_Check(items[0].ptr()) || py::cast<long>(items[0]) != STATE_VERSION)
    refuse("version " + std::to_string(STATE_VERSION) + " wanted");
  for (const size_t i : {1, 3, 4})
    if (!PyBytes_Check(items[i].ptr())) refuse("bytes wanted");
  if (!PyBool_Check(items[2].ptr())) refuse("True or False wanted");
  if (!py::isinstance<py::tuple>(items[5]) || py::len(items[5]) != MAX_PHASES + 1)
    refuse("the kinds of " + std::to_string(MAX_PHASES + 1) + " phase slots wanted");

  LineObject object;
  object.file = py::cast<std::string>(items[1]);
  if (object.file.find('\0') != std::string::npos) refuse("a file name that holds a NUL byte");
  object.changed = items[2].ptr() == Py_True;
  const std::string text = py::cast<std::string>(items[3]);
  try {
    read_line_data_text(text, object.data, LineFileCheck::line_data_only);
  } catch (const RunTimeError& error) {
    raise_line_file_error(study::run_time_error_text(error), error, std::nullopt);
  }
  // The text gives only what its decimals and its fields hold; the copy then takes the exact bits,
  // and object.data stays as read until the check below has passed.
  LineData exact = object.data;
  unpack_singles(py::cast<std::string>(items[4]), exact);
  const auto kinds = py::reinterpret_borrow<py::tuple>(items[5]);
  for (size_t slot = 0; slot < kinds.size(); ++slot) {
    if (!PyBytes_Check(kinds[slot].ptr())) refuse("a phase kind that is no bytes");
    std::string kind = py::cast<std::string>(kinds[slot]);
    if (auto why = text_item_refusal(kind, TextItem::phase_kind)) refuse(*why);
    exact.phase_kind[slot] = std::move(kind);
  }
  // A single that differs from its field in the text would be written differently here and is
  // refused. Fields that the text leaves out cannot show in this comparison, so their values come
  // from the singles alone.
  if (line_data_file_text(exact) != text)
    refuse("values other than those its line data file's text holds");
  object.data = std::move(exact);
  return object;
}

}  // namespace taven::python
