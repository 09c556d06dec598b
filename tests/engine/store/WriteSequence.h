#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/store/ProfileStore.h"

namespace engine::test {

/// A numbered sequence of profile writes that a writer and its checker both derive from the number
/// alone, with what the profile must hold after a given number of them.
inline constexpr std::array<const char*, 6> kSequenceKeys = {
    "cash", "gold", "unlocklevel", "quality", "car13", "a rather longer key with \"quotes\" and ; in it"};

/// The write numbered `step`: which key, and its new value (nullopt deletes it).
struct Write {
    const char* key;
    std::optional<ProfileValue> value;
};

inline Write WriteNumber(int64_t step) {
    const char* key = kSequenceKeys[static_cast<size_t>(step) % kSequenceKeys.size()];
    switch (step % 11) {
        case 3:
            return {key, std::nullopt};
        case 5:
        case 8:
            // Some values span several pages of the file.
            return {key, std::string(step % 5 == 0 ? 6000 : 20, 'a' + static_cast<char>(step % 26)) +
                             std::to_string(step)};
        default:
            return {key, static_cast<int32_t>(step * 7919 % 2000000011)};
    }
}

inline void Perform(ProfileStore& store, const Write& w) {
    if (!w.value) {
        store.DeleteKey(w.key);
    } else if (const auto* n = std::get_if<int32_t>(&*w.value)) {
        store.SetInt(w.key, *n);
    } else {
        store.SetString(w.key, std::get<std::string>(*w.value));
    }
}

/// Every key with its value.
using Model = std::map<std::string, ProfileValue>;

inline void Apply(Model& model, const Write& w) {
    if (w.value) {
        model[w.key] = *w.value;
    } else {
        model.erase(w.key);
    }
}

/// What the store holds for the keys of the sequence.
inline Model ReadSequenceKeys(const ProfileStore& store) {
    Model out;
    for (const char* key : kSequenceKeys) {
        if (!store.HasKey(key)) continue;
        if (store.HoldsString(key)) {
            out[key] = store.GetString(key);
        } else {
            out[key] = store.GetInt(key);
        }
    }
    return out;
}

inline std::string Describe(const Model& model) {
    std::string out;
    for (const auto& [key, value] : model) {
        out += "  " + key + " = ";
        if (const auto* n = std::get_if<int32_t>(&value)) {
            out += std::to_string(*n);
        } else {
            const std::string& s = std::get<std::string>(value);
            out += "\"" + s.substr(0, 30) + (s.size() > 30 ? "...\"" : "\"");
        }
        out += "\n";
    }
    return out;
}

/// The profile after the acknowledged writes (`acknowledged`), or after one more: the write in
/// flight when the writer died may or may not have landed.
inline bool HoldsAcknowledged(const Model& found, const Model& acknowledged, int64_t nextStep) {
    if (found == acknowledged) return true;
    Model landed = acknowledged;
    Apply(landed, WriteNumber(nextStep));
    return found == landed;
}

}  // namespace engine::test
