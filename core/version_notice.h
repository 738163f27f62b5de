// The answer to --version of every taven program, in the usual layout: the
// program's name and version, the copyright line and the licence.
#pragma once

#include <string>
#include <string_view>

namespace taven {

// "NAME VERSION" on the first line, then the copyright and licence lines;
// each line ends in a line feed.
std::string version_notice(std::string_view name, std::string_view version);

}  // namespace taven
