/*
 * Keeps the settings in a map in memory and brings changes to an SQLite file in batches. open()
 * makes the folder, takes the lock and loads the map; a step that fails changes the Saving state,
 * which decides whether commit() may write. Setters change the map and list each changed entry
 * once in pendingSettings. commit() writes that list in one transaction and empties it only when
 * the transaction has finished, so a failed save keeps its changes for the next attempt. The list
 * points into the map, so an entry must not be erased while it is listed.
 */
#include "engine/storage/SettingsStore.h"

#include <pwd.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "engine/storage/DamagedFile.h"
#include "engine/storage/SettingsFile.h"
#include "engine/storage/StoreLock.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.db";
constexpr const char* kGameFolder = "sidestunt";
constexpr int kMostCommitsSkipped = 31;  // about a second of frames between attempts

// What the player reads; the file name and the reason follow in the same line.
constexpr const char* kInUseNotice = "另一个游戏正在使用存档，本次进度不会保存";
constexpr const char* kNotSavedNotice = "本次进度不会保存 (this run's progress will not be saved)";
constexpr const char* kCannotSaveNotice = "进度无法保存 (progress cannot be saved)";
// The same on screen, where a short line in the player's language is all that is read.
constexpr std::string_view kInUseOnScreen = kInUseNotice;
constexpr std::string_view kNotSavedOnScreen = "本次进度不会保存";
constexpr std::string_view kCannotSaveOnScreen = "进度无法保存";

std::filesystem::path withSuffix(const std::filesystem::path& path, const char* suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

// An empty variable counts as unset too, because its first character is the terminating zero and
// not '/'.
std::optional<std::filesystem::path> absolutePathFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // The XDG rules say a relative path in these variables is to be ignored.
    if (value == nullptr || value[0] != '/') return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path homeFolder() {
    if (auto home = absolutePathFromEnvironment("HOME")) return *home;
    // The pw_dir text lies in memory that a later getpwuid() may overwrite; returning it as a path
    // copies it first.
    if (const passwd* user = getpwuid(getuid()); user != nullptr && user->pw_dir != nullptr) {
        return user->pw_dir;
    }
    throw std::runtime_error("no home folder to keep the settings in; pass --data-dir");
}

void createFolderFor(const std::filesystem::path& path) {
    const std::filesystem::path folder = path.parent_path();
    if (folder.empty()) return;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error("cannot create the folder " + folder.string() + ": " +
                                 error.message());
    }
}

}  // namespace

