#pragma once
// Direct SQLite access to a store file, to see what is really on disk.

#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace storetest {

// A connection of the test's own to a store file.
class RawDatabase {
public:
    // Opens an existing file, or creates one when `create` is set.
    explicit RawDatabase(const std::filesystem::path& path, bool create = false);
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;
    ~RawDatabase();
    // Runs SQL; returns the first column of the first row as text, if any.
    std::optional<std::string> query(const std::string& sql);
    // Runs SQL and returns SQLite's result code instead of failing.
    int tryExecute(const std::string& sql);

private:
    sqlite3* connection = nullptr;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

}  // namespace storetest
