// How many threads this process can run at once.
#pragma once

namespace taven {

// The CPUs this process may run on: its affinity mask, as nproc counts them
// (`taskset -c 0-1` gives 2); the machine's cores when the mask cannot be
// read, 1 when neither can be told.
unsigned usable_cpus();

}  // namespace taven
