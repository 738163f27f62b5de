/*
 * Measures a typed word against each known name and keeps the nearest one within the limit,
 * provided no different name ties with it. The comparison is case-sensitive.
 */
#include "text/closest_name.h"

#include <algorithm>

namespace taven {

namespace {

// Optimal string alignment distance.
size_t edit_distance(std::string_view a, std::string_view b) {
  // d[i][j] is the distance between the first i characters of a and the first j of b.
  std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
  for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
      // A swap of neighbours counts as one edit: "AB" to "BA" costs 1 instead of 2.
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> closest_name(std::string_view typed,
                                        const std::vector<std::string>& names) {
  const size_t allowed = typed.size() <= 4 ? 1 : 2;
  std::optional<std::string> best;
  // Starting one above the limit lets the strict comparison below turn away names that are too far
  // off.
  size_t best_distance = allowed + 1;
  bool tied = false;
  for (const std::string& name : names) {
    const size_t distance = edit_distance(typed, name);
    if (distance < best_distance) {
      best = name;
      best_distance = distance;
      tied = false;
    } else if (distance == best_distance && best && *best != name) {
      tied = true;
    }
  }
  // An exact match also gives none, since there is nothing to correct.
  if (tied || best_distance == 0) return std::nullopt;
  return best;
}

std::string did_you_mean(std::string_view typed, const std::vector<std::string>& names) {
  const std::optional<std::string> name = closest_name(typed, names);
  return name ? "; did you mean '" + *name + "'?" : "";
}

}  // namespace taven
