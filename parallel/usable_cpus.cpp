/*
 * Counts the CPUs in the process's affinity mask, else takes the core count, where 0 means unknown
 * and becomes 1.
 */
#include "parallel/usable_cpus.h"

#include <sched.h>

#include <thread>

namespace taven {

unsigned usable_cpus() {
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) {
    const int count = CPU_COUNT(&mask);
    if (count > 0) return static_cast<unsigned>(count);
  }
  const unsigned cores = std::thread::hardware_concurrency();
  return cores == 0 ? 1 : cores;
}

}  // namespace taven
