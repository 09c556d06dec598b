/*
 * Tracks the position inside scene JSON while it is read, so errors can name the spot, and
 * resolves object references once the objects exist. Scopes lengthen one shared path string and
 * cut it back when destroyed, so they must end in reverse order of creation. Deferred fixups carry
 * their own path and holder, which are put back before each runs.
 */
#include "engine/core/SceneData.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "engine/core/JsonFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace engine {

LoadContext::Scope::Scope(LoadContext& ctx, std::string_view key) : ctx_(ctx), length_(ctx.path_.size()) {
    AppendJsonPointerToken(ctx.path_, key);
}

LoadContext::Scope::Scope(LoadContext& ctx, size_t index) : ctx_(ctx), length_(ctx.path_.size()) {
    // Room for the slash and the 20 digits of the largest 64-bit index, so the conversion result
    // needs no error check.
    char digits[24];
    digits[0] = '/';
    const auto end = std::to_chars(digits + 1, digits + sizeof digits, index).ptr;
    ctx.path_.append(digits, static_cast<size_t>(end - digits));
}

void LoadContext::Defer(std::function<void(LoadContext&)> fixup) {
    fixups_.push_back({path_, holder_, std::move(fixup)});
}

void LoadContext::RunDeferred() {
    // Fixups may not add fixups; take the list so a failure leaves nothing half-run behind.
    std::vector<Fixup> list;
    list.swap(fixups_);
    for (Fixup& f : list) {
        path_ = f.path;
        holder_ = f.holder;
        f.run(*this);
    }
    // Skipped when a fixup throws: the path then still names the failing spot, which SceneManager
    // reads for its message on a Json exception.
    path_.clear();
}

SceneObject* LoadContext::ResolveObject(std::string_view path) const {
    if (path.starts_with('/')) {
        path.remove_prefix(1);
        const size_t slash = path.find('/');
        const std::string_view first = path.substr(0, slash);
        // "/A/B/C" gives first "A" and rest "B/C"; "/A" gives an empty rest.
        const std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Objects being built first, then the ones kept from earlier scenes.
        for (size_t i = 0; i < staging_->childCount(); ++i) {
            SceneObject* r = staging_->child(i);
            if (r->name() == first) {
                // Root names may repeat: when this one lacks the rest of the path, the search goes
                // on to the next.
                if (SceneObject* found = r->Find(rest)) return found;
            }
        }
        for (SceneObject* r : world_->Roots()) {
            if (world_->IsKeptAcrossLoads(*r) && r->name() == first) {
                if (SceneObject* found = r->Find(rest)) return found;
            }
        }
        return nullptr;
    }
    if (!holder_) return nullptr;
    return holder_->Find(path);
}

const char* JsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        // Binary and discarded values end up here.
        default:
            return "an unreadable value";
    }
}

}  // namespace engine
