#include "study/route/fewest_towers_plan.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace taven::study {

namespace {

// The programme works on the changes of each section's contribution from
// its untreated one, which are negative and sum to less than 2^61 in size:
// a count no plan reaches holds UNREACHED, and anything from REACHED_BELOW
// up is one.
constexpr int64_t CHANGE_LIMIT = int64_t{1} << 61;
constexpr int64_t UNREACHED = int64_t{1} << 62;
constexpr int64_t REACHED_BELOW = CHANGE_LIMIT;

// Counts of a section worth considering: only those whose contribution is
// below that of every smaller count. A count with no lower contribution
// than a smaller one can be replaced by that one in any plan, with fewer
// towers and no higher figure.
struct Choice {
  size_t towers;
  int64_t change;  // below 0, except for the count 0
};

std::vector<Choice> useful_choices(const SectionChoices& section) {
  std::vector<Choice> choices = {{0, 0}};
  const WideWhole untreated = *section.weight[0];
  WideWhole lowest = untreated;
  for (size_t c = 1; c < section.weight.size(); ++c) {
    if (!section.weight[c] || *section.weight[c] >= lowest) continue;
    lowest = *section.weight[c];
    const WideWhole change = lowest - untreated;
    if (change <= -CHANGE_LIMIT) throw std::overflow_error("contributions too large to plan");
    choices.push_back({c, static_cast<int64_t>(change)});
  }
  return choices;
}

// Runs work(0 .. count - 1) on the calling thread and jobs - 1 others.
class ChunkPool {
 public:
  explicit ChunkPool(unsigned jobs) {
    for (unsigned n = 1; n < jobs; ++n) threads_.emplace_back([this] { serve(); });
  }
  ~ChunkPool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    start_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }
  ChunkPool(const ChunkPool&) = delete;
  ChunkPool& operator=(const ChunkPool&) = delete;

