#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::test {

/// Writes small glTF binaries for the loader's tests: a JSON document and one binary buffer, with
/// helpers that append accessors. Tests edit `doc` directly to make a file malformed.
class GlbBuilder {
public:
    nlohmann::json doc = {{"asset", {{"version", "2.0"}}},
                          {"bufferViews", nlohmann::json::array()},
                          {"accessors", nlohmann::json::array()}};
    std::vector<uint8_t> bin;
    /// When set, the buffer is this outside file instead of the binary chunk.
    std::string bufferUri;

    /// Floats, `components` to an element (3 for "VEC3"); returns the accessor's index.
    int Floats(const std::vector<float>& values, int components) {
        const char* types[] = {"", "SCALAR", "VEC2", "VEC3", "VEC4"};
        const size_t offset = Append(values.data(), values.size() * sizeof(float));
        return AddAccessor(offset, values.size() * sizeof(float), 5126,
                           static_cast<int>(values.size()) / components, types[components]);
    }
    /// Unsigned bytes normalised to 0..1 ("COLOR_0" as bytes).
    int NormalizedBytes(const std::vector<uint8_t>& values, int components) {
        const char* types[] = {"", "SCALAR", "VEC2", "VEC3", "VEC4"};
        const size_t offset = Append(values.data(), values.size());
        const int a = AddAccessor(offset, values.size(), 5121, static_cast<int>(values.size()) / components,
                                  types[components]);
        doc["accessors"][static_cast<size_t>(a)]["normalized"] = true;
        return a;
    }
    int Indices(const std::vector<uint16_t>& values) {
        const size_t offset = Append(values.data(), values.size() * sizeof(uint16_t));
        return AddAccessor(offset, values.size() * sizeof(uint16_t), 5123, static_cast<int>(values.size()),
                           "SCALAR");
    }
    /// An image stored in the buffer (PNG bytes); returns the image's index.
    int Image(const std::vector<uint8_t>& png) {
        const size_t offset = Append(png.data(), png.size());
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", png.size()}});
        doc["images"].push_back({{"bufferView", doc["bufferViews"].size() - 1}, {"mimeType", "image/png"}});
        return static_cast<int>(doc["images"].size()) - 1;
    }

    /// The file: header, JSON chunk and binary chunk, each padded to four bytes.
    std::vector<uint8_t> Bytes() const {
        nlohmann::json d = doc;
        std::vector<uint8_t> data;
        if (!bufferUri.empty()) {
            d["buffers"] = nlohmann::json::array({{{"byteLength", bin.size()}, {"uri", bufferUri}}});
        } else if (!bin.empty()) {
            d["buffers"] = nlohmann::json::array({{{"byteLength", bin.size()}}});
            data = bin;
        }
        std::string json = d.dump();
        while (json.size() % 4) json += ' ';
        while (data.size() % 4) data.push_back(0);
        std::vector<uint8_t> out;
        auto u32 = [&out](uint32_t v) {
            for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        const uint32_t total = 12 + 8 + static_cast<uint32_t>(json.size()) +
                               (data.empty() ? 0 : 8 + static_cast<uint32_t>(data.size()));
        u32(0x46546C67u);  // "glTF"
        u32(2);
        u32(total);
        u32(static_cast<uint32_t>(json.size()));
        u32(0x4E4F534Au);  // "JSON"
        out.insert(out.end(), json.begin(), json.end());
        if (!data.empty()) {
            u32(static_cast<uint32_t>(data.size()));
            u32(0x004E4942u);  // "BIN\0"
            out.insert(out.end(), data.begin(), data.end());
        }
        return out;
    }

private:
    size_t Append(const void* data, size_t bytes) {
        while (bin.size() % 4) bin.push_back(0);
        const size_t offset = bin.size();
        bin.resize(offset + bytes);
        std::memcpy(bin.data() + offset, data, bytes);
        return offset;
    }
    int AddAccessor(size_t offset, size_t bytes, int componentType, int count, const char* type) {
        doc["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}});
        doc["accessors"].push_back({{"bufferView", doc["bufferViews"].size() - 1},
                                    {"componentType", componentType},
                                    {"count", count},
                                    {"type", type}});
        return static_cast<int>(doc["accessors"].size()) - 1;
    }
};

}  // namespace engine::test
