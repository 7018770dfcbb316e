// The scenario-script parser and the runner's checks of every line, then the run itself on a
// small menu.
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunScript(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
