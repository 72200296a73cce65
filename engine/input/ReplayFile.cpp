/*
 * Turns a replay into one string of bytes and back, and stores that string in a file.
 * encodeReplay() writes a lead of magic, version and length, then the header, result, frame count,
 * frame runs, checks and poses, and last a hash over everything before it. decodeReplay() tests
 * the lead and the hash first, then lets Parse read the fields in the same order, so a change to
 * the layout has to be made on both sides and kept apart by the format version. Counts and values
 * are checked against limits before they are used, and the first fault found becomes the error
 * text. The file functions add the path to errors, and a replay is written beside its target
 * before it takes the final name.
 */
#include "engine/input/ReplayFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace engine {

namespace {

constexpr char kMagic[4] = {'S', 'S', 'R', 'P'};
constexpr size_t kLeadSize = 4 + 2 + 4;  // magic, version, length
constexpr size_t kHashSize = 8;
constexpr size_t kMaxText = 256;
constexpr uint32_t kMaxPoseInterval = 50 * 60;  // one a minute
constexpr float kMaxPosition = 1.0e5f;          // metres from the level's origin
constexpr size_t kPoseSize = 3 * 4 + 4 * 2;     // position floats, rotation in 16-bit steps
// The largest signed 16-bit value, so -1..1 maps evenly to -32767..32767. A part of 0.5 is stored
// as 16384 and comes back as about 0.500015.
constexpr float kRotationSteps = 32767.0f;
constexpr size_t kMaxUpgrades = 64;
constexpr size_t kMaxEventsPerFrame = 256;
// Gamepad, script and driver each give -1..1, and a replay keeps their sum.
constexpr float kMaxAxis = 3.0f;
constexpr float kMaxPointer = 1.0e6f;

// One byte per run says which values follow it; a value without its flag is carried over from the
// run before. A first run with horizontal 1, vertical 0, frames of 0.02 s and no events has flags
// 1 + 8 = 9.
enum RunFlags : uint8_t { kNewHorizontal = 1, kNewVertical = 2, kHasEvents = 4, kNewFrameTime = 8 };
constexpr uint8_t kAllFlags = kNewHorizontal | kNewVertical | kHasEvents | kNewFrameTime;
// The window holds a frame below a tenth of a second.
constexpr float kMaxFrameTime = 0.1f;

bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }

// Appends to one growing string. Whatever it writes has to be read back by the Reader method of
// the same name.
class Writer {
public:
    void bytes(const void* data, size_t size) { out.append(static_cast<const char*>(data), size); }
    template <class T>
    void fixed(T value) {
        unsigned char raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        // The file is little-endian on every machine, so only a big-endian one has to turn the
        // bytes round.
        if constexpr (std::endian::native == std::endian::big) std::reverse(raw, raw + sizeof(T));
        bytes(raw, sizeof(T));
    }
    // Seven bits to a byte, lowest first, with the top bit set while more follow. 300 is 2 * 128 +
    // 44, so it becomes 0xAC 0x02; values below 128 take a single byte.
    void number(uint64_t value) {
        while (value >= 0x80) {
            out.push_back(static_cast<char>((value & 0x7f) | 0x80));
            value >>= 7;
        }
        out.push_back(static_cast<char>(value));
    }
    void text(std::string_view value) {
        // The length counts bytes, and no terminator is written.
        number(value.size());
        bytes(value.data(), value.size());
    }
    std::string out;
};

// A cursor over bytes it does not own, which must outlive it. A read that would pass the end
// returns false, and the cursor never goes beyond the size, so the subtractions of it cannot wrap.
// A failed number() may already have moved the cursor, so reading should not go on after a
// failure.
class Reader {
public:
    explicit Reader(std::string_view data) : in(data) {}

    template <class T>
    bool fixed(T& value) {
        if (in.size() - at < sizeof(T)) return false;
        unsigned char raw[sizeof(T)];
        // Copied byte by byte because a field may start at an address not aligned for its type.
        std::memcpy(raw, in.data() + at, sizeof(T));
        if constexpr (std::endian::native == std::endian::big) std::reverse(raw, raw + sizeof(T));
        std::memcpy(&value, raw, sizeof(T));
        at += sizeof(T);
        return true;
    }
    bool number(uint64_t& value) {
        value = 0;
        // Ten groups of seven bits cover 64 bits; if the tenth byte still says that more follow,
        // the number is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            if (at >= in.size()) return false;
            const auto byte = static_cast<unsigned char>(in[at++]);
            value |= uint64_t(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) return true;
        }
        return false;
    }
    bool text(std::string& value) {
        uint64_t size = 0;
        // The length is tested against the limit and the bytes left before anything is copied.
        if (!number(size) || size > kMaxText || in.size() - at < size) return false;
        value.assign(in.substr(at, size));
        at += size;
        return true;
    }
    bool atEnd() const { return at == in.size(); }
    size_t remaining() const { return in.size() - at; }

