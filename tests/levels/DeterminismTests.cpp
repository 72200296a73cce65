// A level driven by the autopilot plays the same, bit for bit, on every build: the
// car's whole state after a fixed stretch of desert01 hashes to one pinned value.
// Replays, the autopilot's tuned runs and the level checks all rest on this.

#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "support/AutopilotRun.h"
#include "support/TemporaryFolder.h"

namespace {

// Past the first jumps and coins, before the finish (the autopilot ends the level
// at frame 693).
constexpr long kFrames = 450;

// The car's state after kFrames frames. Change it only on purpose: see the message
// of the test below.
constexpr std::uint64_t kPinnedCarState = 0xE1472B1BCE7C23B9ull;

// FNV-1a over the raw bits of every float, so that the last bit of any of them counts.
class StateHash {
public:
    void add(float value) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            value64 ^= (bits >> shift) & 0xFFu;
            value64 *= 0x100000001B3ull;
        }
    }
    void add(const engine::Vec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    void add(const engine::Quat& q) {
        add(q.x);
        add(q.y);
        add(q.z);
        add(q.w);
    }
    void add(bool flag) { add(flag ? 1.0f : 0.0f); }
    std::uint64_t value() const { return value64; }

private:
    std::uint64_t value64 = 0xCBF29CE484222325ull;
};

void addWheel(StateHash& hash, const engine::WheelCollider& wheel) {
    engine::Vec3 position;
    engine::Quat rotation;
    wheel.getWorldPose(position, rotation);
    hash.add(position);
    hash.add(rotation);
    hash.add(wheel.angularVelocity());
    hash.add(wheel.motorTorque());
    hash.add(wheel.brakeTorque());
    engine::WheelGroundHit hit;
    const bool grounded = wheel.getGroundHit(hit);
    hash.add(grounded);
    if (!grounded) return;
    hash.add(hit.point);
    hash.add(hit.normal);
    hash.add(hit.force);
    hash.add(hit.forwardSlip);
    hash.add(hit.sidewaysSlip);
}

// Hashes the player's car: body pose and velocities, then its wheels in world order.
std::uint64_t carState(const engine::World& world, int& wheelsSeen) {
    const engine::SceneObject* car = world.findWithTag("Player");
    if (car == nullptr) return 0;
    const engine::Rigidbody* body = car->component<engine::Rigidbody>();
    if (body == nullptr) return 0;
    StateHash hash;
    hash.add(body->position());
    hash.add(body->rotation());
    hash.add(body->velocity());
    hash.add(body->angularVelocity());
    for (const engine::WheelCollider* wheel : world.findComponents<engine::WheelCollider>()) {
        if (wheel->attachedRigidbody() != body) continue;
        addWheel(hash, *wheel);
        ++wheelsSeen;
    }
    return hash.value();
}

TEST(Determinism, TheAutopilotsRunOfDesert01EndsInThePinnedCarState) {
    testing_support::TemporaryFolder data;
    app::Options options = testing_support::autopilotRun("desert01", data.path());
    options.frames = kFrames;
    app::Program program(options);
    std::uint64_t state = 0;
    int wheels = 0;
    program.onFrame([&](long frames) {
        if (frames == kFrames) state = carState(program.world(), wheels);
    });
    ASSERT_EQ(program.run(), 0);
    ASSERT_EQ(wheels, 4) << "the hash covers the car's four wheels";

    char found[32];
    std::snprintf(found, sizeof found, "0x%016" PRIX64 "ull", state);
    EXPECT_EQ(state, kPinnedCarState)
        << "The car's state after " << kFrames << " autopilot frames of desert01 changed: "
        << "the physics, the drive model, the autopilot or the level now play differently, "
        << "and recorded runs will not replay. If the change is meant, check that every level "
        << "still finishes as before, then set kPinnedCarState in " << __FILE__ << " to " << found
        << ".";
}

}  // namespace
