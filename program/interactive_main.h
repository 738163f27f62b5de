// The interactive program on the terminal, for the entry points in builds/.
#pragma once

#include "core/build_profile.h"

namespace taven {

int run_interactive(const BuildProfile& build);

}  // namespace taven
