/*
 * Builds the notice in one string and returns it, leaving the printing to the caller.
 */
#include "core/version_notice.h"

namespace taven {

std::string version_notice(std::string_view name, std::string_view version) {
  std::string notice(name);
  notice += ' ';
  notice += version;
  // The leading line feed ends the version line; a `version` with its own would leave a blank
  // line.
  notice +=
      "\nCopyright (C) 2026 The taven developers\n"
      "License MIT: the MIT License <https://opensource.org/licenses/MIT>.\n"
      "This is free software: you are free to change and redistribute it.\n"
      "There is NO WARRANTY, to the extent permitted by law.\n";
  return notice;
}

}  // namespace taven
