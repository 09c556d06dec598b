/*
 * Words and throws both set-up faults; a null field gets a general name.
 */
#include "engine/core/ConfigFault.h"

namespace engine {

void ThrowIndexFault(const char* field, long long index, size_t size) {
    // Index 3 with size 1 reads "index 3 is outside the array of 1 entry".
    std::string problem = "index " + std::to_string(index) + " is outside the array of " +
                          std::to_string(size) + (size == 1 ? " entry" : " entries");
    throw ConfigFault(field ? field : "array", std::move(problem));
}

void ThrowMissingFault(const char* field) {
    throw ConfigFault(field ? field : "reference", "reference is missing");
}

}  // namespace engine
