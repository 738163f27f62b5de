#include "study/commands/run_command.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "parallel/ordered_parallel_map.h"
#include "study/commands/command_options.h"
#include "study/commands/exit_status.h"
#include "study/commands/row_sink.h"
#include "study/lines/input_overwrite.h"
#include "study/lines/line_file_list.h"
#include "study/lines/line_study.h"
#include "study/output/study_message.h"

namespace taven::study {

namespace {

struct RunArguments {
  std::vector<std::string> files;
  std::string files_from;
  bool nul_separated = false;
  CommonOptions common;
};

// Why LIST cannot be read as a list of paths: a folder or a device (which
// would give nothing, or never end) is refused before it is read.
std::optional<std::string> list_refused(const std::string& list) {
  struct stat info {};
  if (list.find('\0') != std::string::npos)
    return "cannot read the list " + named_excerpt(list) +
           ": the name holds a NUL byte, which no file name can hold";
  if (::stat(list.c_str(), &info) != 0)
    return "cannot read the list " + list + " (" + std::strerror(errno) + ")";
  if (S_ISDIR(info.st_mode))
    return "--files-from " + list +
           " is a folder, not a list of paths; give the folder as an argument to compute its "
           "line data files";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
    return "--files-from " + list + " is a device, not a list of paths";
  return std::nullopt;
}

// The paths of --files-from added to the files; why not, when the list
// cannot be read to its end (the names as they are, to be shown safely).
std::optional<std::string> add_listed_paths(LineFileList& files, const std::string& list,
                                            LineFileList::PathSeparator separator,
                                            LineFileList::ListedPaths listed) {
  if (list == "-") {
    std::optional<std::string> error = files.add_paths_from(std::cin, separator, listed);
    if (!error && (std::cin.bad() || std::ferror(stdin) != 0))
      error = "cannot read the list from standard input";
    return error;
  }
  if (auto refused = list_refused(list)) return refused;
  std::ifstream stream(list);
  if (!stream) return "cannot read the list " + list;
  std::optional<std::string> error = files.add_paths_from(stream, separator, listed);
  if (!error && stream.bad()) error = "cannot read the list " + list;
  return error;
}

// The files of a run: the FILE arguments (folders by their line data
// files), then the paths of the --files-from list. The paths of a list are
// looked up only when results files are written, whose names must be known
// first; otherwise each is opened directly when its turn comes.
// The folders among `paths` from which `files` took no line data file.
struct GatheredFiles {
  LineFileList files;
  std::vector<std::string> empty_folders;
};

// What the run says of a folder without line data files: what it found
// there, and what it takes.
void report_empty_folder(const std::string& folder) {
  report_message(folder +
                 ": the folder holds no line data file; taken are the names ending in .DAT, in "
                 "any case, that are not hidden");
}

std::optional<GatheredFiles> gather_files(const RunArguments& args) {
  GatheredFiles gathered;
  LineFileList& files = gathered.files;
  for (const auto& path : args.files) {
    const size_t before = files.size();
    if (auto error = files.add_path(path)) {
      report_message(*error);
      return std::nullopt;
    }
    std::error_code ec;
    if (files.size() == before && std::filesystem::is_directory(path, ec))
      gathered.empty_folders.push_back(path);
  }
  if (args.nul_separated && args.files_from.empty()) {
    report_message(
        "--null says how the paths of --files-from LIST are separated, and there is no LIST");
    return std::nullopt;
  }
  if (!args.files_from.empty()) {
    const auto separator = args.nul_separated ? LineFileList::PathSeparator::nul
                                              : LineFileList::PathSeparator::line_end;
    const auto listed = args.common.results_dir.empty()
                            ? LineFileList::ListedPaths::opened_when_read
                            : LineFileList::ListedPaths::looked_up;
    if (auto error = add_listed_paths(files, args.files_from, separator, listed)) {
      report_message(*error);
      return std::nullopt;
    }
  }
  if (files.size() == 0 && args.files.empty() && args.files_from.empty()) {
    report_message("no line data files given (FILE or --files-from LIST)");
    return std::nullopt;
  }
  return gathered;
}

// Refuses, with the message, a results folder into which two files would
// write the same results file, or a results file would overwrite an input.
bool results_refusal_reported(const RunArguments& args, const LineFileList& files) {
  const ResultsNameSet written(files);
  if (const auto clash = written.first_clash()) {
    report_message(files[clash->earlier] + " and " + files[clash->later] + " would both write " +
                   clash->results_name);
    return true;
  }
  // The inputs: every file, and the list that names them.
  const bool list_file = !args.files_from.empty() && args.files_from != "-";
  const auto overwrite = find_results_overwriting_input(
      args.common.results_dir, [&](std::string_view name) { return written.contains(name); },
      files.size() + (list_file ? 1 : 0),
      [&](size_t n) { return n < files.size() ? files[n] : args.files_from; });
  if (overwrite) report_message(input_overwrite_message(*overwrite, "the results file"));
  return overwrite.has_value();
}

// The rows of a batch of files, and the paths of a list among them that
// turned out to be folders: where their files' rows go among the batch's
// rows, and the folder.
struct RunBatch {
  RowBatch rows;
  std::vector<std::pair<size_t, std::string>> folders;
};

// A folder named in a list that cannot be read ends the run, as it is
// refused when it is given as an argument.
struct FolderRefused {
  std::string message;
};

int run_files(const RunArguments& args) {
  const CommonOptions& common = args.common;
  std::optional<GatheredFiles> gathered = gather_files(args);
  if (!gathered) return EXIT_USAGE;
  const LineFileList* files = &gathered->files;
  if (results_dir_refusal_reported(common.results_dir)) return EXIT_USAGE;
  if (!common.results_dir.empty() && results_refusal_reported(args, *files)) return EXIT_USAGE;
  if (!make_results_dir(common.results_dir)) return EXIT_USAGE;
  const StudyOptions options = study_options(common);
  const RowLayout layout{output_format(common.format), {}, false, {}};
  RowSink sink(layout, files->size());
  // Each file read, computed and its row formatted on a worker.
  const auto compute = [&](const LineFileList& list, size_t n, RunBatch& batch) {
    const LineFileEntry entry = list.entry(n);
    EntryRead read = read_line_entry(entry);
    if (read.folder) {
      batch.folders.emplace_back(batch.rows.size(), entry.path);
      return;
    }
    StudyRow row;
    if (read.line) {
      std::optional<std::filesystem::path> results;
      if (!common.results_dir.empty())
        results = std::filesystem::path(common.results_dir) / results_name(entry.path, "");
      row = study_line(entry.path, *read.line, options, results);
    } else {
      row.file = entry.path;
      row.error = std::move(read.error);
    }
    batch.rows.add(row, layout);
  };
  for (const std::string& folder : gathered->empty_folders) report_empty_folder(folder);
  bool empty_folder_seen = !gathered->empty_folders.empty();
  // A folder named in a list: its files' rows in its place, computed on
  // every thread once the rows before it are written.
  const auto run_folder = [&](const std::string& folder) {
    LineFileList folder_files;
    if (auto error = folder_files.add_path(folder)) throw FolderRefused{*error};
    if (folder_files.size() == 0) {
      report_empty_folder(folder);
      empty_folder_seen = true;
    }
    sink.entry_stands_for(folder_files.size());
    ordered_batch_map_indices<RunBatch>(
        common.jobs, folder_files.size(),
        [&](size_t n, RunBatch& batch) { compute(folder_files, n, batch); },
        [&](const RunBatch& batch) { sink.deliver(batch.rows); });
  };
  try {
    ordered_batch_map_indices<RunBatch>(
        common.jobs, files->size(), [&](size_t n, RunBatch& batch) { compute(*files, n, batch); },
        [&](const RunBatch& batch) {
          size_t from = 0;
          for (const auto& [at, folder] : batch.folders) {
            sink.deliver(batch.rows, from, at);
            from = at;
            run_folder(folder);
          }
          sink.deliver(batch.rows, from, batch.rows.size());
        });
  } catch (const FolderRefused& refused) {
    sink.end_progress();
    report_message(refused.message);
    return EXIT_USAGE;
  }
  const int status = sink.finish();
  return empty_folder_seen && status == EXIT_COMPLETE ? EXIT_INCOMPLETE : status;
}

}  // namespace

CommandRunner set_up_run_command(CLI::App& command) {
  auto args = std::make_shared<RunArguments>();
  command
      .add_option("FILE", args->files,
                  "line data files; a folder stands for every .DAT file in it, sorted by name")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  command
      .add_option("--files-from", args->files_from,
                  "also compute the files named in LIST, one path a line ('-': standard input; "
                  "default: none)")
      ->option_text("LIST")
      ->check(named("list"));
  command.add_flag("-0,--null", args->nul_separated,
                   "the paths in LIST are separated by NUL bytes (as find -print0 writes them), "
                   "not line ends");
  add_common_options(command, args->common);
  return [args] { return run_files(*args); };
}

}  // namespace taven::study