private:
    std::string_view in;
    size_t at = 0;
};

bool isPointer(InputEvent::Type type) {
    return type == InputEvent::Type::PointerDown || type == InputEvent::Type::PointerUp ||
           type == InputEvent::Type::PointerMove;
}

bool isKey(InputEvent::Type type) {
    return type == InputEvent::Type::KeyDown || type == InputEvent::Type::KeyUp;
}

// A key event takes two bytes, a pointer event nine. An axis event must not get here: it would be
// written as a key, and Parse::event() refuses its kind. InputRecorder receives none, since
// recordFrame() in Input filters them out.
void writeEvent(Writer& out, const InputEvent& event) {
    out.fixed(static_cast<uint8_t>(event.type));
    if (isPointer(event.type)) {
        out.fixed(event.position.x);
        out.fixed(event.position.y);
    } else {
        out.fixed(static_cast<uint8_t>(event.key));
    }
}

void writeRuns(Writer& out, const std::vector<ReplayRun>& runs) {
    out.number(runs.size());
    // The run before the first counts as all zeros. Parse::runs() starts from the same zeros, or
    // the values left out would be restored wrongly.
    float horizontal = 0.0f, vertical = 0.0f, frameTime = 0.0f;
    for (const ReplayRun& run : runs) {
        // Compared as bits: a replay keeps -0 apart from 0.
        const bool newHorizontal = !sameBits(run.horizontal, horizontal);
        const bool newVertical = !sameBits(run.vertical, vertical);
        const bool newFrameTime = !sameBits(run.frameTime, frameTime);
        uint8_t flags = 0;
        if (newHorizontal) flags |= kNewHorizontal;
        if (newVertical) flags |= kNewVertical;
        if (!run.events.empty()) flags |= kHasEvents;
        if (newFrameTime) flags |= kNewFrameTime;
        // Flags, length, horizontal, vertical, frame time and events, in this order, is what
        // Parse::runs() expects.
        out.fixed(flags);
        out.number(run.frames);
        if (newHorizontal) out.fixed(run.horizontal);
        if (newVertical) out.fixed(run.vertical);
        if (newFrameTime) out.fixed(run.frameTime);
        if (!run.events.empty()) {
            out.number(run.events.size());
            for (const InputEvent& event : run.events) writeEvent(out, event);
        }
        horizontal = run.horizontal;
        vertical = run.vertical;
        frameTime = run.frameTime;
    }
}

// Reading stops at the first fault; `problem` says what it is.
struct Parse {
    Reader in;
    std::string problem;

    // Keeps the first message, which is nearest to the cause, and returns false so that a caller
    // can report and leave in one statement.
    bool fail(std::string what) {
        if (problem.empty()) problem = std::move(what);
        return false;
    }
    bool ends(const char* where) { return fail(std::string("damaged: it ends inside ") + where); }

    // decodeReplay() fills this struct by position, so the version has to stay the third member.
    // It decides whether the fields added in version 2 are read.
    uint16_t version = kReplayFormatVersion;

    bool header(ReplayHeader& header) {
        if (!in.text(header.gameVersion)) return ends("the game version");
        if (!in.text(header.level)) return ends("the level name");
        if (header.level.empty()) return fail("damaged: it names no level");
        if (!in.fixed(header.levelHash)) return ends("the level's hash");
        if (!in.fixed(header.carIndex)) return ends("the car");
        uint64_t upgrades = 0;
        if (!in.number(upgrades)) return ends("the upgrades");
        // Tested before the resize, so a damaged count cannot ask for a huge block of memory.
        if (upgrades > kMaxUpgrades)
            return fail("absurd value: " + std::to_string(upgrades) + " upgrade steps");
        header.upgradeSteps.resize(upgrades);
        for (int32_t& step : header.upgradeSteps) {
            if (!in.fixed(step)) return ends("the upgrades");
        }
        if (!in.fixed(header.seed)) return ends("the random seed");
        // A version 1 replay has no such field: the result follows the seed at once and the
        // carried state keeps its initial value.
        if (version >= 2 && !in.text(header.carriedState)) return ends("the carried state");
        return true;
    }

