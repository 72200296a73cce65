#include "engine/storage/SettingsFile.h"

#include <spdlog/spdlog.h>

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

namespace {

// How each value type is tagged in the `kind` column.
enum Kind : int64_t { kIntKind = 0, kFloatKind = 1, kStringKind = 2 };

// Values carry their type in `kind`; `value` has no declared type, so SQLite keeps what
// was bound (INTEGER, REAL or TEXT) without converting it. The key's BINARY collation
// keeps keys case-sensitive.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL COLLATE BINARY,"
    " kind INTEGER NOT NULL,"
    " value"
    ") WITHOUT ROWID";

constexpr std::string_view kSelectAll = "SELECT key, kind, value FROM settings";

constexpr std::string_view kUpsert =
    "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// Another writer on the same file (a second copy of the game) holds its lock for well
// under a millisecond; waiting longer would stall frames, and a failed commit is tried
// again next frame anyway.
constexpr int kBusyTimeoutMs = 10;

std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

template <class Work>
auto failingAsDamage(Work&& work) {
    try {
        return work();
    } catch (const sqlite::Error& error) {
        if (error.meansDamagedFile()) throw DamagedFileError(error.what());
        throw;
    }
}

void checkIntegrity(sqlite3* connection) {
    sqlite::Statement check(connection, "PRAGMA quick_check");
    if (!check.step()) throw DamagedFileError("integrity check returned nothing");
    const std::string_view verdict = check.columnText(0);
    if (verdict != "ok") throw DamagedFileError("integrity check: " + std::string(verdict));
}

void useWriteAheadLog(sqlite3* connection, const std::filesystem::path& path) {
    sqlite::Statement journalMode(connection, "PRAGMA journal_mode = WAL");
    if (!journalMode.step() || journalMode.columnText(0) != "wal") {
        spdlog::warn(
            "settings store {}: the file system does not allow a write-ahead log;"
            " commits will be slower",
            path.string());
    }
}

bool isNewFile(const std::filesystem::path& path) {
    std::error_code missing;
    return std::filesystem::file_size(path, missing) == 0 || missing;
}

std::unique_ptr<sqlite::Statement> prepare(sqlite3* connection, std::string_view sql) {
    try {
        return std::make_unique<sqlite::Statement>(connection, sql);
    } catch (const sqlite::Error& error) {
        // The table exists but is not laid out as ours: some other program's file.
        if (error.code() == SQLITE_ERROR) {
            throw DamagedFileError(std::string("not a settings table: ") + error.what());
        }
        throw;
    }
}

bool hasSettingsTable(sqlite3* connection) {
    sqlite::Statement find(
        connection, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'settings'");
    return find.step();
}

bool holdsOtherTables(sqlite3* connection) {
    sqlite::Statement find(connection,
                           "SELECT 1 FROM sqlite_schema WHERE name <> 'settings'"
                           " AND name NOT LIKE 'sqlite_%'");
    return find.step();
}

// Only our exact table will do: an extra NOT NULL column or a trigger that aborts
// would make every save fail while the game plays on believing it saved.
void checkTableIsOurs(sqlite3* connection) {
    sqlite::Statement columns(connection, "SELECT name FROM pragma_table_info('settings')");
    std::string names;
    while (columns.step()) {
        names += columns.columnText(0);
        names += ' ';
    }
    if (names != "key kind value ") {
        throw DamagedFileError("the settings table has the columns " + names +
                               "instead of key kind value");
    }
    sqlite::Statement triggers(
        connection, "SELECT 1 FROM sqlite_schema WHERE type = 'trigger' AND tbl_name = 'settings'");
    if (triggers.step()) throw DamagedFileError("the settings table has triggers");
}

// Checks a file that already holds something, through a connection that cannot write,
// so that a damaged file (and its log) is moved aside exactly as it was found.
void checkReadOnly(const std::filesystem::path& path) {
    const sqlite::Connection reader = sqlite::openConnection(path, sqlite::Access::kReadOnly);
    checkIntegrity(reader.get());
    if (hasSettingsTable(reader.get())) {
        checkTableIsOurs(reader.get());
        prepare(reader.get(), kSelectAll);
        prepare(reader.get(), kUpsert);
    } else if (holdsOtherTables(reader.get())) {
        // Another program's database: adding our table to it would be a silent mess.
        throw DamagedFileError("a database of some other program");
    }
}

bool needsWriterToRecover(const sqlite::Error& error) {
    return error.code() == SQLITE_READONLY || error.code() == SQLITE_CANTOPEN;
}

// SQLite's side files must be plain files; a folder in their place makes every
// write fail while reading still works.
void checkSideFiles(const std::filesystem::path& path) {
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        const auto status = std::filesystem::symlink_status(withSuffix(path, side), ignored);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
            throw DamagedFileError(std::string("its ") + side + " is not a plain file");
        }
    }
}

// A header whose write version is above 2 makes SQLite open the file for reading
// only, for good: every save would fail while the game plays on.
void checkWriteVersion(const std::filesystem::path& path) {
    constexpr std::string_view kMagic("SQLite format 3\0", 16);
    std::array<char, 19> header{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(header.data(), header.size())) return;
    if (std::string_view(header.data(), kMagic.size()) != kMagic) return;
    if (static_cast<unsigned char>(header[18]) > 2) {
        throw DamagedFileError("its header allows reading only (write version " +
                               std::to_string(static_cast<unsigned char>(header[18])) + ")");
    }
}

