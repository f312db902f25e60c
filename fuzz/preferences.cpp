// Any bytes as a preferences file, then a run of changes made through the store. Whatever the file
// held, what the store holds after the changes must come back unchanged from its file: every value
// set is read back after a flush and a reopen, and a second flush writes the same text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "ScratchFolder.h"
#include "engine/platform/PreferenceStore.h"

namespace fs = std::filesystem;

namespace {

std::unique_ptr<ScratchFolder> gScratch;
fs::path gFile;

void WriteFile(const std::string& bytes) {
    std::ofstream out(gFile, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile() {
    std::ifstream in(gFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game's keys are names of its own: no key holds the separator or a line break.
std::string ConsumeKey(FuzzedDataProvider& input) {
    std::string key = input.ConsumeRandomLengthString(16);
    std::erase_if(key, [](char c) { return c == '=' || c == '\n'; });
    return key;
}

// A text as the store keeps it: line breaks would split the entry, so they become spaces.
std::string AsStored(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    return text;
}

using Expected = std::map<std::string, std::variant<std::monostate, int, std::string>>;

void Change(FuzzedDataProvider& input, engine::PreferenceStore& store, Expected& expected) {
    std::string key = ConsumeKey(input);
    switch (input.ConsumeIntegralInRange(0, 2)) {
    case 0: {
        int value = input.ConsumeIntegral<int>();
        store.SetInt(key, value);
        expected[key] = value;
        break;
    }
    case 1: {
        std::string value = input.ConsumeRandomLengthString(64);
        store.SetString(key, value);
        expected[key] = AsStored(value);
        break;
    }
    default:
        store.DeleteKey(key);
        expected[key] = std::monostate{};
        break;
    }
}

void CheckHolds(const engine::PreferenceStore& store, const Expected& expected) {
    for (const auto& entry : expected) {
        const std::string& key = entry.first;
        bool holds = std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, std::monostate>) {
                    return !store.HasKey(key);
                } else if constexpr (std::is_same_v<T, int>) {
                    return store.HasKey(key) && store.GetInt(key, ~v) == v;
                } else {
                    return store.HasKey(key) && store.GetString(key, v + "?") == v;
                }
            },
            entry.second);
        if (!holds) {
            std::abort(); // a change did not survive the file
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    gScratch = std::make_unique<ScratchFolder>("preferences");
    gFile = gScratch->Path() / "preferences.txt";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    WriteFile(input.ConsumeRandomLengthString(4096));

    engine::PreferenceStore store(gFile);
    Expected expected;
    while (input.remaining_bytes() > 0) {
        Change(input, store, expected);
    }
    CheckHolds(store, expected);
    if (!store.Flush()) {
        std::abort();
    }
    const std::string written = ReadFile();

    engine::PreferenceStore reopened(gFile);
    CheckHolds(reopened, expected);
    if (!reopened.Flush() || ReadFile() != written) {
        std::abort(); // the file does not read back as what was written
    }
    return 0;
}
