#include "files/printer_channel.h"

#include "files/steps.h"

namespace taven {

std::unique_ptr<TextFileChannel> open_printer(const std::filesystem::path& start_directory) {
  return std::make_unique<TextFileChannel>(start_directory / PRINTER_FILE_NAME,
                                           TextFileChannel::Mode::append, files_step::open_printer,
                                           files_step::write_printer,
                                           /*flush_each_line=*/true);
}

}  // namespace taven
