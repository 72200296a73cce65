// Steady play allocates nothing: once clips are loaded and the pool is warm,
// playing, stopping, one-shots and mixing frames make no heap allocation.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/MixMeasure.h"
#include "engine/audio/WorldAudio.h"
#include "engine/core/World.h"

namespace {
std::atomic<long> allocations{0};
}

// The replacement pair is malloc/free on purpose; g++ cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace {

TEST(SteadyPlay, AllocatesNothingPerFrame) {
    engine::TypeRegistry registry;
    engine::registerAudioTypes(registry);
    engine::World world(registry);
    engine::AudioSettings settings;
    settings.mode = engine::AudioMode::Loopback;
    settings.clipFolder = std::string(SIDESTUNT_SOURCE_DIR) + "/assets/audio";
    engine::AudioSystem audio(settings);
    engine::WorldAudio link(world, audio);

    auto* music = world.createObject("BG_MUSIC")->addComponent<engine::AudioSource>();
    auto* shots = world.createObject("OneShots")->addComponent<engine::AudioSource>();
    music->setClip("BG_MUSIC");
    music->setLoop(true);
    auto play = [&](int frame) {
        if (frame % 3 == 0) shots->playOneShot("CoinPickup", 0.5f);
        if (frame % 7 == 0) shots->playOneShot("carHitMedium", 1.0f);
        if (frame % 20 == 0) music->play();
        if (frame % 20 == 10) music->stop();
        music->setPitch(1.0f + 0.005f * float(frame % 20));
        world.runFrame(1.0f / 30.0f);
    };
    for (int frame = 0; frame < 60; ++frame) play(frame);  // loads the clips, sizes the mix

    const long before = allocations.load();
    for (int frame = 0; frame < 300; ++frame) play(frame);
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(audiotest::peak(audio.lastMix().samples), 0.0f) << "it did mix something";
}

}  // namespace
