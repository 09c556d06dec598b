/*
 * Gives enum values as C strings with static storage, so callers neither free them nor copy them
 * to keep them.
 */
#include "engine/kit/ads/AdTypes.h"

namespace engine::ads {

const char* ToString(ConsentStatus status) {
    const std::string_view name = NameOf(status);  // the table's names are literals, so end in a nul
    return name.empty() ? "Unknown" : name.data();
}

const char* ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "banner";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::RewardedVideo:
            return "rewarded video";
    }
    return "";
}

// Not the words of the enum's name table: Yes is "yes" there but "True" here, and Undetermined
// gives an empty string, never null.
const char* ToString(Applicability value) {
    switch (value) {
        case Applicability::Yes:
            return "True";
        case Applicability::No:
            return "False";
        case Applicability::Undetermined:
            return "";
    }
    return "";
}

}  // namespace engine::ads
