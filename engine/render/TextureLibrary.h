#pragma once
// Private: the world textures, read from PNG files of one folder on first use and kept
// as layers of one texture array, so meshes with different textures still share an
// instanced draw call. Every file must be kTextureSide pixels square. The array holds
// room for a few layers and doubles when they are taken: a software renderer keeps
// every layer allocated in memory, and a level reads only a handful of textures.

#include "engine/render/GlFunctions.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextureLibrary {
public:
    static constexpr int kTextureSide = 256;
    static constexpr int kMaxLayers = 16;
    static constexpr int kFirstLayers = 4;

    TextureLibrary();
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // Folder of the <name>.png files. Textures already read stay.
    void setFolder(std::filesystem::path folder);
    // Layer holding the named texture, reading it now if needed; -1 when the name is
    // empty or the file is missing or unusable (logged once per name).
    int layer(std::string_view name);

    // The array changes when it grows: read it again for every frame drawn.
    GLuint texture() const { return array; }
    int layersAllocated() const { return allocated; }

private:
    int read(const std::string& name);
    void grow();

    std::filesystem::path folder;
    GLuint array = 0;
    struct Entry {
        std::string name;
        int layer;
    };
    std::vector<Entry> entries;  // failed names keep layer -1 so they are tried once
    int layersUsed = 0;
    int allocated = 0;
};

}  // namespace engine
