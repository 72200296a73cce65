// What sound costs a frame: mixing a 1/30 s frame in memory with a level's worth
// of sounds, and loading the whole sound set. A frame's mix should stay far under
// a millisecond, so headless runs go many times faster than real time.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Voice.h"

namespace {

engine::AudioSettings loopbackSettings() {
    engine::AudioSettings settings;
    settings.mode = engine::AudioMode::Loopback;
    settings.clipFolder = std::string(SIDESTUNT_SOURCE_DIR) + "/assets/audio";
    return settings;
}

// Music, an engine loop, the engine note at a moving pitch and a coin every
// few frames: a busy moment of a level.
void MixOneFrame(benchmark::State& state) {
    engine::AudioSystem audio(loopbackSettings());
    engine::Voice music(&audio), engine(&audio), note(&audio), shots(&audio);
    for (auto [voice, clip] : {std::pair{&music, "BG_MUSIC"}, std::pair{&engine, "CarRun"},
                               std::pair{&note, "EngineNote"}}) {
        voice->setClip(audio.clip(clip));
        voice->setLoop(true);
        voice->play();
    }
    const engine::ClipHandle coin = audio.clip("CoinPickup");
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 4 == 0) shots.playOneShot(coin, 0.5f);
        note.setPitch(1.0f + 0.1f * float(frame % 10) / 10.0f);
        audio.renderSeconds(1.0f / 30.0f);
        benchmark::DoNotOptimize(audio.lastMix().samples.data());
    }
    state.SetLabel("1/30 s at 44100 Hz");
}
BENCHMARK(MixOneFrame);

void LoadTheSoundSet(benchmark::State& state) {
    const char* names[] = {
        "BG_MUSIC", "PortAreaMusic", "GameWin",     "Railway",     "FireLoop",  "CarIdle",
        "CarRun",   "CarRunOnMetal", "EngineNote",  "CoinPickup",  "Click",     "Claps",
        "carHit",   "carHitMedium",  "carHitFinal", "BombExplode", "CrateBreak"};
    for (auto _ : state) {
        engine::AudioSystem audio(loopbackSettings());
        for (const char* name : names) benchmark::DoNotOptimize(audio.clip(name).get());
    }
}
BENCHMARK(LoadTheSoundSet)->Unit(benchmark::kMillisecond);

}  // namespace
