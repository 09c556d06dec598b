// The scripted-play parser on any text. A script it accepts waits only finite, non-negative times; a
// script it refuses is named with its line.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::Result<app::Script> parsed = app::ParseScript(text, "fuzz.txt");
    if (!parsed) {
        if (!parsed.error().starts_with("fuzz.txt:")) std::abort();
        return 0;
    }
    for (const app::ScriptStep& step : parsed->steps) {
        if (!std::isfinite(step.seconds) || step.seconds < 0) std::abort();
    }
    return 0;
}
