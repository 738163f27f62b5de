// Replacing a file so that a failure never leaves a half-written file in its
// place: the bytes go into a temporary file in the same folder, which is
// flushed to the disk and then renamed over the target.
#pragma once

#include <filesystem>
#include <string_view>

namespace taven {

struct ReplaceSteps {
  int create;   // the temporary file cannot be created
  int write;    // writing it fails (disk full, ...)
  int close;    // flushing it to the disk or closing it fails
  int replace;  // renaming it over the target fails
};

// Writes `bytes` as the new contents of `target`. An existing target keeps
// its permissions; a symbolic link is followed, so the file it names is
// replaced. On failure the run-time error of the failing step is raised, the
// temporary file is removed and the target is as it was.
void replace_file(const std::filesystem::path& target, std::string_view bytes,
                  const ReplaceSteps& steps);

}  // namespace taven
