// Work items computed on several threads, their results handed on in the
// order of the items: what a one-thread loop would deliver, in the same
// order, whatever the number of threads. Only a bounded window of items is
// in flight, so memory does not grow with the number of items.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace taven::study {

// The number of threads of a machine (1 when it cannot be told).
inline unsigned machine_cores() {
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
  // waits on a slow one.
  const size_t window = static_cast<size_t>(jobs) * 8;
  std::vector<Slot> slots(window);
  std::mutex mutex;
  std::condition_variable room;   // workers wait for a free slot
  std::condition_variable ready;  // the deliverer waits for the next result
  size_t issued = 0;
  size_t delivered = 0;
  bool input_done = false;
  bool stopping = false;

  auto worker = [&] {
    std::unique_lock lock(mutex);
    while (true) {
      room.wait(lock, [&] { return stopping || input_done || issued < delivered + window; });
      if (stopping || input_done) return;
      std::optional<Item> item;
      try {
        item = next_item();
      } catch (...) {
        Slot& slot = slots[issued % window];
        slot.error = std::current_exception();
        slot.ready = true;
        ++issued;
        input_done = true;
        ready.notify_all();
        room.notify_all();
        return;
      }
      if (!item) {
        input_done = true;
        ready.notify_all();
        room.notify_all();
        return;
      }
      const size_t index = issued++;
      lock.unlock();
      Slot done;
      try {
        done.result.emplace(compute(*item));
      } catch (...) {
        done.error = std::current_exception();
      }
      done.ready = true;
      lock.lock();
      slots[index % window] = std::move(done);
      if (index == delivered) ready.notify_all();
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
      ready.wait(lock, [&] {
        return slots[delivered % window].ready || (input_done && delivered == issued);
      });
      Slot& slot = slots[delivered % window];
      if (!slot.ready) break;
      Slot taken = std::move(slot);
      slot = Slot{};
      lock.unlock();
      if (taken.error) std::rethrow_exception(taken.error);
      deliver(*taken.result);
      lock.lock();
      ++delivered;
      room.notify_one();
    }
  } catch (...) {
    stop_all();
    throw;
  }
  stop_all();
}

}  // namespace taven::study
