// Whole-file reading and crash-safe writing. Every file the program saves (documents,
// settings records, plotter definitions) goes through WriteFileAtomically so that a
// failed write never destroys the previous contents.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kerf {

// The file's bytes, or nullopt (with the system's reason in *error) when it cannot be read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path,
                                                       std::string* error = nullptr);

// Writes to a temporary file in the same folder, flushes it to disk and renames it over
// `path`. On failure the temporary file is removed, `path` is untouched and *error holds
// the system's reason. An existing file's permission bits are kept.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         std::string* error = nullptr);

// The same for contents made while they are written: `produce` hands its pieces, in
// order, to the writer it is given (which returns false once a write has failed) and
// returns false to abandon the file. With a failed write *error holds the system's reason;
// when `produce` gives up by itself *error is left empty.
using ChunkWriter = std::function<bool(std::span<const std::uint8_t>)>;
bool WriteFileAtomically(const std::string& path,
                         const std::function<bool(const ChunkWriter&)>& produce,
                         std::string* error = nullptr);

// True when the file exists and nobody may write it (no write bit at all). Decided from
// the permission bits rather than access(), which says yes to root for any file.
bool IsReadOnlyFile(const std::string& path);

}  // namespace kerf
