// Replacing a file so that a failure never leaves a half-written file in its
// place: the bytes go into a new file in the target's folder (without a name
// where the file system allows, otherwise under a hidden name), which is
// synced to the disk, renamed over the target, and the folder synced, so a
// save reported done survives a power cut.
#pragma once

#include <filesystem>
#include <string_view>

namespace taven {

struct ReplaceSteps {
  int create;   // the new file cannot be created (or the target is refused)
  int write;    // writing it fails (disk full, ...)
  int close;    // syncing it to the disk fails
  int replace;  // putting it in place of the target fails
};

// Whether a replaced file is synced to the disk before it is put in place
// (and its folder after). A saved line data set must survive a power cut;
// taven-study's results files and plots can be made again by a rerun, and a
// sync per file would cost more than computing the line.
enum class Durability { synced, unsynced };

// What an output may do with the name it is given.
enum class NameUse {
  // A symbolic link is followed: the file it names is replaced, the link kept.
  follow_links,
  // Only a regular file of that very name is replaced: a symbolic link, even
  // one to a regular file, is refused as a folder or FIFO is.
  plain_file_only,
  // Only a name that nothing holds: the new file is put there while the name
  // is still free, and nothing of the name (a file, a folder, a FIFO, a link
  // even when dangling) is followed or replaced.
  free_name_only,
};

// A file being written in place of `requested` (the target). A symbolic link is followed: the
// file it names is replaced, in that file's folder, and the link stays. A
// target that is not a regular file (folder, FIFO, device, socket) and an
// existing file that may not be written are refused (code 70 at the create
// step). When the folder may not be written but the existing file may, the
// file itself is rewritten (truncated, written, synced): a failure then
// leaves it incomplete, which is reported like any other failure.
// Until commit() the target is as it was; destroying an uncommitted output
// removes its new file.
//
// With NameUse::free_name_only, a name that is taken (when the output is
// made or when it is committed) is no failure: name_taken() tells it, and
// nothing is written under the name.
class AtomicOutput {
 public:
  AtomicOutput(const std::filesystem::path& requested, const ReplaceSteps& steps,
               Durability durability = Durability::synced,
               NameUse name_use = NameUse::follow_links);
  ~AtomicOutput();
  AtomicOutput(const AtomicOutput&) = delete;
  AtomicOutput& operator=(const AtomicOutput&) = delete;

  // Raises the run-time error of the write step.
  void write(std::string_view bytes);
  // Syncs the new file, puts it in place of the target and syncs the folder
  // (without the syncs when unsynced).
  void commit();
  // The name was taken (NameUse::free_name_only): nothing is put there.
  bool name_taken() const { return name_taken_; }

 private:
  void commit_to_free_name();
  void sync_folder();

  ReplaceSteps steps_;
  Durability durability_;
  NameUse name_use_;
  bool name_taken_ = false;
  std::filesystem::path target_;  // the regular file replaced (links followed)
  std::filesystem::path folder_;
  int folder_fd_ = -1;
  int fd_ = -1;
  std::string temporary_;  // its hidden name in the folder, once it has one
  bool in_place_ = false;
  bool committed_ = false;
};

// Writes `bytes` as the new contents of `target` through an AtomicOutput.
// On failure the run-time error of the failing step is raised and nothing of
// the new file remains.
void replace_file(const std::filesystem::path& target, std::string_view bytes,
                  const ReplaceSteps& steps, Durability durability = Durability::synced);

// Writes `bytes` as a new file named `target` (NameUse::free_name_only),
// synced. False, with nothing left behind, when the name is taken; other
// failures raise the run-time error of their step.
bool write_new_file(const std::filesystem::path& target, std::string_view bytes,
                    const ReplaceSteps& steps);

// Writes `bytes` in place of the regular file named `target`, never through
// a symbolic link (NameUse::plain_file_only).
void replace_plain_file(const std::filesystem::path& target, std::string_view bytes,
                        const ReplaceSteps& steps);

// The same for a file whose name is most often new (taven-study's results
// files, thousands into one folder): the file is written and given its name
// without looking the name up first, which spares a look-up in a large
// folder and lets the folder's entries be added without waiting on
// look-ups. The outcome is replace_file's in every case: a taken name is
// checked and replaced (or refused) as replace_file does, a link followed,
// the steps and codes raised the same.
void write_file_expecting_new_name(const std::filesystem::path& target, std::string_view bytes,
                                   const ReplaceSteps& steps,
                                   Durability durability = Durability::synced);

// The hidden name of a temporary file of a save in progress in process `pid`.
bool is_save_temporary_name(std::string_view name, long* pid);

}  // namespace taven
