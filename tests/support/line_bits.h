// Line data sets compared as a line data file holds them: every field the
// file has (table rows up to the counts), each number bit for bit, so that a
// negative zero or a value one unit in the last place off is a difference.
#pragma once

#include <bit>
#include <cstdint>

#include "linedata/line_data.h"
#include "linedata/table_bounds.h"

namespace taven::testing {

inline bool same_bits(Single a, Single b) {
  return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

inline bool same_file_fields(const LineData& a, const LineData& b) {
  if (a.line_name != b.line_name) return false;
  for (const auto field :
       {&LineData::unit_system, &LineData::phase_count, &LineData::shield_wire_count,
        &LineData::exposed_count, &LineData::subconductor_count, &LineData::subconductor_spacing,
        &LineData::conductor_diameter, &LineData::conductor_sag, &LineData::shield_wire_diameter,
        &LineData::shield_wire_sag, &LineData::span_length, &LineData::thunder_days,
        &LineData::tower_type, &LineData::tower_height, &LineData::tower_base_diameter,
        &LineData::tower_mid_width, &LineData::mid_to_top, &LineData::tower_top_diameter}) {
    if (!same_bits(a.*field, b.*field)) return false;
  }
  const int phases = rows_capped_at_capacity(a.phase_count, MAX_PHASES);
  for (int i = 1; i <= phases; ++i) {
    for (const auto column :
         {&LineData::phase_x, &LineData::phase_height, &LineData::insulation_length,
          &LineData::phase_voltage, &LineData::phase_angle}) {
      if (!same_bits((a.*column)[i], (b.*column)[i])) return false;
    }
    if (a.phase_kind[i] != b.phase_kind[i]) return false;
  }
  const int wires = rows_capped_at_capacity(a.shield_wire_count, MAX_SHIELD_WIRES);
  for (int j = 1; j <= wires; ++j) {
    if (!same_bits(a.shield_wire_x[j], b.shield_wire_x[j]) ||
        !same_bits(a.shield_wire_height[j], b.shield_wire_height[j]))
      return false;
  }
  const int exposed = rows_capped_at_capacity(a.exposed_count, MAX_EXPOSED);
  for (int k = 1; k <= exposed; ++k) {
    if (!same_bits(a.exposed_phase[k], b.exposed_phase[k]) ||
        !same_bits(a.nearest_shield[k], b.nearest_shield[k]))
      return false;
  }
  for (int k = 1; k <= FOOTING_VALUES; ++k) {
    if (!same_bits(a.footing_percentile[k], b.footing_percentile[k])) return false;
  }
  return true;
}

}  // namespace taven::testing
