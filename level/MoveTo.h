#pragma once
// Glides its object towards a target on one axis or all three, covering a fixed
// fraction of what remains each second, and can raise a script call on arrival.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

enum class MoveType : int32_t { X = 0, Y = 1, Z = 2, All = 3 };

class MoveTo : public engine::Behaviour {
public:
    static constexpr float kArrivalDistance = 0.01f;  // metres

    void onEnable() override;
    void onFirstFrame() override;
    void onFrame() override;
    void validate(std::vector<std::string>& problems) const override;

    // Starts moving towards MoveVec3 from where the object is now.
    void startMoving();
    // Resolves targetVec3: the chosen coordinates from MoveVec3, the rest from here.
    void AppendVec3();
    // Raises ZorActionScriptIDName on the bus, then stops this mover.
    void CallZorAction();

    bool ShouldStartMovingOnstart = false;
    MoveType selectedType = MoveType::X;
    engine::Vec3 MoveVec3{0.0f};    // metres
    engine::Vec3 targetVec3{0.0f};  // metres, resolved
    float MoveSpeed = 10.0f;        // fraction of the remaining distance per second
    bool IsLocalMove = false;       // parent's space instead of the world's
    bool CallZorActionScriptOnFinish = false;
    bool ShouldDisableScriptOnFinish = false;
    std::string ZorActionScriptIDName;
    engine::Transform* thisTransfrom = nullptr;
    bool startMove = false;

private:
    engine::Vec3 position() const;
    void setPosition(const engine::Vec3& value);
};
