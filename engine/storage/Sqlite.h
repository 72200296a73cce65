#pragma once
// Thin owners of SQLite connections and prepared statements, private to the store.
// Failures become sqlite::Error carrying SQLite's result code.

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine::sqlite {

class Error : public std::runtime_error {
public:
    Error(int code, const std::string& message);
    // SQLite's primary result code (SQLITE_BUSY, SQLITE_CORRUPT, ...).
    int code() const { return resultCode; }
    // Whether the file itself is unreadable as a database, as opposed to busy or full.
    bool meansDamagedFile() const {
        return resultCode == SQLITE_NOTADB || resultCode == SQLITE_CORRUPT;
    }

private:
    int resultCode;
};

struct CloseConnection {
    void operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
};
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

// kImmutable reads the file alone, as a read-only medium: no log, no index, no locks.
enum class Access { kReadOnly, kReadWrite, kImmutable };

// Opens `path`; for writing, the file is created if missing.
Connection openConnection(const std::filesystem::path& path, Access access);
// Runs SQL text that takes no parameters and whose rows are not needed.
void execute(sqlite3* connection, const char* sql);

class Statement {
public:
    Statement(sqlite3* connection, std::string_view sql);
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(statement); }

    // Parameters are numbered from 1. Text is not copied: it must outlive the step.
    void bindText(int index, std::string_view text);
    void bindInt(int index, int64_t value);
    void bindDouble(int index, double value);
    void bindNull(int index);
    // Advances; true while a row is ready, false once the statement is done.
    bool step();
    // Makes the statement ready to run again (bindings are kept).
    void reset() { sqlite3_reset(statement); }

    // Columns of the current row, numbered from 0.
    int columnType(int column) const { return sqlite3_column_type(statement, column); }
    int64_t columnInt(int column) const { return sqlite3_column_int64(statement, column); }
    double columnDouble(int column) const { return sqlite3_column_double(statement, column); }
    std::string_view columnText(int column) const;

private:
    void check(int resultCode) const;

    sqlite3* owner;
    sqlite3_stmt* statement = nullptr;
};

}  // namespace engine::sqlite
