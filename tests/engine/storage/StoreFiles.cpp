/*
 * Opens a SQLite file over its own connection and reads or changes it with plain SQL, beside two
 * helpers that move whole files as raw bytes. A connection lives from constructor to destructor,
 * and failures surface as exceptions except in tryExecute, which hands back the result code.
 */
#include "StoreFiles.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace storetest {

RawDatabase::RawDatabase(const std::filesystem::path& path, bool create) {
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &connection, flags, nullptr) != SQLITE_OK) {
        // The message belongs to the connection, so it is copied before the close. SQLite usually
        // hands back a handle even when opening fails, and the destructor does not run after a
        // throwing constructor.
        const std::string message = sqlite3_errmsg(connection);
        sqlite3_close(connection);
        throw std::runtime_error("cannot open " + path.string() + ": " + message);
    }
}

RawDatabase::~RawDatabase() { sqlite3_close(connection); }

std::optional<std::string> RawDatabase::query(const std::string& sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(connection));
    }
    std::optional<std::string> result;
    const int stepped = sqlite3_step(statement);
    if (stepped == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // A NULL column becomes an empty string, so nullopt is left to mean that no row came back.
        result = text != nullptr ? std::string(text) : std::string();
    }
    sqlite3_finalize(statement);
    if (stepped != SQLITE_ROW && stepped != SQLITE_DONE) {
        throw std::runtime_error(sql + ": " + sqlite3_errstr(stepped));
    }
    return result;
}

int RawDatabase::tryExecute(const std::string& sql) {
    return sqlite3_exec(connection, sql.c_str(), nullptr, nullptr, nullptr);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace storetest
