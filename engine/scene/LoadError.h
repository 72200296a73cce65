#pragma once
// An error found while reading a scene or template file: where it is and why.

#include <string>
#include <vector>

namespace engine {

struct LoadError {
    std::string file;
    std::string objectPath;  // empty when the file itself is at fault
    std::string field;       // "Type.field", empty when not about a field
    std::string message;

    // "assets/scenes/desert01.json: Level/Bomb: Rigidbody.mass: expected a number"
    std::string describe() const;
};

using LoadErrors = std::vector<LoadError>;

}  // namespace engine
