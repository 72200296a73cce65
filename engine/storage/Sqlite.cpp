/*
 * Wraps SQLite's C calls so that connections and statements are released by their owners and
 * failed calls become Error exceptions. A Statement is prepared once, then bound, stepped and
 * reset for each run, and it uses its connection to word errors, so the connection must outlive
 * it.
 */
#include "engine/storage/Sqlite.h"

#include <cctype>
#include <climits>
#include <string>

namespace engine::sqlite {

namespace {

// The connection's own message is more specific, but without a connection, or with no error
// recorded on it, the general text for the code has to do.
Error errorOf(sqlite3* connection, int resultCode) {
    std::string message = sqlite3_errstr(resultCode);
    if (connection != nullptr && sqlite3_errcode(connection) != SQLITE_OK) {
        message = sqlite3_errmsg(connection);
    }
    return Error(resultCode, message);
}

// A path as a URI's path: everything but plain letters, digits and a few marks escaped,
// so that '?', '#' and '%' in folder names stay part of the name.
std::string percentEncoded(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // isalnum() is undefined for negative values, which a plain char can hold. Each escaped
        // byte gives two hex digits: '#' is 0x23 and becomes %23.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '_' || c == '.') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

}  // namespace

// The low byte of an extended code is the primary one: SQLITE_BUSY_SNAPSHOT, 517, becomes 5,
// SQLITE_BUSY.
Error::Error(int code, const std::string& message)
    : std::runtime_error(message), resultCode(code & 0xff) {}

Connection openConnection(const std::filesystem::path& path, Access access) {
    sqlite3* raw = nullptr;
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = path.string();
    if (access == Access::kReadWrite) {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    } else {
        flags |= SQLITE_OPEN_READONLY;
    }
    if (access == Access::kImmutable) {
        flags |= SQLITE_OPEN_URI;
        // The immutable option travels as a URI parameter, so a folder named a#b must arrive as
        // a%23b.
        name = "file:" + percentEncoded(std::filesystem::absolute(path).string()) + "?immutable=1";
    }
    const int resultCode = sqlite3_open_v2(name.c_str(), &raw, flags, nullptr);
    // SQLite hands back a connection even when opening fails, to carry the message.
    Connection connection(raw);
    if (resultCode != SQLITE_OK) {
        throw errorOf(connection.get(), resultCode);
    }
    return connection;
}

void execute(sqlite3* connection, const char* sql) {
    const int resultCode = sqlite3_exec(connection, sql, nullptr, nullptr, nullptr);
    if (resultCode != SQLITE_OK) {
        throw errorOf(connection, resultCode);
    }
}

Statement::Statement(sqlite3* connection, std::string_view sql) : owner(connection) {
    // If preparing fails, SQLite leaves the statement null, so nothing leaks although the
    // destructor does not run after this throw.
    check(sqlite3_prepare_v3(connection, sql.data(), static_cast<int>(sql.size()),
                             SQLITE_PREPARE_PERSISTENT, &statement, nullptr));
}

void Statement::bindText(int index, std::string_view text) {
    // A larger size could turn negative in the cast to int, and SQLite would then read up to the
    // first zero byte.
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw Error(SQLITE_TOOBIG, "text too long to store");
    }
    // A null pointer would bind SQL NULL, not an empty string.
    const char* bytes = text.data() != nullptr ? text.data() : "";
    check(sqlite3_bind_text(statement, index, bytes, static_cast<int>(text.size()), SQLITE_STATIC));
}

void Statement::bindInt(int index, int64_t value) {
    check(sqlite3_bind_int64(statement, index, value));
}

void Statement::bindDouble(int index, double value) {
    check(sqlite3_bind_double(statement, index, value));
}

void Statement::bindNull(int index) { check(sqlite3_bind_null(statement, index)); }

// A finished statement is not reset here; call reset() before binding again, or SQLite refuses
// with SQLITE_MISUSE.
bool Statement::step() {
    const int resultCode = sqlite3_step(statement);
    if (resultCode == SQLITE_ROW) return true;
    if (resultCode == SQLITE_DONE) return false;
    // Leave the statement reusable; the error stays readable on the connection.
    Error error = errorOf(owner, resultCode);
    sqlite3_reset(statement);
    throw error;
}

std::string_view Statement::columnText(int column) const {
    // The text is fetched before its size, since fetching may convert the value to UTF-8. The view
    // lasts until the next step or reset.
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    if (bytes == nullptr) return {};
    return {bytes, static_cast<std::size_t>(size)};
}

void Statement::check(int resultCode) const {
    if (resultCode != SQLITE_OK) {
        throw errorOf(owner, resultCode);
    }
}

}  // namespace engine::sqlite
