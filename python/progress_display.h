// progress=True of run_many and sweep: taven-study's progress bar, drawn on
// Python's sys.stderr (where a notebook shows a cell's standard error) by
// the calling thread between batches.
#pragma once

#include <cstddef>
#include <memory>

#include "study/output/progress_bar.h"

namespace taven::python {

class ProgressDisplay {
 public:
  // Draws nothing unless `shown`.
  ProgressDisplay(size_t total, bool shown);
  // Called with the interpreter released.
  void advance(size_t count = 1);
  void finish();

 private:
  std::unique_ptr<study::ProgressBar> bar_;
};

}  // namespace taven::python
