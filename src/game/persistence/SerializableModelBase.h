#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "records/IBinarySerializable.h"

// A record that saves itself into a file of its own: "<data directory>/Models/<ModelName>.dat".
class SerializableModelBase : public IBinarySerializable {
public:
    // The size of the save buffer; the file is always this long, its unused tail zero.
    virtual int SaveSize() const { return 1024; }
    // Sets every field to its start value.
    virtual void ResetDefaults() = 0;
    // The model's class name, which names its file.
    virtual std::string ModelName() const = 0;

    std::filesystem::path FilePath(const std::filesystem::path& dataDirectory) const;
    // Serializes into a zeroed buffer of SaveSize bytes and writes it whole; a record that writes
    // nothing writes no file. Throws what Serialize throws, leaving the old file as it was.
    void Save(const std::filesystem::path& dataDirectory) const;
    // Reads the file when it exists, else resets the defaults. Throws GameError when the file
    // cannot be read or is larger than MaxFileBytes (then unread).
    void Load(const std::filesystem::path& dataDirectory);

    // Far beyond any such model's save size.
    static constexpr std::uintmax_t MaxFileBytes = 1u << 20;
};