std::unique_ptr<SettingsStore> SettingsStore::open(const std::filesystem::path& path) {
    std::unique_ptr<SettingsStore> store(new SettingsStore(path));
    try {
        createFolderFor(path);
    } catch (const std::exception& error) {
        spdlog::error("settings store {}: {}; {}", path.string(), error.what(), kNotSavedNotice);
        store->tellPlayer(kNotSavedOnScreen);
        store->saving = Saving::kNever;
        return store;
    }
    // Taken before the store file is touched, and kept as a member so that it is held beyond this
    // call. Only kHeldByOther rules out saving here; with kUnavailable the store goes on to
    // openFile(), which finds out whether the file can be written.
    store->lock = std::make_unique<StoreLock>(withSuffix(path, ".lock"));
    if (store->lock->state() == StoreLock::State::kHeldByOther) {
        spdlog::error("settings store {}: {} (another copy of the game is using it)", path.string(),
                      kInUseNotice);
        store->tellPlayer(kInUseOnScreen);
        store->loadWithoutWriting();
        store->saving = Saving::kNever;
        return store;
    }
    store->openFile();
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::inMemory() {
    auto store = std::unique_ptr<SettingsStore>(new SettingsStore({}));
    // Nothing of a run on it is ever written anywhere.
    store->saving = Saving::kNever;
    return store;
}

std::unique_ptr<SettingsStore> SettingsStore::inMemoryCopy() const {
    std::unique_ptr<SettingsStore> copy = inMemory();
    // Only the value is taken: a copied pending flag could be true with nothing in the copy's
    // pendingSettings, and markPending() would then skip the entry.
    for (const auto& [key, setting] : settings) copy->settings.emplace(key, Setting{setting.value});
    return copy;
}

std::filesystem::path SettingsStore::defaultPath(
    const std::optional<std::filesystem::path>& dataDir) {
    if (dataDir) return *dataDir / kFileName;
    if (auto dataHome = absolutePathFromEnvironment("XDG_DATA_HOME")) {
        return *dataHome / kGameFolder / kFileName;
    }
    return homeFolder() / ".local" / "share" / kGameFolder / kFileName;
}

SettingsStore::SettingsStore(std::filesystem::path path) : filePath(std::move(path)) {}

SettingsStore::~SettingsStore() {
    if (saving == Saving::kNever) return;
    // Ends any wait left from a failed save; otherwise commit() would only count down and return,
    // and the last chance to write would pass.
    commitsToSkip = 0;
    commit();
    if (hasPendingChanges()) {
        spdlog::error("settings store {}: the last changes could not be saved", filePath.string());
    }
}

// The inner handler deals with damage alone: it moves the file away and loads again. Anything
// else, including a failed move or a second failure to load, reaches the outer handler, which
// reads what it can and leaves the writing to later commits.
void SettingsStore::openFile() {
    try {
        try {
            load();
        } catch (const DamagedFileError& damage) {
            const std::filesystem::path aside = moveDamagedFileAside(filePath);
            spdlog::error(
                "settings store {} cannot be used ({}); moved it to {} and starting"
                " with no saved progress",
                filePath.string(), damage.what(), aside.string());
            load();
        }
        return;
    } catch (const std::exception& error) {
        spdlog::error("settings store {}: cannot open it for saving ({})", filePath.string(),
                      error.what());
    }
    // Not damaged, only not writable now (a full disk, a lock at start-up): play on
    // with the progress as it stands and save when the file can be opened again.
    loadWithoutWriting();
    // Reading failed too. Going on to kWhenFileOpens would let a later commit write over progress
    // that was never loaded.
    if (saving == Saving::kNever) return;
    saving = Saving::kWhenFileOpens;
    noteFailedSave("the file cannot be opened for writing");
}

void SettingsStore::loadWithoutWriting() {
    try {
        for (auto& [key, value] : SettingsFile::readWithoutWriting(filePath)) {
            settings.insert_or_assign(std::move(key), Setting{std::move(value)});
        }
    } catch (const std::exception& error) {
        // Saving over progress this run never saw would lose it: keep the file as it is.
        spdlog::error("settings store {}: cannot read the saved progress ({}); {}",
                      filePath.string(), error.what(), kNotSavedNotice);
        tellPlayer(kNotSavedOnScreen);
        settings.clear();
        saving = Saving::kNever;
    }
}

// The waits grow as 1, 3, 7, 15, 31 and then stay, since 2 * 31 + 1 = 63 is cut to the limit. A
// wait of 1 means that the next commit with changes is skipped and the one after it tries again.
// The wait is renewed at every failure, while the notice and the log line come once.
void SettingsStore::noteFailedSave(const char* why) {
    lastCommitFailed = true;
    skipAfterFailure = std::min(2 * skipAfterFailure + 1, kMostCommitsSkipped);
    commitsToSkip = skipAfterFailure;
    if (toldFailure) return;
    toldFailure = true;
    tellPlayer(kCannotSaveOnScreen);
    spdlog::error("settings store {}: {} ({}); the progress is kept and saving is tried again",
                  filePath.string(), kCannotSaveNotice, why);
}

// Keeps a view and no copy, so the text must outlive the store, as the constants above do.
void SettingsStore::tellPlayer(std::string_view notice) {
    // The first trouble is the one the player hears of; what follows from it adds nothing.
    if (noticeForPlayer.empty()) noticeForPlayer = notice;
}

std::string SettingsStore::takeNoticeForPlayer() {
    // With nothing to tell, noticeTaken stays false, so trouble that comes later can still be
    // reported.
    if (noticeTaken || noticeForPlayer.empty()) return {};
    noticeTaken = true;
    return std::string(noticeForPlayer);
}

void SettingsStore::load() {
    auto opened = std::make_unique<SettingsFile>(filePath);
    for (auto& [key, value] : opened->readAll()) {
        settings.insert_or_assign(std::move(key), Setting{std::move(value)});
    }
    // Set last, so a failure while reading leaves it null and commit() opens the file anew.
    file = std::move(opened);
}

int32_t SettingsStore::getInt(std::string_view key, int32_t fallback) const {
    const Value* value = find(key);
    const auto* number = value != nullptr ? std::get_if<int32_t>(value) : nullptr;
    return number != nullptr ? *number : fallback;
}

float SettingsStore::getFloat(std::string_view key, float fallback) const {
    const Value* value = find(key);
    const auto* real = value != nullptr ? std::get_if<float>(value) : nullptr;
    return real != nullptr ? *real : fallback;
}

std::string SettingsStore::getString(std::string_view key, std::string_view fallback) const {
    const Value* value = find(key);
    const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? *text : std::string(fallback);
}

bool SettingsStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

// Writing the value a key already holds changes nothing, so behaviours that store the
// same value every frame cost no disk traffic.
void SettingsStore::setInt(std::string_view key, int32_t value) {
    Entry* entry = findEntry(key);
    if (entry == nullptr) return add(key, value);
    const auto* current = std::get_if<int32_t>(&entry->second.value);
    if (current != nullptr && *current == value) return;
    entry->second.value = value;
    markPending(*entry);
}

void SettingsStore::setFloat(std::string_view key, float value) {
    Entry* entry = findEntry(key);
    if (entry == nullptr) return add(key, value);
    // Bit patterns, so that writing -0 over 0 is a change.
    const auto* current = std::get_if<float>(&entry->second.value);
    // NaN is unequal to itself, so comparing with == would mark it as changed at every write;
    // equal bits stop that as well.
    if (current != nullptr && std::bit_cast<uint32_t>(*current) == std::bit_cast<uint32_t>(value)) {
        return;
    }
    entry->second.value = value;
    markPending(*entry);
}

void SettingsStore::setString(std::string_view key, std::string_view value) {
    Entry* entry = findEntry(key);
    if (entry == nullptr) return add(key, std::string(value));
    if (auto* current = std::get_if<std::string>(&entry->second.value)) {
        if (*current == value) return;
        current->assign(value);  // reuses the string's memory
    } else {
        entry->second.value = std::string(value);
    }
    markPending(*entry);
}

// The list goes first, as clearing the map frees the entries it points to. A key set afterwards is
// pending as usual, so commit() erases the stored rows and then writes just that key.
void SettingsStore::deleteAll() {
    pendingSettings.clear();
    settings.clear();
    pendingDeleteAll = true;
}

void SettingsStore::commit() {
    if (!hasPendingChanges() || saving == Saving::kNever) return;
    // Reached only with changes pending, so commits with nothing to write do not shorten the wait.
    if (commitsToSkip > 0) {
        --commitsToSkip;
        return;
    }
    try {
        // Null when the file could not be opened at start-up. If opening throws again it stays
        // null, which the handler checks before abandoning the write.
        if (!file) file = std::make_unique<SettingsFile>(filePath);
        file->beginWrite();
        if (pendingDeleteAll) file->eraseAll();
        // Writes the value each entry has now: a key changed three times since the last commit is
        // written once.
        for (const Entry* entry : pendingSettings)
            file->writeSetting(entry->first, entry->second.value);
        file->finishWrite();
    } catch (const std::exception& error) {
        if (file) file->abandonWrite();
        // The pending list and pendingDeleteAll are left alone, so the next attempt repeats the
        // whole batch along with newer changes.
        noteFailedSave(error.what());
        return;
    }
    if (lastCommitFailed) spdlog::info("settings store {}: saving again", filePath.string());
    lastCommitFailed = false;
    saving = Saving::kToFile;
    skipAfterFailure = commitsToSkip = 0;
    for (Entry* entry : pendingSettings) entry->second.pending = false;
    pendingSettings.clear();
    pendingDeleteAll = false;
}

bool SettingsStore::hasPendingChanges() const {
    return pendingDeleteAll || !pendingSettings.empty();
}

const SettingsStore::Value* SettingsStore::find(std::string_view key) const {
    const auto found = settings.find(key);
    return found != settings.end() ? &found->second.value : nullptr;
}

SettingsStore::Entry* SettingsStore::findEntry(std::string_view key) {
    const auto found = settings.find(key);
    return found != settings.end() ? &*found : nullptr;
}

// Only for a key that is not in the map yet: emplace() would leave an existing value unchanged.
void SettingsStore::add(std::string_view key, Value value) {
    const auto added = settings.emplace(std::string(key), Setting{std::move(value)}).first;
    markPending(*added);
}

void SettingsStore::markPending(Entry& entry) {
    if (entry.second.pending) return;
    entry.second.pending = true;
    pendingSettings.push_back(&entry);
}

}  // namespace engine
