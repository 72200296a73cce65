// The car's effects on real levels, headless: dust on the desert's sand and none on
// the port's concrete, a puff at each landing after a jump, a sparkle for every coin
// taken; and a run without a screen spends nothing on their particles.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "app/Options.h"
#include "app/Program.h"
#include "core/Gamecontroller.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/World.h"
#include "support/AutopilotRun.h"
#include "support/TemporaryFolder.h"
#include "vehicle/CarSurfaceEffects.h"

namespace {

struct Seen {
    int dust = 0;
    int landings = 0;
    int liveParticles = 0;                                    // of the car's effects, at their most
    std::map<const engine::SceneObject*, bool> sparkleShown;  // the pooled copies
    int sparkles = 0;                                         // times a sparkle came out
    int coins = 0;
};

Seen driveThrough(const std::string& level) {
    testing_support::TemporaryFolder data;
    app::Options options = testing_support::autopilotRun(level, data.path());
    options.untilEnd = true;
    options.seconds = 180.0;
    options.assets = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets";
    Gamecontroller::LastPlayedLevel.clear();
    app::Program program(options);
    engine::World& world = program.world();
    Seen seen;
    program.onFrame([&](long) {
        if (const auto* effects = world.findComponent<CarSurfaceEffects>()) {
            seen.dust = effects->dustThrown;
            seen.landings = effects->landings;
            for (const auto* system :
                 {effects->dust.get(), effects->landingPuff.get(), effects->scrapeSparks.get()}) {
                if (system != nullptr)
                    seen.liveParticles = std::max(seen.liveParticles, system->particleCount());
            }
        }
        for (engine::SceneObject* object : world.objects()) {
            if (object->name().find("CoinSparkle") == std::string::npos) continue;
            bool& shown = seen.sparkleShown[object];
            if (object->activeSelf() && !shown) ++seen.sparkles;
            shown = object->activeSelf();
        }
    });
    testing::internal::CaptureStdout();
    EXPECT_EQ(program.run(), 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    const nlohmann::json summary =
        nlohmann::json::parse(printed.substr(printed.rfind('{')), nullptr, false);
    EXPECT_EQ(summary.value("state", ""), "Succeeded") << printed;
    seen.coins = summary.value("coins", 0);
    return seen;
}

TEST(SurfaceEffectsRun, DustOnSandOnlyAPuffAtLandingsAndASparkleForEveryCoin) {
    struct Case {
        const char* level;
        bool dust;
    };
    for (const Case c : {Case{"desert01", true}, Case{"portarea01", false}}) {
        SCOPED_TRACE(c.level);
        const Seen seen = driveThrough(c.level);
        EXPECT_EQ(seen.dust > 0, c.dust);
        EXPECT_GT(seen.landings, 0) << "the autopilot jumps every level's ramps";
        EXPECT_GT(seen.coins, 0);
        EXPECT_EQ(seen.sparkles, seen.coins) << "each coin taken sparkles";
        EXPECT_EQ(seen.liveParticles, 0) << "nothing to draw on, nothing emitted";
    }
}

}  // namespace
