#include "study/lines/input_overwrite.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

namespace taven::study {

namespace fs = std::filesystem;

namespace {

// A file as the system knows it, whatever the name it is reached by.
struct FileIdentity {
  dev_t device;
  ino_t inode;
  // The sort and the binary search below rely on this ordering.
  auto operator<=>(const FileIdentity&) const = default;
};

// The file a path leads to, symbolic links followed; none when there is none.
std::optional<FileIdentity> identity(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{info.st_dev, info.st_ino};
}

std::string folder_of(const std::string& path) {
  // A bare name such as IN.DAT has no parent, and an empty path could not be looked up.
  const fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

// The entries of the results folder whose names the command writes, by the
// file each leads to.
std::vector<std::pair<FileIdentity, std::string>> results_already_there(
    const std::string& results_dir, const std::function<bool(std::string_view)>& writes) {
  std::vector<std::pair<FileIdentity, std::string>> found;
  DIR* listing = ::opendir(results_dir.c_str());
  // A folder that cannot be listed counts as having no results files; the check of inputs not
  // there yet still runs.
  if (listing == nullptr) return found;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name(entry->d_name);
    if (!writes(name)) continue;
    // A dangling link has no identity and is left out.
    if (auto id = identity((fs::path(results_dir) / name).string()))
      found.emplace_back(*id, std::string(name));
  }
  ::closedir(listing);
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace

std::optional<InputOverwrite> find_results_overwriting_input(
    const std::string& results_dir, const std::function<bool(std::string_view)>& writes,
    size_t inputs, const std::function<std::string(size_t)>& input) {
  const auto there = results_already_there(results_dir, writes);
  const std::optional<FileIdentity> folder = identity(results_dir);
  const auto in_folder = [&](const std::string& name) {
    return (fs::path(results_dir) / name).string();
  };
  for (size_t n = 0; n < inputs; ++n) {
    const std::string path = input(n);
    std::optional<FileIdentity> id;
    if (!there.empty()) id = identity(path);
    if (id) {
      // The empty name sorts before any entry of the same file, so the search lands on the first
      // one. If A.res and B.res are hard links of the input, A.res is reported.
      const auto same =
          std::lower_bound(there.begin(), there.end(), std::make_pair(*id, std::string()));
      if (same != there.end() && same->first == *id)
        return InputOverwrite{in_folder(same->second), path};
      continue;
    }
    // An input that is not there (yet) at the place of a results file.
    const std::string name = fs::path(path).filename().string();
    // The look-up is repeated because it was skipped above when the table is empty; an input that
    // exists is passed over here.
    if (!writes(name) || identity(path)) continue;
    // Testing folder first matters: two empty optionals compare equal, so two folders that cannot
    // be looked up would otherwise match.
    if (folder && identity(folder_of(path)) == folder) return InputOverwrite{in_folder(name), path};
  }
  return std::nullopt;
}

std::optional<InputOverwrite> find_output_overwriting_input(const std::string& output,
                                                            const std::string& input) {
  const std::optional<FileIdentity> written = identity(output);
  // An output that does not exist yet has no identity and is never reported, even when the input
  // is missing too.
  if (written && identity(input) == written) return InputOverwrite{output, input};
  return std::nullopt;
}

std::string input_overwrite_message(const InputOverwrite& overwrite, std::string_view what) {
  return std::string(what) + " " + overwrite.output + " would overwrite the input " +
         overwrite.input + ": they are the same file";
}

}  // namespace taven::study
