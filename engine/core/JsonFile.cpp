#include "engine/core/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

Result<Json> ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail("cannot open '" + file.string() + "'");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    try {
        return Json::parse(content);
    } catch (const Json::parse_error& e) {
        // Report line and column rather than a byte offset.
        size_t line = 1, column = 1;
        const size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, content.size());
        for (size_t i = 0; i < end; ++i) {
            if (content[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        const size_t colon = what.find(": ", what.find("parse error"));
        const std::string detail = colon == std::string::npos ? what : what.substr(colon + 2);
        return Fail("'" + file.string() + "': line " + std::to_string(line) + ", column " +
                    std::to_string(column) + ": bad JSON syntax: " + detail);
    }
}

}  // namespace engine