  void run(size_t count, const std::function<void(size_t)>& work) {
    if (threads_.empty() || count <= 1) {
      for (size_t i = 0; i < count; ++i) work(i);
      return;
    }
    {
      std::lock_guard lock(mutex_);
      work_ = &work;
      count_ = count;
      next_ = 0;
      busy_ = threads_.size();
      failure_ = nullptr;
      ++generation_;
    }
    start_.notify_all();
    take_chunks();
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return busy_ == 0; });
    work_ = nullptr;
    if (failure_) std::rethrow_exception(failure_);
  }

 private:
  void take_chunks() {
    for (size_t i = next_++; i < count_; i = next_++) {
      try {
        (*work_)(i);
      } catch (...) {
        std::lock_guard lock(mutex_);
        if (!failure_) failure_ = std::current_exception();
      }
    }
  }
  void serve() {
    size_t seen = 0;
    while (true) {
      {
        std::unique_lock lock(mutex_);
        start_.wait(lock, [&] { return stopping_ || generation_ != seen; });
        if (stopping_) return;
        seen = generation_;
      }
      take_chunks();
      std::lock_guard lock(mutex_);
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex mutex_;
  std::condition_variable start_;
  std::condition_variable done_;
  const std::function<void(size_t)>* work_ = nullptr;
  size_t count_ = 0;
  std::atomic<size_t> next_ = 0;
  size_t busy_ = 0;
  size_t generation_ = 0;
  bool stopping_ = false;
  std::exception_ptr failure_;
};

constexpr size_t CHUNK = 8192;  // counts of one piece of a stage's work

// out[k] = min(out[k], in[k] + change) for k < count: the inner loop of the
// programme, compiled for the vector units of AVX2 too on x86-64, the form
// the processor runs chosen when the program starts.
#if defined(__x86_64__)
__attribute__((target_clones("avx2", "default")))
#endif
void lower_by(int64_t* out, const int64_t* in, size_t count, int64_t change) {
  for (size_t k = 0; k < count; ++k) out[k] = std::min(out[k], in[k] + change);
}

// One stage of the programme: the lowest change with exactly k towers
// treated among the sections so far, k = 0 .. size - 1, from the stage
// before and the next section's choices.
std::vector<int64_t> next_stage(const std::vector<int64_t>& before,
                                const std::vector<Choice>& choices, size_t size, ChunkPool& pool) {
  std::vector<int64_t> stage(size, UNREACHED);
  const size_t chunks = (size + CHUNK - 1) / CHUNK;
  const auto work = [&](size_t chunk) {
    const size_t first = chunk * CHUNK;
    const size_t end = std::min(size, first + CHUNK);
    int64_t* out = stage.data();
    const int64_t* in = before.data();
    for (const Choice& choice : choices) {
      const size_t c = choice.towers;
      const size_t from = std::max(first, c);
      const size_t to = std::min(end, c + before.size());
      const int64_t change = choice.change;
      if (from < to) lower_by(out + from, in + (from - c), to - from, change);
    }
    for (size_t k = first; k < end; ++k)
      if (out[k] >= REACHED_BELOW) out[k] = UNREACHED;
  };
  pool.run(chunks, work);
  return stage;
}

// The comparison of two segments of sections' lower hulls by slope,
// steepest fall first, exactly.
struct HullSegment {
  size_t section;
  size_t towers;
  WideWhole change;
};

// The towers of a plan that meets the target, found by treating the
// sections' hull segments in the order of their fall per tower: an upper
// bound of the fewest. None when no plan meets it.
std::optional<size_t> hull_plan_towers(const std::vector<std::vector<Choice>>& choices,
                                       WideWhole room) {
  std::vector<HullSegment> segments;
  for (size_t s = 0; s < choices.size(); ++s) {
    std::vector<const Choice*> hull;
    for (const Choice& p : choices[s]) {
      while (hull.size() >= 2) {
        const Choice& o = *hull[hull.size() - 2];
        const Choice& a = *hull.back();
        const WideWhole cross = WideWhole(a.towers - o.towers) * (p.change - o.change) -
                                WideWhole(a.change - o.change) * WideWhole(p.towers - o.towers);
        if (cross > 0) break;
        hull.pop_back();
      }
      hull.push_back(&p);
    }
    for (size_t h = 1; h < hull.size(); ++h)
      segments.push_back({s, hull[h]->towers - hull[h - 1]->towers,
                          WideWhole(hull[h]->change) - hull[h - 1]->change});
  }
  std::stable_sort(segments.begin(), segments.end(),
                   [](const HullSegment& a, const HullSegment& b) {
                     return a.change * WideWhole(b.towers) < b.change * WideWhole(a.towers);
                   });
  WideWhole change = 0;
  size_t towers = 0;
  for (const HullSegment& segment : segments) {
    change += segment.change;
    towers += segment.towers;
    if (change <= room) return towers;
  }
  return std::nullopt;
}

// The stages of the dynamic programme, 0 .. sections: each count's best
// change over the sections so far. Only every `spacing`-th is kept when
// keeping them all would take more than the memory given; the others are
// computed again, a run at a time, to trace the plan back.
struct PlanStages {
  std::vector<size_t> size;  // of each stage: the counts up to the cap
  size_t spacing = 1;
  std::vector<std::vector<int64_t>> kept;
  std::vector<int64_t> last;
};

PlanStages forward_stages(const std::vector<std::vector<Choice>>& choices, size_t cap,
                          size_t stage_memory, ChunkPool& pool) {
  const size_t sections = choices.size();
  PlanStages stages;
  stages.size.assign(sections + 1, 1);
  size_t reach = 0;
  size_t all = 1;
  for (size_t s = 0; s < sections; ++s) {
    reach += choices[s].back().towers;
    stages.size[s + 1] = std::min(reach, cap) + 1;
    all += stages.size[s + 1];
  }
  stages.spacing =
      all * sizeof(int64_t) <= stage_memory
          ? 1
          : std::max<size_t>(1, static_cast<size_t>(std::ceil(std::sqrt(double(sections)))));
  stages.kept.resize((sections + stages.spacing - 1) / stages.spacing + 1);
  std::vector<int64_t> stage = {0};
  stages.kept[0] = stage;
  for (size_t s = 0; s < sections; ++s) {
    stage = next_stage(stage, choices[s], stages.size[s + 1], pool);
    if ((s + 1) % stages.spacing == 0 && s + 1 < sections)
      stages.kept[(s + 1) / stages.spacing] = stage;
  }
  stages.last = std::move(stage);
  return stages;
}

// Back from the last section: for each, the smallest count whose stage
// before, with its change, gives the stage's value at `towers` left.
void trace_back(const std::vector<std::vector<Choice>>& choices, const PlanStages& stages,
                size_t towers, ChunkPool& pool, std::vector<size_t>& treated) {
  const size_t sections = choices.size();
  const size_t spacing = stages.spacing;
  size_t k = towers;
  for (size_t end = sections; end > 0;) {
    const size_t start = (end - 1) / spacing * spacing;
    std::vector<std::vector<int64_t>> run = {stages.kept[start / spacing]};
    for (size_t s = start; s + 1 < end; ++s)
      run.push_back(next_stage(run.back(), choices[s], stages.size[s + 1], pool));
    // The stage at the run's end: the last, or one kept.
    const std::vector<int64_t>* after =
        end == sections ? &stages.last : &stages.kept[end / spacing];
    for (size_t s = end; s > start; --s) {
      const std::vector<int64_t>& before = run[s - 1 - start];
      const std::vector<int64_t>& here = s == end ? *after : run[s - start];
      for (const Choice& choice : choices[s - 1]) {
        if (choice.towers > k || k - choice.towers >= before.size()) continue;
        if (before[k - choice.towers] + choice.change == here[k]) {
          treated[s - 1] = choice.towers;
          k -= choice.towers;
          break;
        }
      }
    }
    end = start;
  }
}

}  // namespace