    bool result(ReplayResult& result) {
        uint8_t finished = 0;
        if (!in.fixed(finished) || !in.fixed(result.stars) || !in.number(result.finishStep))
            return ends("the result");
        // The finished byte must be exactly 0 or 1, and the stars lie in 0..3.
        if (finished > 1 || result.stars < 0 || result.stars > 3)
            return fail("absurd value: a result of " + std::to_string(result.stars) + " stars");
        result.finished = finished == 1;
        return true;
    }

    bool axis(float& value, const char* name, size_t run) {
        if (!in.fixed(value)) return ends("a frame run");
        // The finite test is needed on its own, because a NaN compares false with the limit and
        // would pass.
        if (!std::isfinite(value) || std::fabs(value) > kMaxAxis) {
            return fail("absurd value: frame run " + std::to_string(run) + " has a " + name +
                        " axis of " + std::to_string(value));
        }
        return true;
    }

    bool event(InputEvent& event, size_t run) {
        uint8_t type = 0;
        if (!in.fixed(type)) return ends("an event");
        // The byte may match no kind at all; such a value is neither pointer nor key and is
        // refused below. Axis events are refused the same way, as their share is kept in the run's
        // axes.
        event.type = static_cast<InputEvent::Type>(type);
        if (isPointer(event.type)) {
            if (!in.fixed(event.position.x) || !in.fixed(event.position.y)) return ends("an event");
            if (!std::isfinite(event.position.x) || !std::isfinite(event.position.y) ||
                std::fabs(event.position.x) > kMaxPointer ||
                std::fabs(event.position.y) > kMaxPointer) {
                return fail("absurd value: frame run " + std::to_string(run) +
                            " puts the pointer off any screen");
            }
            return true;
        }
        uint8_t key = 0;
        if (!isKey(event.type)) {
            return fail("damaged: frame run " + std::to_string(run) + " has an event of kind " +
                        std::to_string(type));
        }
        if (!in.fixed(key)) return ends("an event");
        // 0 is Key::Unknown, and Count marks the end of the real keys.
        if (key == 0 || key >= static_cast<uint8_t>(Key::Count))
            return fail("damaged: frame run " + std::to_string(run) + " presses no known key");
        event.key = static_cast<Key>(key);
        return true;
    }

    bool runs(std::vector<ReplayRun>& runs, uint64_t frameCount) {
        uint64_t count = 0;
        if (!in.number(count)) return ends("the frame runs");
        // A run covers at least one frame, so there cannot be more runs than frames.
        if (count > frameCount)
            return fail("damaged: more frame runs (" + std::to_string(count) + ") than frames");
        // Each run takes two bytes at least: a count past that is not read into memory.
        if (count > in.remaining() / 2) return ends("the frame runs");
        runs.resize(count);
        float horizontal = 0.0f, vertical = 0.0f, frameTime = 0.0f;
        uint64_t frames = 0;
        for (size_t i = 0; i < runs.size(); ++i) {
            ReplayRun& run = runs[i];
            uint8_t flags = 0;
            uint64_t length = 0;
            if (!in.fixed(flags) || !in.number(length)) return ends("a frame run");
            if ((flags & ~kAllFlags) != 0)
                return fail("damaged: frame run " + std::to_string(i) + " has unknown flags");
            // Since frames never exceeds frameCount, the subtraction cannot wrap, while adding a
            // huge length to frames could. With 90 of 100 frames read, a length of 11 is refused.
            if (length == 0 || length > frameCount - frames)
                return fail("absurd value: frame run " + std::to_string(i) + " is " +
                            std::to_string(length) + " frames long");
            frames += length;
            run.frames = static_cast<uint32_t>(length);
            // Starts from the previous run's values; the flagged ones are overwritten below.
            run.horizontal = horizontal;
            run.vertical = vertical;
            run.frameTime = frameTime;
            if ((flags & kNewHorizontal) != 0 && !axis(run.horizontal, "horizontal", i))
                return false;
            if ((flags & kNewVertical) != 0 && !axis(run.vertical, "vertical", i)) return false;
            if ((flags & kNewFrameTime) != 0) {
                if (!in.fixed(run.frameTime)) return ends("a frame run");
                // Written as a negated range so that a NaN, which fails both comparisons, is
                // refused too.
                if (!(run.frameTime >= 0.0f && run.frameTime <= kMaxFrameTime))
                    return fail("absurd value: frame run " + std::to_string(i) + " has frames of " +
                                std::to_string(run.frameTime) + " s");
            }
            if ((flags & kHasEvents) != 0) {
                uint64_t events = 0;
                if (!in.number(events)) return ends("a frame run");
                // writeRuns() sets the flag only when there are events, so a count of 0
                // contradicts it.
                if (events == 0 || events > kMaxEventsPerFrame)
                    return fail("absurd value: frame run " + std::to_string(i) + " has " +
                                std::to_string(events) + " events");
                // The shortest event is a kind byte and a key byte, hence half the bytes left as
                // the upper bound before the resize.
                if (events > in.remaining() / 2) return ends("a frame run");
                run.events.resize(events);
                for (InputEvent& each : run.events) {
                    if (!event(each, i)) return false;
                }
            }
            horizontal = run.horizontal;
            vertical = run.vertical;
            frameTime = run.frameTime;
        }
        // Too many frames were caught in the loop, so what is left to find here is a sum that
        // falls short.
        if (frames != frameCount)
            return fail("damaged: its frame runs add up to " + std::to_string(frames) +
                        " frames, not the " + std::to_string(frameCount) + " it claims");
        return true;
    }

