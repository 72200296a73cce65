// The replay reader on arbitrary bytes, twice: as they come (the file's checksum
// refuses nearly all of them) and sealed with a correct length and checksum, so
// that the parser behind the checksum sees every shape the fuzzer finds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzTarget.h"
#include "engine/input/ReplayFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    (void)engine::decodeReplay(bytes);
    if (bytes.size() < 18) return 0;
    const auto length = static_cast<uint32_t>(bytes.size());
    bytes.replace(0, 4, "SSRP");
    bytes[4] = static_cast<char>(engine::kReplayFormatVersion);
    bytes[5] = 0;
    for (int i = 0; i < 4; ++i)
        bytes[size_t(6 + i)] = static_cast<char>((length >> (8 * i)) & 0xff);
    const uint64_t hash = engine::replayHash(std::string_view(bytes).substr(0, bytes.size() - 8));
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + size_t(i)] = static_cast<char>((hash >> (8 * i)) & 0xff);
    const engine::ReplayReadResult read = engine::decodeReplay(bytes);
    if (read.replay && read.replay->frameCount() > engine::kReplayMaxFrames) __builtin_trap();
    return 0;
}