PlanAnswer plan_fewest_towers(const PlanQuestion& question, unsigned jobs, size_t stage_memory) {
  PlanAnswer answer;
  answer.treated.assign(question.sections.size(), 0);
  std::vector<std::vector<Choice>> choices;
  WideWhole untreated = question.fixed;
  WideWhole largest_fall = 0;
  size_t most_towers = 0;
  for (const SectionChoices& section : question.sections) {
    untreated += *section.weight[0];
    choices.push_back(useful_choices(section));
    largest_fall -= choices.back().back().change;
    most_towers += choices.back().back().towers;
  }
  if (largest_fall >= CHANGE_LIMIT) throw std::overflow_error("contributions too large to plan");
  answer.untreated = untreated;
  // The change the target leaves room for.
  const WideWhole room = question.at_most - untreated;
  if (room >= 0) {
    answer.met = true;
    answer.figure = untreated;
    answer.best = {untreated};
    return answer;
  }
  // Every plan of interest has at most `cap` towers: one that meets the
  // target has no more than the hull's plan; otherwise the lowest figure
  // needs every section's most useful count.
  const std::optional<size_t> hull_towers = hull_plan_towers(choices, room);
  const size_t cap = hull_towers.value_or(most_towers);
  ChunkPool pool(std::max(1u, jobs));
  const PlanStages stages = forward_stages(choices, cap, stage_memory, pool);
  const std::vector<int64_t>& last = stages.last;

  // The smallest count that meets the target, or the lowest figure.
  size_t towers = last.size() - 1;
  if (hull_towers) {
    for (size_t k = 0; k < last.size(); ++k) {
      if (last[k] <= room) {
        towers = k;
        break;
      }
    }
    answer.met = true;
  }
  answer.towers = towers;
  answer.figure = untreated + last[towers];
  answer.best.resize(towers + 1);
  int64_t lowest = 0;
  for (size_t k = 0; k <= towers; ++k) {
    lowest = std::min(lowest, last[k]);
    answer.best[k] = untreated + lowest;
  }
  trace_back(choices, stages, towers, pool, answer.treated);
  return answer;
}

}  // namespace taven::study