    bool poses(Replay& replay, uint64_t frameCount) {
        // In version 1 nothing follows the checks, so there is nothing to read and the replay
        // keeps no poses.
        if (version < 2) return true;
        uint64_t interval = 0, count = 0;
        if (!in.number(interval) || !in.number(count)) return ends("the poses");
        // An interval of 0 stands for a replay without poses and is accepted only with a count of
        // 0.
        if (interval > kMaxPoseInterval || (interval == 0 && count > 0))
            return fail("absurd value: a pose every " + std::to_string(interval) + " steps");
        // A frame holds a few physics steps at most; far more poses than frames is a fault.
        if (count > frameCount * 8)
            return fail("absurd value: " + std::to_string(count) + " poses for " +
                        std::to_string(frameCount) + " frames");
        // Dividing the bytes left, instead of multiplying the count, avoids an overflow with a
        // huge count.
        if (count > in.remaining() / kPoseSize) return ends("the poses");
        replay.poseInterval = static_cast<uint32_t>(interval);
        replay.poses.resize(count);
        for (ReplayPose& pose : replay.poses) {
            int16_t turn[4] = {};
            if (!in.fixed(pose.position.x) || !in.fixed(pose.position.y) ||
                !in.fixed(pose.position.z) || !in.fixed(turn[0]) || !in.fixed(turn[1]) ||
                !in.fixed(turn[2]) || !in.fixed(turn[3]))
                return ends("the poses");
            for (int axis = 0; axis < 3; ++axis) {
                if (!std::isfinite(pose.position[axis]) ||
                    std::fabs(pose.position[axis]) > kMaxPosition)
                    return fail("absurd value: a pose far off any level");
            }
            // The file holds x, y, z, w, but the constructor takes w first, so turn[3] leads.
            pose.rotation = Quat(float(turn[3]) / kRotationSteps, float(turn[0]) / kRotationSteps,
                                 float(turn[1]) / kRotationSteps, float(turn[2]) / kRotationSteps);
            // Rounding to 16-bit steps leaves the length slightly off 1, so the rotation is
            // normalised again. A length under a half, all zeros for instance, cannot come from
            // rounding and is refused before the division.
            const float length = glm::length(pose.rotation);
            if (length < 0.5f) return fail("damaged: a pose with no rotation");
            pose.rotation /= length;
        }
        return true;
    }

    bool checks(std::vector<ReplayCheck>& checks, uint64_t frameCount) {
        uint64_t count = 0;
        if (!in.number(count)) return ends("the checks");
        // One a second; a frame is never shorter than a physics step's worth of checks.
        if (count > frameCount)
            return fail("absurd value: " + std::to_string(count) + " checks for " +
                        std::to_string(frameCount) + " frames");
        // A check is counted as nine bytes at least: one for the shortest gap, the rest for the
        // checksum.
        if (count > in.remaining() / 9) return ends("the checks");
        checks.resize(count);
        uint64_t step = 0;
        for (ReplayCheck& check : checks) {
            uint64_t gap = 0;
            if (!in.number(gap) || !in.fixed(check.checksum)) return ends("the checks");
            // Steps are stored as gaps: 50, 50, 50 means steps 50, 100, 150. A gap of 0 is
            // refused, so the steps strictly rise, and the upper limit keeps the running sum from
            // passing the maximum, so the subtraction does not wrap.
            if (gap == 0 || gap > kReplayMaxFrames * 10 - step)
                return fail("absurd value: a check " + std::to_string(gap) + " steps on");
            step += gap;
            check.step = step;
        }
        return true;
    }
};

}  // namespace

