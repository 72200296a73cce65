#pragma once
// The settings table in its SQLite file: opening and checking the file, reading every
// setting once, and writing batches of changes in single transactions. Private to the
// store.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/storage/Sqlite.h"

namespace engine {

// The file is not a settings store or is damaged; retrying cannot help.
class DamagedFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SettingsFile {
public:
    using Value = std::variant<int32_t, float, std::string>;

    // Opens or creates the file. Throws DamagedFileError for a file that cannot be used
    // as a store, std::runtime_error (sqlite::Error) for anything else.
    explicit SettingsFile(const std::filesystem::path& path);

    // Every stored setting. Rows this game cannot have written are skipped with a
    // warning. Throws like the constructor.
    std::vector<std::pair<std::string, Value>> readAll();
    // Every stored setting, read without writing anything (for a store that another
    // copy of the game holds, or on a full disk). Throws sqlite::Error when even that
    // fails.
    static std::vector<std::pair<std::string, Value>> readWithoutWriting(
        const std::filesystem::path& path);

    // One transaction: beginWrite(), any eraseAll() and writeSetting() calls, then
    // finishWrite(); abandonWrite() undoes an unfinished one. All but abandonWrite()
    // throw sqlite::Error on failure.
    void beginWrite();
    void eraseAll();
    void writeSetting(std::string_view key, const Value& value);
    void finishWrite();
    void abandonWrite() noexcept;

private:
    // Order matters: statements are finalized before the connection closes.
    std::filesystem::path filePath;
    sqlite::Connection connection;
    std::unique_ptr<sqlite::Statement> begin;
    std::unique_ptr<sqlite::Statement> finish;
    std::unique_ptr<sqlite::Statement> upsert;
    std::unique_ptr<sqlite::Statement> eraseEverything;
};

}  // namespace engine
