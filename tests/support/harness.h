// Test harness: the real procedures on a fresh program state, a scripted
// keyboard, an in-memory screen and a fixed clock, in a scratch start
// directory of their own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/script_device.h"
#include "core/build_profile.h"
#include "program/program_state.h"
#include "program/screen_print.h"

namespace taven::testing {

// A directory under the system's temporary directory, removed afterwards.
class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class ScriptedProgram {
 public:
  explicit ScriptedProgram(std::string keys = {}, const BuildProfile& build = build_1_7())
      : device(std::move(keys)), console(device), state(console, build, scratch.path()) {
    install_screen_printer(state);
  }

  // Runs a procedure; an exhausted key script ends it quietly. Returns false
  // when the script ran out before the procedure returned.
  bool run(const std::function<void(ProgramState&)>& procedure) {
    try {
      procedure(state);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }

  std::string screen() const { return console.screen().text(); }
  std::string row(int r) const { return console.screen().row_text(r); }
  // The text of row r from column c (1-based), n characters.
  std::string at(int r, int c, int n) const { return row(r).substr(c - 1, n); }

  ScratchDirectory scratch;
  ScriptDevice device;
  Console console;
  ProgramState state;
};

// Golden files live in tests/golden; a run with TAVEN_UPDATE_GOLDEN=1 writes
// them instead of comparing.
std::string read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const std::string& bytes);
void expect_golden(const std::string& name, const std::string& actual);

}  // namespace taven::testing
