#include "files/data_storage.h"
namespace taven {
void run_data_storage(ProgramState&) {}  // not built yet
}  // namespace taven
