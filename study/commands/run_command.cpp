#include "study/commands/run_command.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "study/commands/command_options.h"
#include "study/commands/exit_status.h"
#include "study/commands/row_sink.h"
#include "study/lines/line_file_list.h"
#include "study/lines/line_study.h"
#include "study/lines/ordered_parallel_map.h"

namespace taven::study {

namespace {

struct RunArguments {
  std::vector<std::string> files;
  std::string files_from;
  CommonOptions common;
};

// The files of a run: the FILE arguments (folders by their line data
// files), then the paths of the --files-from list.
std::optional<LineFileList> gather_files(const std::vector<std::string>& paths,
                                         const std::string& files_from) {
  LineFileList files;
  for (const auto& path : paths) {
    if (auto error = files.add_path(path)) {
      std::fprintf(stderr, "taven-study: %s\n", terminal_safe_text(*error).c_str());
      return std::nullopt;
    }
  }
  if (!files_from.empty()) {
    std::optional<std::string> error;
    if (files_from == "-") {
      error = files.add_paths_from(std::cin);
    } else {
      std::ifstream list(files_from);
      if (!list) {
        std::fprintf(stderr, "taven-study: cannot read the list %s\n",
                     terminal_safe_text(files_from).c_str());
        return std::nullopt;
      }
      error = files.add_paths_from(list);
    }
    if (error) {
      std::fprintf(stderr, "taven-study: %s\n", terminal_safe_text(*error).c_str());
      return std::nullopt;
    }
  }
  if (files.size() == 0 && paths.empty() && files_from.empty()) {
    std::fprintf(stderr, "taven-study: no line data files given (FILE or --files-from LIST)\n");
    return std::nullopt;
  }
  return files;
}

int run_files(const RunArguments& args) {
  const CommonOptions& common = args.common;
  const std::optional<LineFileList> files = gather_files(args.files, args.files_from);
  if (!files) return EXIT_USAGE;
  if (!check_results_dir(common.results_dir)) return EXIT_USAGE;
  if (!common.results_dir.empty()) {
    if (const auto clash = find_results_name_clash(*files)) {
      std::fprintf(stderr, "taven-study: %s and %s would both write %s\n",
                   terminal_safe_text((*files)[clash->earlier]).c_str(),
                   terminal_safe_text((*files)[clash->later]).c_str(),
                   terminal_safe_text(clash->results_name).c_str());
      return EXIT_USAGE;
    }
  }
  const StudyOptions options = study_options(common);
  const OutputFormat format = output_format(common.format);
  RowSink sink(format, {}, files->size());
  ordered_parallel_map_indices(
      common.jobs, files->size(),
      [&](size_t n) {
        const std::string file((*files)[n]);
        ComputedRow computed;
        const std::optional<LineData> line = read_line_for_row(file, computed.row);
        if (line) {
          std::optional<std::filesystem::path> results;
          if (!common.results_dir.empty())
            results = std::filesystem::path(common.results_dir) / results_name(file, "");
          computed.row = study_line(file, *line, options, results);
        }
        computed.formatted = format_row(computed.row, format, {});
        return computed;
      },
      [&](const ComputedRow& computed) { sink.deliver(computed); });
  return sink.finish();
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
      ->option_text("LIST");
  add_common_options(command, args->common);
  return [args] { return run_files(*args); };
}

}  // namespace taven::study
