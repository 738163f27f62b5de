// Work items computed on several threads, their results handed on in the
// order of the items: what a one-thread loop would deliver, in the same
// order, whatever the number of threads. Only a bounded window of items is
// in flight, so memory does not grow with the number of items.
//
// Items are handed out in batches of consecutive items. A worker takes a
// batch under the lock, computes every item of it into the batch's result
// without the lock, and hands the finished batch back; the calling thread
// delivers whole batches in order. So each worker meets the lock twice a
// batch, however short an item, and the calling thread only passes on what
// the workers made.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "parallel/usable_cpus.h"

namespace taven {

// The most threads a study computes on.
inline constexpr unsigned MAX_JOBS = 1024;

// The most items in a batch, and the batches in flight for each thread: at
// most jobs * WINDOW_ITEMS_PER_THREAD items are handed out and not yet
// delivered.
inline constexpr size_t LARGEST_BATCH = 32;
inline constexpr size_t BATCHES_PER_THREAD = 8;
inline constexpr size_t WINDOW_ITEMS_PER_THREAD = LARGEST_BATCH * BATCHES_PER_THREAD;

// The items of the batch that starts after `issued` items: one at a time at
// first, so that a short run of slow items is shared out among all threads,
// then more as the run grows long, up to LARGEST_BATCH.
inline size_t batch_size(unsigned jobs, size_t issued) {
  return std::min(LARGEST_BATCH, 1 + issued / (static_cast<size_t>(jobs) * 16));
}

namespace ordered_map_detail {

// Everything on the calling thread, in batches as the threads would take
// them.
template <typename Item, typename Batch, typename NextItem, typename Compute, typename Deliver>
void on_calling_thread(NextItem&& next_item, Compute&& compute, Deliver&& deliver) {
  size_t issued = 0;
  bool more = true;
  while (more) {
    Batch batch;
    size_t computed = 0;
    std::exception_ptr failure;
    try {
      for (const size_t wanted = batch_size(1, issued); computed < wanted; ++computed) {
        std::optional<Item> item = next_item();
        if (!item) {
          more = false;
          break;
        }
        compute(*item, batch);
      }
    } catch (...) {
      failure = std::current_exception();
    }
    issued += computed;
    if (computed > 0) deliver(batch);
    if (failure) std::rethrow_exception(failure);
  }
}

// What the workers and the calling thread share, under `mutex`: a ring of
// jobs * BATCHES_PER_THREAD slots, each the batch of one claim.
template <typename Batch>
struct BatchSlots {
  struct Slot {
    bool ready = false;
    size_t items = 0;
    Batch batch;
    std::exception_ptr error;
  };
  explicit BatchSlots(unsigned thread_count)
      : jobs(thread_count),
        slot_count(static_cast<size_t>(thread_count) * BATCHES_PER_THREAD),
        slots(slot_count) {}
  const unsigned jobs;
  const size_t slot_count;
  std::vector<Slot> slots;
  std::mutex mutex;
  std::condition_variable room;   // workers wait for a free slot
  std::condition_variable ready;  // the deliverer waits for the next batch
  size_t claimed = 0;             // batches handed out
  size_t delivered = 0;           // batches delivered
  size_t issued = 0;              // items handed out
  bool input_done = false;
  bool stopping = false;
  int workers_waiting = 0;
  bool may_claim() const { return stopping || input_done || claimed < delivered + slot_count; }
};

// One worker: claims a slot and takes the batch's items under the lock,
// computes them without it, and puts the batch into its slot; until the
// input is done or the work stops.
template <typename Item, typename Batch, typename NextItem, typename Compute>
void compute_batches(BatchSlots<Batch>& shared, NextItem& next_item, Compute& compute) {
  std::vector<Item> items;
  items.reserve(LARGEST_BATCH);
  std::unique_lock lock(shared.mutex);
  while (true) {
    if (!shared.may_claim()) {
      ++shared.workers_waiting;
      shared.room.wait(lock, [&] { return shared.may_claim(); });
      --shared.workers_waiting;
    }
    if (shared.stopping || shared.input_done) return;
    const size_t number = shared.claimed++;
    items.clear();
    std::exception_ptr error;
    try {
      for (const size_t wanted = batch_size(shared.jobs, shared.issued); items.size() < wanted;) {
        std::optional<Item> item = next_item();
        if (!item) {
          shared.input_done = true;
          break;
        }
        items.push_back(std::move(*item));
      }
    } catch (...) {
      // The failure takes the place of the next item, and ends the input.
      error = std::current_exception();
      shared.input_done = true;
    }
    shared.issued += items.size();
    if (shared.input_done) shared.room.notify_all();
    lock.unlock();
    Batch batch;
    size_t computed = 0;
    try {
      for (; computed < items.size(); ++computed) compute(items[computed], batch);
    } catch (...) {
      // An item's own failure comes before that of the input after it.
      error = std::current_exception();
    }
    lock.lock();
    auto& slot = shared.slots[number % shared.slot_count];
    slot.batch = std::move(batch);
    slot.items = computed;
    slot.error = error;
    slot.ready = true;
    if (number == shared.delivered || shared.input_done) shared.ready.notify_one();
  }
}

// The calling thread: each slot in claim order as soon as it is ready, until
// every claimed batch is delivered; a batch's failure is raised after the
// batch.
template <typename Batch, typename Deliver>
void deliver_batches(BatchSlots<Batch>& shared, Deliver& deliver) {
  std::unique_lock lock(shared.mutex);
  while (true) {
    const auto next_ready = [&] {
      return shared.slots[shared.delivered % shared.slot_count].ready;
    };
    shared.ready.wait(lock, [&] {
      return next_ready() || (shared.input_done && shared.delivered == shared.claimed);
    });
    if (!next_ready()) break;  // every batch is delivered
    auto& slot = shared.slots[shared.delivered % shared.slot_count];
    Batch batch = std::move(slot.batch);
    const size_t items = slot.items;
    const std::exception_ptr error = slot.error;
    slot = typename BatchSlots<Batch>::Slot{};
    lock.unlock();
    if (items > 0) deliver(batch);
    if (error) std::rethrow_exception(error);
    lock.lock();
    ++shared.delivered;
    if (shared.workers_waiting > 0) shared.room.notify_one();
  }
}

// `jobs` workers and the calling thread delivering; the workers are stopped
// and joined however the delivery ends.
template <typename Item, typename Batch, typename NextItem, typename Compute, typename Deliver>
void on_threads(unsigned jobs, NextItem&& next_item, Compute&& compute, Deliver&& deliver) {
  BatchSlots<Batch> shared(jobs);
  std::vector<std::thread> threads;
  threads.reserve(jobs);
  auto stop_all = [&] {
    {
      std::lock_guard guard(shared.mutex);
      shared.stopping = true;
    }
    shared.room.notify_all();
    for (auto& thread : threads) thread.join();
    threads.clear();
  };
  try {
    for (unsigned n = 0; n < jobs; ++n)
      threads.emplace_back([&] { compute_batches<Item>(shared, next_item, compute); });
    deliver_batches(shared, deliver);
  } catch (...) {
    stop_all();
    throw;
  }
  stop_all();
}

}  // namespace ordered_map_detail

// next_item() -> std::optional<Item>: the next item, none when there are no
//   more; called on one thread at a time, in item order.
// compute(Item&, Batch&): adds the item's result to the batch (a Batch made
//   by default for each batch of items); called on up to `jobs` threads at
//   once, each on a batch of its own.
// deliver(Batch&): called on the calling thread, batch by batch in item
//   order, as soon as a batch and every batch before it are computed.
// With jobs 1 everything runs on the calling thread. An exception from
// next_item or compute ends the input there: the batch is delivered with
// the items before it, and the exception raised here, after the threads have
// ended; one from deliver stops the work and is raised again here.
template <typename Item, typename Batch, typename NextItem, typename Compute, typename Deliver>
void ordered_batch_map(unsigned jobs, NextItem&& next_item, Compute&& compute, Deliver&& deliver) {
  if (jobs <= 1)
    ordered_map_detail::on_calling_thread<Item, Batch>(next_item, compute, deliver);
  else
    ordered_map_detail::on_threads<Item, Batch>(jobs, next_item, compute, deliver);
}

// The same, each item's result delivered by itself:
// compute(Item&) -> Result on up to `jobs` threads, deliver(Result&) on the
// calling thread in item order.
template <typename Item, typename NextItem, typename Compute, typename Deliver>
void ordered_parallel_map(unsigned jobs, NextItem&& next_item, Compute&& compute,
                          Deliver&& deliver) {
  using Result = decltype(compute(std::declval<Item&>()));
  ordered_batch_map<Item, std::vector<Result>>(
      jobs, next_item,
      [&](Item& item, std::vector<Result>& results) { results.push_back(compute(item)); },
      [&](std::vector<Result>& results) {
        for (Result& result : results) deliver(result);
      });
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

// Batches over the items 0 .. count - 1.
template <typename Batch, typename Compute, typename Deliver>
void ordered_batch_map_indices(unsigned jobs, size_t count, Compute&& compute, Deliver&& deliver) {
  size_t next = 0;
  ordered_batch_map<size_t, Batch>(
      jobs,
      [&]() -> std::optional<size_t> {
        if (next == count) return std::nullopt;
        return next++;
      },
      compute, deliver);
}

}  // namespace taven
