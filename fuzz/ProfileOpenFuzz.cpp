// The profile store opening whatever file it finds where the profile should be: damaged, foreign or
// hand-made, with or without a log. The input is the file; after a line "--wal--" the rest of the
// input is its write-ahead log. A store that says it is persistent must keep what is written to it.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/store/ProfileStore.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "ec-fuzz-profile-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        engine::Log::SetEcho(false);
        return fs::path(pattern);
    }();
    return folder;
}

void WriteFile(const fs::path& file, std::string_view bytes) {
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& folder = Folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    engine::Log::Clear();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kLogMark = "\n--wal--\n";
    const size_t mark = input.find(kLogMark);
    const fs::path file = folder / "profile.db";
    WriteFile(file, input.substr(0, mark));
    if (mark != std::string_view::npos)
        WriteFile(folder / "profile.db-wal", input.substr(mark + kLogMark.size()));

    bool persistent = false;
    {
        engine::ProfileStore store(file);
        (void)store.GetInt("cash");
        (void)store.GetString("quality");
        store.SetInt("cash", 1234);
        store.SetString("quality", "high");
        store.DeleteKey("gold");
        persistent = store.persistent();
        store.Save();
    }
    engine::ProfileStore reopened(file);
    if (persistent && (reopened.GetInt("cash") != 1234 || reopened.GetString("quality") != "high" ||
                       reopened.HasKey("gold"))) {
        std::abort();  // an acknowledged write was lost
    }
    return 0;
}
