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
class StoreLock;

class SettingsStore {
public:
    // Opens (creating if needed) the store file at `path`, and its folders. Never
    // fails, so the game always starts:
    // - a file that is not a store of ours or is damaged is moved aside as
    //   `<name>.damaged-<n>` and the store starts empty;
    // - while another copy of the game holds the store (the lock file `<name>.lock`),
    //   its progress is read but nothing this run changes is saved;
    // - a file that cannot be written now (a full disk) is read as it is, and the
    //   changes are kept until a commit manages to save them.
    // Each of these is said once on stderr.
    static std::unique_ptr<SettingsStore> open(const std::filesystem::path& path);
    // A store that starts empty and keeps its writes in memory only: a run that must
    // leave no progress behind (a replay) plays on one.
    static std::unique_ptr<SettingsStore> inMemory();
    // A store in memory holding what this one holds now: a run on it leaves this one
    // as it is.
    std::unique_ptr<SettingsStore> inMemoryCopy() const;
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
    // A failed write is said once and kept pending; later commits try again, less
    // often while it keeps failing, and say when saving works again.
    void commit();
    // Whether there are changes that commit() has not yet written.
    bool hasPendingChanges() const;
    // Whether this run's changes can reach the file at all (false while another copy
    // of the game holds it, or when its progress could not even be read).
    bool savesProgress() const { return saving != Saving::kNever; }
    // Whether the last attempt to save failed (or the file could not be opened yet).
    bool lastSaveFailed() const { return lastCommitFailed; }
    // The store file.
    const std::filesystem::path& path() const { return filePath; }
    // The line the player reads on screen when this run's progress is not being saved
    // (a full disk, another copy of the game on the store), the first time it is
    // asked for after that happened; "" before, and every time after: told once a run.
    std::string takeNoticeForPlayer();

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

    enum class Saving {
        kToFile,         // the file is open for writing
        kWhenFileOpens,  // progress read; the file is opened again at a commit
        kNever,          // another copy holds the store, or nothing could be read
    };

    explicit SettingsStore(std::filesystem::path path);
    void openFile();
    void load();
    void loadWithoutWriting();
    void noteFailedSave(const char* why);
    void tellPlayer(std::string_view notice);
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
    bool lastCommitFailed = false;     // so a lasting failure is logged once, not per frame
    bool toldFailure = false;          // the player is told once per run that saving fails
    std::string_view noticeForPlayer;  // what the screen is to say; one of the fixed lines
    bool noticeTaken = false;          // the screen said it
    Saving saving = Saving::kToFile;
    std::unique_ptr<StoreLock> lock;
    // While saving fails, commits wait a growing number of commit points between
    // attempts, so a full disk does not cost a failed transaction every frame.
    int commitsToSkip = 0;
    int skipAfterFailure = 0;
};

}  // namespace engine