void checkExistingFile(const std::filesystem::path& path) {
    checkSideFiles(path);
    std::error_code missing;
    if (std::filesystem::file_size(path, missing) == 0 || missing) return;
    checkWriteVersion(path);
    try {
        checkReadOnly(path);
    } catch (const sqlite::Error& error) {
        if (!needsWriterToRecover(error)) throw;
        // A game killed while it created the file leaves a hot journal (or a log
        // without its index) that only a writer may roll back; let one do it, then
        // look again. A file that still cannot be read is not one we can use.
        {
            const sqlite::Connection writer =
                sqlite::openConnection(path, sqlite::Access::kReadWrite);
            sqlite3_busy_timeout(writer.get(), kBusyTimeoutMs);
            checkIntegrity(writer.get());
        }
        try {
            checkReadOnly(path);
        } catch (const sqlite::Error& again) {
            if (needsWriterToRecover(again)) {
                throw DamagedFileError(std::string("cannot be read: ") + again.what());
            }
            throw;
        }
    }
}

std::vector<std::pair<std::string, SettingsFile::Value>> readSettings(
    sqlite3* connection, const std::filesystem::path& path) {
    std::vector<std::pair<std::string, SettingsFile::Value>> settings;
    if (!hasSettingsTable(connection)) return settings;
    sqlite::Statement select(connection, kSelectAll);
    while (select.step()) {
        std::string key(select.columnText(0));
        const int64_t kind = select.columnInt(1);
        const int storedType = select.columnType(2);
        if (kind == kIntKind && storedType == SQLITE_INTEGER &&
            select.columnInt(2) >= std::numeric_limits<int32_t>::min() &&
            select.columnInt(2) <= std::numeric_limits<int32_t>::max()) {
            settings.emplace_back(std::move(key), static_cast<int32_t>(select.columnInt(2)));
        } else if (kind == kFloatKind && storedType == SQLITE_FLOAT) {
            settings.emplace_back(std::move(key), static_cast<float>(select.columnDouble(2)));
        } else if (kind == kFloatKind && storedType == SQLITE_NULL) {
            // SQLite stores NaN as NULL.
            settings.emplace_back(std::move(key), std::numeric_limits<float>::quiet_NaN());
        } else if (kind == kStringKind && storedType == SQLITE_TEXT) {
            settings.emplace_back(std::move(key), std::string(select.columnText(2)));
        } else {
            spdlog::warn("settings store {}: skipping key '{}' with a value of unknown type",
                         path.string(), key);
        }
    }
    return settings;
}

}  // namespace

SettingsFile::SettingsFile(const std::filesystem::path& path) : filePath(path) {
    const bool newFile = isNewFile(path);
    failingAsDamage([&] { checkExistingFile(path); });
    connection = sqlite::openConnection(path, sqlite::Access::kReadWrite);
    if (sqlite3_db_readonly(connection.get(), "main") == 1) {
        throw std::runtime_error("the file is read-only");
    }
    sqlite3_busy_timeout(connection.get(), kBusyTimeoutMs);
    failingAsDamage([&] {
        // A new file holds nothing yet, so it is laid out without waiting for the
        // disk (five flushes on a first start); one that a power cut leaves half
        // written is moved aside as damaged, which loses nothing.
        if (newFile) sqlite::execute(connection.get(), "PRAGMA synchronous = OFF");
        useWriteAheadLog(connection.get(), path);
        sqlite::execute(connection.get(), kCreateTable);
        sqlite::execute(connection.get(), "PRAGMA synchronous = NORMAL");
        begin = prepare(connection.get(), "BEGIN IMMEDIATE");
        finish = prepare(connection.get(), "COMMIT");
        upsert = prepare(connection.get(), kUpsert);
        eraseEverything = prepare(connection.get(), "DELETE FROM settings");
    });
}

std::vector<std::pair<std::string, SettingsFile::Value>> SettingsFile::readAll() {
    return failingAsDamage([&] { return readSettings(connection.get(), filePath); });
}

std::vector<std::pair<std::string, SettingsFile::Value>> SettingsFile::readWithoutWriting(
    const std::filesystem::path& path) {
    std::error_code missing;
    if (!std::filesystem::exists(path, missing)) return {};
    try {
        const sqlite::Connection reader = sqlite::openConnection(path, sqlite::Access::kReadOnly);
        return readSettings(reader.get(), path);
    } catch (const sqlite::Error&) {
        // A full disk leaves no room for the log's index even to read; a file with no
        // log beside it holds everything committed and can be read as it stands.
        if (std::filesystem::file_size(withSuffix(path, "-wal"), missing) > 0 && !missing) throw;
        const sqlite::Connection reader = sqlite::openConnection(path, sqlite::Access::kImmutable);
        return readSettings(reader.get(), path);
    }
}

void SettingsFile::beginWrite() {
    begin->step();
    begin->reset();
}

void SettingsFile::eraseAll() {
    eraseEverything->step();
    eraseEverything->reset();
}

void SettingsFile::writeSetting(std::string_view key, const Value& value) {
    upsert->bindText(1, key);
    if (const auto* number = std::get_if<int32_t>(&value)) {
        upsert->bindInt(2, kIntKind);
        upsert->bindInt(3, *number);
    } else if (const auto* real = std::get_if<float>(&value)) {
        upsert->bindInt(2, kFloatKind);
        if (std::isnan(*real)) {
            upsert->bindNull(3);
        } else {
            upsert->bindDouble(3, *real);
        }
    } else {
        upsert->bindInt(2, kStringKind);
        upsert->bindText(3, std::get<std::string>(value));
    }
    upsert->step();
    upsert->reset();
}

void SettingsFile::finishWrite() {
    finish->step();
    finish->reset();
}

void SettingsFile::abandonWrite() noexcept {
    if (sqlite3_get_autocommit(connection.get()) == 0) {
        sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

}  // namespace engine
