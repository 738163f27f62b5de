// Results come out in item order whatever the number of threads and however
// long each item takes; items are handed out in batches of consecutive
// items; only a bounded window is in flight; failures reach the caller after
// the threads have ended, after what came before them. A delivery that
// stalls fails its test within seconds, with a message.
#include "parallel/ordered_parallel_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace taven::study {
namespace {

// Far more than any map of these tests takes (a fraction of a second),
// far less than the test runner's timeout.
constexpr auto STALL_DEADLINE = std::chrono::seconds(10);

// Runs `map` (an ordered map with its checks) on a thread of its own. When
// it has not returned by STALL_DEADLINE, a batch was never handed on or the
// window never freed: the test fails with a message, and the test program
// ends there, since threads that wait for each other cannot be ended.
void within_deadline(const std::string& what, const std::function<void()>& map) {
  std::packaged_task<void()> task(map);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  if (done.wait_for(STALL_DEADLINE) != std::future_status::ready) {
    ADD_FAILURE() << what << ": delivery stalled, the map had not returned after "
                  << STALL_DEADLINE.count() << " s";
    std::fflush(stdout);
    std::_Exit(EXIT_FAILURE);
  }
  runner.join();
  done.get();
}

// Items 0 .. count-1; item n takes a time that varies from item to item.
std::vector<int> mapped(unsigned jobs, int count, std::atomic<int>* most_in_flight = nullptr) {
  int next = 0;
  std::atomic<int> in_flight{0};
  std::vector<int> delivered;
  within_deadline(std::to_string(count) + " items on " + std::to_string(jobs) + " threads", [&] {
    ordered_parallel_map<int>(
        jobs,
        [&]() -> std::optional<int> {
          if (next == count) return std::nullopt;
          ++in_flight;
          if (most_in_flight != nullptr && in_flight > *most_in_flight)
            *most_in_flight = in_flight.load();
          return next++;
        },
        [](int n) {
          std::this_thread::sleep_for(std::chrono::microseconds((n * 7919) % 13 * 20));
          return n * n;
        },
        [&](int square) {
          --in_flight;
          delivered.push_back(square);
        });
  });
  return delivered;
}

TEST(OrderedParallelMap, DeliversInItemOrderForEveryThreadCount) {
  std::vector<int> expected;
  for (int n = 0; n < 3000; ++n) expected.push_back(n * n);
  for (unsigned jobs : {1u, 2u, 3u, 8u, 15u}) EXPECT_EQ(mapped(jobs, 3000), expected) << jobs;
  EXPECT_TRUE(mapped(4, 0).empty());
  EXPECT_EQ(mapped(8, 1), std::vector<int>{0});
}

TEST(OrderedParallelMap, KeepsOnlyABoundedWindowInFlight) {
  std::atomic<int> most{0};
  mapped(4, 20000, &most);
  EXPECT_GT(most.load(), 1);
  EXPECT_LE(most.load(), static_cast<int>(4 * WINDOW_ITEMS_PER_THREAD));
}

// Batches of consecutive items, one at a time at first and never more than
// LARGEST_BATCH, each delivered whole, in order.
TEST(OrderedBatchMap, DeliversBatchesOfConsecutiveItemsInOrder) {
  for (unsigned jobs : {1u, 4u, 15u}) {
    std::vector<std::vector<int>> batches;
    within_deadline("batches on " + std::to_string(jobs) + " threads", [&] {
      ordered_batch_map_indices<std::vector<int>>(
          jobs, 30000,
          [](size_t n, std::vector<int>& batch) { batch.push_back(static_cast<int>(n)); },
          [&](const std::vector<int>& batch) { batches.push_back(batch); });
    });
    int next = 0;
    size_t largest = 0;
    for (const auto& batch : batches) {
      ASSERT_FALSE(batch.empty());
      for (int n : batch) ASSERT_EQ(n, next++) << jobs;
      largest = std::max(largest, batch.size());
    }
    EXPECT_EQ(next, 30000) << jobs;
    EXPECT_EQ(batches.front().size(), 1u) << jobs;
    EXPECT_EQ(largest, LARGEST_BATCH) << jobs;
  }
}

// A failure of the input takes the place of the next item: every item
// before it is computed and delivered, then the failure raised.
TEST(OrderedBatchMap, AFailedInputEndsTheItemsAfterTheOnesBeforeIt) {
  for (unsigned jobs : {1u, 6u}) {
    int next = 0;
    std::vector<int> delivered;
    within_deadline("a failed input on " + std::to_string(jobs) + " threads", [&] {
      EXPECT_THROW((ordered_batch_map<int, std::vector<int>>(
                       jobs,
                       [&]() -> std::optional<int> {
                         if (next == 777) throw std::runtime_error("the list cannot be read");
                         return next++;
                       },
                       [](int n, std::vector<int>& batch) { batch.push_back(n); },
                       [&](const std::vector<int>& batch) {
                         delivered.insert(delivered.end(), batch.begin(), batch.end());
                       })),
                   std::runtime_error);
    });
    ASSERT_EQ(delivered.size(), 777u) << jobs;
    EXPECT_EQ(delivered.back(), 776) << jobs;
  }
}

TEST(OrderedParallelMap, RaisesAFailureAfterTheRowsBeforeIt) {
  for (unsigned jobs : {1u, 6u}) {
    int next = 0;
    std::vector<int> delivered;
    within_deadline("a failed item on " + std::to_string(jobs) + " threads", [&] {
      EXPECT_THROW(ordered_parallel_map<int>(
                       jobs,
                       [&]() -> std::optional<int> {
                         if (next == 500) return std::nullopt;
                         return next++;
                       },
                       [](int n) {
                         if (n == 300) throw std::runtime_error("item 300");
                         return n;
                       },
                       [&](int n) { delivered.push_back(n); }),
                   std::runtime_error);
    });
    ASSERT_EQ(delivered.size(), 300u) << jobs;
    EXPECT_EQ(delivered.back(), 299);
  }
}

}  // namespace
}  // namespace taven::study
