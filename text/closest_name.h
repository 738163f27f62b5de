// The name a mistyped word most likely meant, for "did you mean ...?".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace taven {

// The known name closest to `typed` by edit distance (letters inserted,
// deleted, replaced or two neighbours swapped), when it is close enough to be
// a slip: at most one edit in a short word, two in a longer one. None when
// no name is that close, or two are equally close.
std::optional<std::string> closest_name(std::string_view typed,
                                        const std::vector<std::string>& names);

// "; did you mean 'NAME'?" for the closest name, "" when there is none.
std::string did_you_mean(std::string_view typed, const std::vector<std::string>& names);

}  // namespace taven
