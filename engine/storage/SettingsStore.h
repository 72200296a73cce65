#pragma once
// The game's saved progress: int, float and string values under case-sensitive keys,
// kept in a file that survives restarts. Reads and writes work on memory; commit()
// writes the changes of a frame to the file in one transaction, so a killed game loses
// at most its last frame of writes and never leaves a broken file behind.
// Main thread only. In a process that forks, open the store after the fork, never
// before: a connection must not be shared across it.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class SettingsFile;

class SettingsStore {
public:
    // Opens (creating if needed) the store file at `path`, and its folders. A file that
    // is not a store or is damaged is moved aside as `<name>.damaged-<n>` and the store
    // starts empty. Throws std::runtime_error if the file cannot be opened or created.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& path);
    // A store that starts empty and keeps its writes in memory only: a run that must
    // leave no progress behind (a replay) plays on one.
    static std::unique_ptr<SettingsStore> inMemory();
    // Where the store lives: `dataDir`/settings.db when given (--data-dir), else
    // $XDG_DATA_HOME/sidestunt/settings.db, else ~/.local/share/sidestunt/settings.db.
    static std::filesystem::path defaultPath(const std::optional<std::filesystem::path>& dataDir);

    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    // Commits what is still pending.
    ~SettingsStore();

    // The int under `key`, or `fallback` if the key is missing or holds another type.
    int32_t getInt(std::string_view key, int32_t fallback = 0) const;
    // The float under `key`, or `fallback` if the key is missing or holds another type.
    float getFloat(std::string_view key, float fallback = 0.0f) const;
    // The string under `key`, or `fallback` if the key is missing or holds another type.
    std::string getString(std::string_view key, std::string_view fallback = {}) const;
    // Whether `key` holds a value of any type.
    bool hasKey(std::string_view key) const;

    // Each write replaces the key's value whatever its type; the next read sees it.
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);
    // Erases every key.
    void deleteAll();

    // Writes every change since the last commit in one transaction (nothing if none).
    // A failed write is logged and kept pending, to be tried again by the next commit.
    void commit();
    // Whether there are changes that commit() has not yet written.
    bool hasPendingChanges() const;
    // The store file.
    const std::filesystem::path& path() const { return filePath; }

private:
    using Value = std::variant<int32_t, float, std::string>;
    struct Setting {
        Value value;
        bool pending = false;  // listed in pendingSettings
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const noexcept {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Settings = std::unordered_map<std::string, Setting, KeyHash, std::equal_to<>>;
    using Entry = Settings::value_type;

    explicit SettingsStore(std::filesystem::path path);
    void load();
    const Value* find(std::string_view key) const;
    Entry* findEntry(std::string_view key);
    void add(std::string_view key, Value value);
    void markPending(Entry& entry);

    std::filesystem::path filePath;
    std::unique_ptr<SettingsFile> file;
    Settings settings;
    // Changed since the last commit; map nodes stay put, so the pointers stay valid
    // until deleteAll() drops both.
    std::vector<Entry*> pendingSettings;
    bool pendingDeleteAll = false;
    bool lastCommitFailed = false;  // so a lasting failure is logged once, not per frame
};

}  // namespace engine
