// The screen as an output channel (plain printing and the "SCRN:" device
// alike): writes at the cursor, so positioned printing and channel printing
// mix.
#pragma once

#include <string_view>

#include "text/output_channel.h"

namespace taven {

class Console;

class ScreenChannel : public OutputChannel {
 public:
  explicit ScreenChannel(Console& console) : console_(console) {}
  void write(std::string_view text) override;
  void end_line() override;
  int column() const override;
  int width() const override { return 80; }

 private:
  Console& console_;
};

}  // namespace taven
