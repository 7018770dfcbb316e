// Recordings: what `--record` writes (input lines, frame counts, digests) replayed by the
// runner after its start.
#include "FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::RunScript(std::string_view(reinterpret_cast<const char*>(data), size), "start\n");
    return 0;
}
