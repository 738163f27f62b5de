// Work items computed on several threads, their results handed on in the
// order of the items: what a one-thread loop would deliver, in the same
// order, whatever the number of threads. Only a bounded window of items is
// in flight, so memory does not grow with the number of items.
#pragma once

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace taven::study {

// The most threads a study computes on.
inline constexpr unsigned MAX_JOBS = 1024;

// The CPUs this process may run on: its affinity mask, as nproc counts them
// (`taskset -c 0-1` gives 2); the machine's cores when the mask cannot be
// read, 1 when neither can be told.
inline unsigned usable_cpus() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int count = CPU_COUNT(&mask);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

// next_item() -> std::optional<Item>: the next item, none when there are no
//   more; called on one thread at a time, in item order.
// compute(Item&) -> Result: called on up to `jobs` threads at once.
// deliver(Result&): called on the calling thread, in item order, as soon as
//   an item and every item before it are computed.
// With jobs 1 everything runs on the calling thread. An exception from
// compute or deliver stops the work and is raised again here, after the
// threads have ended.
template <typename Item, typename NextItem, typename Compute, typename Deliver>
void ordered_parallel_map(unsigned jobs, NextItem&& next_item, Compute&& compute,
                          Deliver&& deliver) {
  if (jobs <= 1) {
    while (std::optional<Item> item = next_item()) {
      auto result = compute(*item);
      deliver(result);
    }
    return;
  }
  using Result = decltype(compute(std::declval<Item&>()));
  struct Slot {
    bool ready = false;
    std::optional<Result> result;
    std::exception_ptr error;
  };
  // Enough items in flight to keep every thread busy while the deliverer
  // waits on a slow one, or sleeps between its rounds.
  const size_t window = static_cast<size_t>(jobs) * 64;
  std::vector<Slot> slots(window);
  std::mutex mutex;
  std::condition_variable room;   // workers wait for a free slot
  std::condition_variable ready;  // the deliverer waits for the next result
  size_t issued = 0;
  size_t delivered = 0;
  bool input_done = false;
  bool stopping = false;
  int workers_waiting = 0;
  // Waking the deliverer for every result would cost more than a short item:
  // it looks every DELIVERY_ROUND, and is woken only when the window is full
  // or the input has ended.
  constexpr auto DELIVERY_ROUND = std::chrono::microseconds(200);

  // Items are taken a few at a time once a run is long, so that the threads
  // seldom meet at the lock; one at a time at first, so that a short run
  // of slow items is shared out among all of them.
  constexpr size_t LARGEST_BATCH = 8;
  const size_t batch_growth = static_cast<size_t>(jobs) * 16;

  auto worker = [&] {
    std::vector<Item> items;
    std::vector<Slot> done(LARGEST_BATCH);
    items.reserve(LARGEST_BATCH);
    std::unique_lock lock(mutex);
    while (true) {
      if (!(stopping || input_done || issued < delivered + window)) {
        ready.notify_one();
        ++workers_waiting;
        room.wait(lock, [&] { return stopping || input_done || issued < delivered + window; });
        --workers_waiting;
      }
      if (stopping || input_done) return;
      const size_t first = issued;
      const size_t wanted =
          std::min({LARGEST_BATCH, 1 + issued / batch_growth, delivered + window - issued});
      items.clear();
      bool ended = false;
      try {
        while (items.size() < wanted) {
          std::optional<Item> item = next_item();
          if (!item) {
            ended = true;
            break;
          }
          items.push_back(std::move(*item));
        }
      } catch (...) {
        // The failure takes the place of the next item, and ends the input.
        ended = true;
        Slot& slot = slots[(first + items.size()) % window];
        slot.error = std::current_exception();
        slot.ready = true;
        ++issued;
      }
      issued += items.size();
      if (ended) {
        input_done = true;
        ready.notify_all();
        room.notify_all();
      }
      if (items.empty()) return;
      lock.unlock();
      for (size_t k = 0; k < items.size(); ++k) {
        done[k] = Slot{};
        try {
          done[k].result.emplace(compute(items[k]));
        } catch (...) {
          done[k].error = std::current_exception();
        }
        done[k].ready = true;
      }
      lock.lock();
      for (size_t k = 0; k < items.size(); ++k) slots[(first + k) % window] = std::move(done[k]);
    }
  };

  std::vector<std::thread> threads;
  threads.reserve(jobs);
  auto stop_all = [&] {
    {
      std::lock_guard guard(mutex);
      stopping = true;
    }
    room.notify_all();
    for (auto& thread : threads) thread.join();
    threads.clear();
  };
  try {
    for (unsigned n = 0; n < jobs; ++n) threads.emplace_back(worker);
    std::unique_lock lock(mutex);
    while (true) {
      ready.wait_for(lock, DELIVERY_ROUND, [&] {
        return slots[delivered % window].ready || (input_done && delivered == issued);
      });
      if (input_done && delivered == issued) break;
      // Every result that is ready in order, then room for the workers.
      while (slots[delivered % window].ready) {
        Slot& slot = slots[delivered % window];
        Slot taken = std::move(slot);
        slot = Slot{};
        lock.unlock();
        if (taken.error) std::rethrow_exception(taken.error);
        deliver(*taken.result);
        lock.lock();
        ++delivered;
      }
      if (workers_waiting > 0) room.notify_all();
    }
  } catch (...) {
    stop_all();
    throw;
  }
  stop_all();
}

// The same over the items 0 .. count - 1.
template <typename Compute, typename Deliver>
void ordered_parallel_map_indices(unsigned jobs, size_t count, Compute&& compute,
                                  Deliver&& deliver) {
  size_t next = 0;
  ordered_parallel_map<size_t>(
      jobs,
      [&]() -> std::optional<size_t> {
        if (next == count) return std::nullopt;
        return next++;
      },
      compute, deliver);
}

}  // namespace taven::study
