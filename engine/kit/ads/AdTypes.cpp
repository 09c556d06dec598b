#include "engine/kit/ads/AdTypes.h"

namespace engine::ads {

const char* ToString(ConsentStatus status) {
    switch (status) {
        case ConsentStatus::Unknown:
            return "Unknown";
        case ConsentStatus::Denied:
            return "Denied";
        case ConsentStatus::DoNotTrack:
            return "DoNotTrack";
        case ConsentStatus::PotentialWhitelist:
            return "PotentialWhitelist";
        case ConsentStatus::Consented:
            return "Consented";
    }
    return "Unknown";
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