// Adds up the run lengths in 64 bits; one run can stand for many frames, so the number of runs is
// not the answer.
uint64_t Replay::frameCount() const {
    uint64_t frames = 0;
    for (const ReplayRun& run : runs) frames += run.frames;
    return frames;
}

// 64-bit FNV-1a: mix in a byte, then multiply, with overflow wrapping as intended. Passing an
// earlier hash as the seed continues it, so two pieces hashed in turn give the same value as the
// joined bytes. No bytes at all give back the seed.
uint64_t replayHash(std::string_view bytes, uint64_t seed) {
    uint64_t hash = seed;
    for (const char c : bytes) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
        // sign-extended and change the upper bits too.
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string encodeReplay(const Replay& replay) {
    Writer out;
    out.bytes(kMagic, sizeof kMagic);
    out.fixed(kReplayFormatVersion);
    out.fixed(uint32_t(0));  // the length, filled in below
    const ReplayHeader& header = replay.header;
    out.text(header.gameVersion);
    out.text(header.level);
    out.fixed(header.levelHash);
    out.fixed(header.carIndex);
    out.number(header.upgradeSteps.size());
    for (const int32_t step : header.upgradeSteps) out.fixed(step);
    out.fixed(header.seed);
    // Cut to the longest text that Reader::text() accepts, counted in bytes.
    out.text(header.carriedState.substr(0, kMaxText));
    out.fixed(static_cast<uint8_t>(replay.result.finished ? 1 : 0));
    out.fixed(replay.result.stars);
    out.number(replay.result.finishStep);
    // Comes before the runs because the reader uses it to bound the counts of runs, checks and
    // poses.
    out.number(replay.frameCount());
    writeRuns(out, replay.runs);
    out.number(replay.checks.size());
    uint64_t step = 0;
    for (const ReplayCheck& check : replay.checks) {
        // The steps must strictly rise from above 0: an equal step would give a gap of 0, which
        // the reader refuses, and a smaller one would wrap round.
        out.number(check.step - step);
        out.fixed(check.checksum);
        step = check.step;
    }
    out.number(replay.poses.empty() ? 0 : replay.poseInterval);
    out.number(replay.poseInterval == 0 ? 0 : replay.poses.size());
    for (const ReplayPose& pose : replay.poses) {
        out.fixed(pose.position.x);
        out.fixed(pose.position.y);
        out.fixed(pose.position.z);
        // Normalising brings every part into -1..1, which the 16-bit steps need; the clamp catches
        // a part that rounding left just above 1.
        const Quat turn = glm::normalize(pose.rotation);
        for (const float part : {turn.x, turn.y, turn.z, turn.w})
            out.fixed(
                static_cast<int16_t>(std::lround(std::clamp(part, -1.0f, 1.0f) * kRotationSteps)));
    }
    // Counts the whole file, including the hash that is not appended yet, so that it can be
    // compared directly with the file's size.
    const auto length = static_cast<uint32_t>(out.out.size() + kHashSize);
    Writer lengthBytes;
    lengthBytes.fixed(length);
    // Offset 6 lies behind four bytes of magic and two of version. Four bytes replace four, so
    // nothing after them moves.
    out.out.replace(6, 4, lengthBytes.out);
    // Has to come last: the hash covers the finished length as well as the contents.
    out.fixed(replayHash(out.out));
    // A member of a local object is not moved out on return by itself; without the move the whole
    // string would be copied.
    return std::move(out.out);
}

ReplayReadResult decodeReplay(std::string_view bytes) {
    ReplayReadResult result;
    // With this minimum of 18 bytes met, the reads of the lead and of the stored hash below cannot
    // fail, which is why their results are not tested.
    if (bytes.size() < kLeadSize + kHashSize) {
        result.error = "truncated: " + std::to_string(bytes.size()) + " bytes is too short";
        return result;
    }
    if (bytes.substr(0, 4) != std::string_view(kMagic, 4)) {
        result.error = "not a replay file";
        return result;
    }
    Reader lead(bytes.substr(4, 6));
    uint16_t version = 0;
    uint32_t length = 0;
    lead.fixed(version);
    lead.fixed(length);
    // Tested before length and hash, so a replay in another format is reported by its version and
    // not as damaged.
    if (version < kReplayOldestFormatVersion || version > kReplayFormatVersion) {
        result.error = "made in replay format version " + std::to_string(version) +
                       "; this game plays versions " + std::to_string(kReplayOldestFormatVersion) +
                       " to " + std::to_string(kReplayFormatVersion);
        return result;
    }
    // The stored length tells a file that was cut short from one with something added, which the
    // hash alone could not.
    if (length > bytes.size()) {
        result.error = "truncated: " + std::to_string(bytes.size()) + " of " +
                       std::to_string(length) + " bytes";
        return result;
    }
    if (length < bytes.size()) {
        result.error = "damaged: " + std::to_string(bytes.size() - length) +
                       " bytes after the end of the replay";
        return result;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - kHashSize);
    uint64_t stored = 0;
    Reader(bytes.substr(body.size())).fixed(stored);
    if (stored != replayHash(body)) {
        result.error = "damaged: its checksum does not match its contents";
        return result;
    }

    Parse parse{Reader(body.substr(kLeadSize)), {}, version};
    Replay replay;
    uint64_t frames = 0;
    // The chain follows the file's layout and stops at the first false; ends() and fail() return
    // false after noting the reason. The frame count is limited before runs(), checks() and
    // poses() use it as their bound.
    const bool read =
        parse.header(replay.header) && parse.result(replay.result) &&
        (parse.in.number(frames) || parse.ends("the frame count")) &&
        (frames <= kReplayMaxFrames ||
         parse.fail("absurd value: " + std::to_string(frames) + " frames, more than the " +
                    std::to_string(kReplayMaxFrames) + " a replay may hold")) &&
        parse.runs(replay.runs, frames) && parse.checks(replay.checks, frames) &&
        parse.poses(replay, frames) &&
        (parse.in.atEnd() || parse.fail("damaged: stray bytes after the end"));
    if (!read) {
        result.error = parse.problem;
        return result;
    }
    // Set only after everything has been read, so a caller can take an empty replay field as
    // failure and never gets a half-filled replay.
    result.replay = std::move(replay);
    return result;
}

bool writeReplayFile(const std::filesystem::path& file, const Replay& replay, std::string& error) {
    const std::string bytes = encodeReplay(replay);
    std::error_code problem;
    // Folders that already exist are no error. A bare file name has no parent, and then the error
    // code stays clear.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), problem);
    if (problem) {
        error = file.parent_path().string() + ": " + problem.message();
        return false;
    }
    // Kept in the same folder as the target, so the rename stays within one file system and a
    // half-written replay never carries the final name.
    std::filesystem::path partial = file;
    partial += ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushed before the test so that buffered write errors show up in it; a failed open is
        // noticed there too. The block then closes the stream before the rename.
        out.flush();
        if (!out) {
            error = partial.string() + ": cannot write the replay";
            std::filesystem::remove(partial, problem);
            return false;
        }
    }
    // Replaces a replay that already has this name.
    std::filesystem::rename(partial, file, problem);
    if (problem) {
        // The message is taken before the removal below, which reuses the same error code.
        error = file.string() + ": " + problem.message();
        std::filesystem::remove(partial, problem);
        return false;
    }
    return true;
}

ReplayReadResult readReplayFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    ReplayReadResult result;
    if (!in) {
        result.error = file.string() + ": cannot open the replay";
        return result;
    }
    // A replay is small: a file past the longest one is refused before it is read.
    constexpr uintmax_t kMaxFileSize = 64u << 20;
    std::error_code problem;
    const uintmax_t size = std::filesystem::file_size(file, problem);
    // The error code is tested first, because the size returned with an error is no real size.
    if (problem || size > kMaxFileSize) {
        result.error = file.string() + ": absurd value: a replay file of " +
                       (problem ? problem.message() : std::to_string(size) + " bytes");
        return result;
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Trimmed to what was really read; if that is less than expected, decodeReplay() reports the
    // replay as truncated.
    bytes.resize(static_cast<size_t>(in.gcount()));
    result = decodeReplay(bytes);
    if (!result.replay) result.error = file.string() + ": " + result.error;
    return result;
}

}  // namespace engine
