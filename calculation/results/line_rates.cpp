#include "calculation/results/line_rates.h"

namespace taven {

namespace {

// Records nothing: the figures are in the run's RunFigures.
class FiguresOnly : public RunObserver {
 public:
  explicit FiguresOnly(Single beta) : beta_(beta) {}
  Single beta_to_use(Single conductor_avg_height) override {
    return given_or_guessed_beta(beta_, conductor_avg_height);
  }

 private:
  Single beta_;
};

}  // namespace

RunFigures compute_line_rates(const LineData& line, Single beta, const FormulaSwitches& formulas) {
  FiguresOnly observer(beta);
  return run_line_sequence(line, formulas, observer);
}

}  // namespace taven
