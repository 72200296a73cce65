// Animators: transitions on triggers and at a clip's end, state listeners, events,
// clips moving transforms and fields, controller hand-over, time scale, bad data.

#include <gtest/gtest.h>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "AnimFixture.h"
#include "engine/anim/AnimTypes.h"

namespace anim_tests {
namespace {

using Lines = std::vector<std::string>;

class Animators : public AnimWorld {};

TEST_F(Animators, ATriggerMovesToTheNextStateOnceAndListenersHearEnterBeforeExit) {
    engine::Animator* doors = animated("Doors", "Doors");
    auto* log = doors->object().addComponent<StateLog>();
    runSeconds(0.5f);
    EXPECT_EQ(doors->currentStateName(), "A");

    doors->setTrigger("go");
    runSeconds(1.0f);
    EXPECT_EQ(doors->currentStateName(), "B");
    // The order matters as much as the content: B is entered before A is left, so a listener sees
    // the new state first.
    EXPECT_EQ(log->heard, (Lines{"enter A", "enter B", "exit A"}));

    // The trigger was used up: back in A, nothing sends the animator to B again.
    doors->setTrigger("back");
    runSeconds(1.0f);
    EXPECT_EQ(doors->currentStateName(), "A");
    // If "go" were still set after its first use, the return to A would be followed by another
    // "enter B" within this second.
    EXPECT_EQ(log->heard, (Lines{"enter A", "enter B", "exit A", "enter A", "exit B"}));
}

TEST_F(Animators, ListenersHearOnlyTheStatesTheyName) {
    engine::Animator* doors = animated("Doors", "Doors");
    auto* onlyB = doors->object().addComponent<StateLog>();
    // The log in the test above left this list alone and heard both states. Naming B has to drop
    // the enter and exit of A from what it hears.
    onlyB->states = {"B"};
    auto* muted = doors->object().addComponent<StateLog>();
    muted->setEnabled(false);
    // Set before any frame has run, so the trigger has to last until the animator has started its
    // entry state and can take the transition.
    doors->setTrigger("go");
    runSeconds(0.2f);
    doors->setTrigger("back");
    runSeconds(0.2f);
    EXPECT_EQ(onlyB->heard, (Lines{"enter B", "exit B"}));
    EXPECT_TRUE(muted->heard.empty());
}

TEST_F(Animators, NothingAdvancesAtTimeScaleZero) {
    engine::SceneObject* camera = world.createObject("Camera");
    // The child carries the Gauge that the clip's curves drive, so the camera has the same shape
    // here as in the fly-over scene.
    world.createObject("Lens", &camera->transform())->addComponent<Gauge>();
    auto* animator = camera->addComponent<engine::Animator>();
    animator->controllerName = "FlyOver";
    runSeconds(0.5f);
    const float x = camera->transform().localPosition().x;
    const float played = animator->stateTime();

    world.setTimeScale(0.0f);
    // Set while time stands still. It must not act during the three seconds below, yet must stay
    // pending: 0.1 s after time resumes it takes the animator to Follow.
    animator->setTrigger("skip");
    runSeconds(3.0f);
    EXPECT_EQ(animator->currentStateName(), "Glide");
    // Both the state's clock and the position it drives are compared with the values taken before
    // the pause, so a clip that kept sampling at a moving time would show up.
    EXPECT_FLOAT_EQ(animator->stateTime(), played);
    EXPECT_FLOAT_EQ(camera->transform().localPosition().x, x);

    world.setTimeScale(1.0f);
    runSeconds(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Follow");
}

TEST_F(Animators, AnEventCallsItsMethodOncePerPassOfALoopingClip) {
    struct Pace {
        float frame;
        float seconds;
    };
    // Frames of 1/30 s land near the event; frames of 0.75 s jump over it and across
    // the loop's end, and must still call it once per pass.
    for (const Pace pace : {Pace{1.0f / 30.0f, 3.0f}, Pace{0.75f, 3.0f}, Pace{0.1f, 2.4f}}) {
        engine::Animator* animator = animated("Clock", "Ticker");
        auto* ticker = animator->object().addComponent<Ticker>();
        runSeconds(pace.seconds, pace.frame);
        // Holds for an event half a second into each one-second pass. For 3.0 s, floor(2.5) + 1 =
        // 3, at 0.5, 1.5 and 2.5 s; for 2.4 s, floor(1.9) + 1 = 2. Frames of 0.75 s end at 0.75,
        // 1.5, 2.25 and 3.0 s, so one of them ends right on an event, which must not count twice.
        const int passesBegun = static_cast<int>(std::floor(pace.seconds - 0.5f)) + 1;
        EXPECT_EQ(ticker->ticks, passesBegun) << "frames of " << pace.frame << " s";
        // The loop shares one world, so each clock is removed at once and the next pace starts
        // with a single "Clock".
        world.destroyNow(&animator->object());
    }
}

TEST_F(Animators, AClipThatDoesNotLoopCallsEachEventOnceIncludingOneAtItsEnd) {
    engine::Animator* animator = animated("CountDown", "CountDown");
    auto* steps = animator->object().addComponent<Ticker>();
    runSeconds(2.5f);
    EXPECT_EQ(steps->counted, (std::vector<int>{1, 2}));
    // Brings the total to 6.5 s, past the clip's end. The animator is in Done by then, so an event
    // at the very end has to be called before the state is left, and the earlier ones must not
    // repeat.
    runSeconds(4.0f);
    EXPECT_EQ(steps->counted, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(steps->ticks, 1);
    EXPECT_EQ(animator->currentStateName(), "Done");
}

TEST_F(Animators, EventsPassTheirArgument) {
    engine::Animator* animator = animated("Clock", "Ticker");
    auto* ticker = animator->object().addComponent<Ticker>();
    runSeconds(1.5f);
    // The argument written in the clip arrives as the int of Ticker::Count, and the clip makes
    // that call twice within 1.5 s.
    EXPECT_EQ(ticker->counted, (std::vector<int>{7, 7}));
}

TEST_F(Animators, AClipMovesTheTransformAndFieldsOfChildrenAndEndsIntoTheNextState) {
    // Here the camera, its child, the animator and the listener all come from the scene file, so
    // this also covers reading their fields, such as the start value of "slow".
    ASSERT_TRUE(scenes.loadNow("flyover"));
    engine::SceneObject* camera = world.find("Camera");
    auto* animator = camera->component<engine::Animator>();
    auto* gauge = world.find("Lens")->component<Gauge>();
    auto* log = camera->component<StateLog>();

    // Twenty frames of 0.05 s reach the middle of the two-second curve: 10 − 5 · 1 = 5.
    runSeconds(1.0f, 0.05f);
    // Hermite from (0, 10) to (2, 0) with slopes -5: a straight line.
    EXPECT_NEAR(camera->transform().localPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(gauge->fill, 1.0f, 1e-5f);  // "linear" rises over 0..1 and holds
    EXPECT_NEAR(gauge->tint.a, 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(gauge->tint.r, 1.0f);     // other channels are left alone
    EXPECT_FALSE(animator->getBool("slow"));  // the scene's start value beats the default
    // A log without a list of states hears the entry state, as "enter A" in the first test shows.
    // This one stays empty because the scene's listener names only some states, which is also why
    // no exit line appears below.
    EXPECT_TRUE(log->heard.empty());

    // The total is now 2.1 s, just past the clip's two seconds. The frame that crosses the end
    // must still leave the object at the curve's last value, 0, before Follow takes over.
    runSeconds(1.1f, 0.05f);
    EXPECT_EQ(animator->currentStateName(), "Follow");
    EXPECT_NEAR(camera->transform().localPosition().x, 0.0f, 1e-4f);
    EXPECT_EQ(log->heard, (Lines{"enter Follow"}));
}

TEST_F(Animators, AdoptingAnotherAnimatorsControllerPlaysItsStates) {
    engine::Animator* camera = animated("Camera", "Doors");
    engine::Animator* source = animated("Desert03Set", "Ticker");
    // Switched off, the source serves only as a holder of a loaded controller that another
    // animator can take.
    source->setEnabled(false);
    auto* ticker = camera->object().addComponent<Ticker>();
    runSeconds(0.2f);
    ASSERT_EQ(camera->currentStateName(), "A");

    // Replaces the controller in the middle of state A. The camera has to drop A and begin at the
    // new controller's entry state, calling events on its own object's Ticker.
    camera->setController(source->controller());
    runSeconds(1.0f);
    EXPECT_EQ(camera->currentStateName(), "Ticking");
    EXPECT_EQ(ticker->ticks, 1);
    // Both animators refer to the same controller after the hand-over; the camera does not get a
    // rebuilt one.
    EXPECT_EQ(camera->controller(), source->controller());
    EXPECT_EQ(source->currentStateName(), "");  // the source itself never played
}

TEST_F(Animators, EnablingAgainStartsFromTheEntryState) {
    engine::Animator* doors = animated("Doors", "Doors");
    doors->setTrigger("go");
    runSeconds(0.2f);
    ASSERT_EQ(doors->currentStateName(), "B");
    doors->setEnabled(false);
    runSeconds(0.2f);
    // "go" was used up on the way to B, so after the restart nothing leads out of A again. An
    // animator that resumed where it was would still report B.
    doors->setEnabled(true);
    runSeconds(0.2f);
    EXPECT_EQ(doors->currentStateName(), "A");
}

TEST_F(Animators, UnknownParametersAndStatesChangeNothing) {
    engine::Animator* doors = animated("Doors", "Doors");
    runSeconds(0.2f);
    auto captured = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    // The ring buffer listens on the default logger only around the next calls, and is taken off
    // again so that later messages do not land in it.
    spdlog::default_logger()->sinks().push_back(captured);
    for (int i = 0; i < 3; ++i) doors->setTrigger("desert03");  // a level trigger it lacks
    spdlog::default_logger()->sinks().pop_back();
    const auto lines = captured->last_formatted();
    // Three calls with the same unknown name must leave one line in the log, so code that sets a
    // trigger on every frame does not flood it.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.find("desert03") != std::string::npos;
                            }),
              1);
    doors->setTrigger("open");   // a bool, not a trigger
    doors->setBool("go", true);  // a trigger, not a bool
    doors->setBool("nothing", true);
    doors->play("Nowhere");
    // Gives a wrongly accepted name time to show: if setBool("go") passed for the trigger, the
    // animator would be in B by now.
    runSeconds(0.5f);
    EXPECT_EQ(doors->currentStateName(), "A");
    EXPECT_FALSE(doors->getBool("nothing"));
    // Setting "open" as a trigger must not have turned the bool on, and reading the unknown
    // "nothing" gives false instead of failing.
    EXPECT_FALSE(doors->getBool("open"));
}

TEST_F(Animators, AnAnimatorWithoutItsControllerDoesNothing) {
    engine::Animator* lost = animated("Lost", "Missing");
    // Parameters may be set even though no controller could be found; the call has to be harmless,
    // and the animator stays without a state.
    lost->setTrigger("go");
    runSeconds(0.5f);
    EXPECT_EQ(lost->currentStateName(), "");
    EXPECT_EQ(lost->controller(), nullptr);
}

TEST_F(Animators, SceneChecksReportNamesThatDoNotExist) {
    struct Case {
        const char* scene;
        const char* problem;
    };
    // Each scene file carries one mistake. The second string is a fragment that has to occur in
    // the report, usually the wrong name itself, so that the message leads to the place to mend.
    const Case cases[] = {
        {"bad_controller.json", "Missing"},
        {"bad_state.json", "no state 'Nope'"},
        {"bad_parameter.json", "no bool parameter 'gone'"},
        {"bad_listener.json", "no state 'Flying'"},
        {"broken_controller.json", "no state named 'Nowhere'"},
        {"missing_target.json", "no object at 'Lens'"},
    };
    for (const Case& c : cases) {
        // The check is static and takes a registry and folders but no world, so scenes can be
        // checked without creating their objects.
        const engine::LoadErrors errors =
            engine::SceneManager::validateFile(registry, kData, kData / "scenes" / c.scene);
        // One matching error is enough; a file may report others beside it.
        const bool found =
            std::any_of(errors.begin(), errors.end(), [&](const engine::LoadError& e) {
                return e.describe().find(c.problem) != std::string::npos;
            });
        EXPECT_TRUE(found) << c.scene << " should report " << c.problem;
    }
    // The counterpart to the cases above: a checker that complained about everything would pass
    // them all, so a good scene has to come back with no errors.
    EXPECT_TRUE(
        engine::SceneManager::validateFile(registry, kData, kData / "scenes/flyover.json").empty());
}

TEST(AnimatorControllers, MalformedControllersAreRefusedWithWhere) {
    // Holds the engine's animation types alone, without the fixture's. That is enough for
    // ParticleSystem to be known, so the case naming its "size" fails on the field and the one
    // naming "Nothing" fails on the type.
    engine::TypeRegistry registry;
    engine::registerAnimTypes(registry);
    struct Case {
        const char* json;
        const char* problem;
    };
    // Each text is valid JSON, since the parse below would throw otherwise, and is wrong only as a
    // controller. Fragments such as "states[0].speed" also pin the path to the faulty value. A
    // looping clip with no length is among them because there is nothing for its time to wrap
    // around.
    const Case cases[] = {
        {R"({"states": []})", "at least one state"},
        {R"({"states": [{"name": "A", "clip": "Ghost"}]})", "no clip named 'Ghost'"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "a second state named 'A'"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A"}]}]})",
         "needs \"atEnd\" or conditions"},
        {R"({"states": [{"name": "A", "transitions": [{"to": "A", "when": [{"parameter": "x"}]}]}]})",
         "no parameter named 'x'"},
        {R"({"entry": "B", "states": [{"name": "A"}]})", "entry: no state named 'B'"},
        {R"({"clips": [{"name": "C", "loop": true}], "states": [{"name": "A"}]})",
         "needs a length above 0"},
        {R"({"clips": [{"name": "C", "curves": [{"property": "position.q", "curve": "linear"}]}], "states": [{"name": "A"}]})",
         "clips[0].curves[0].property"},
        {R"({"clips": [{"name": "C", "curves": [{"property": "Nothing.fill", "curve": "linear"}]}], "states": [{"name": "A"}]})",
         "neither a transform property nor a component type"},
        {R"({"clips": [{"name": "C", "curves": [{"property": "ParticleSystem.size", "curve": "linear"}]}], "states": [{"name": "A"}]})",
         "has no field 'size'"},
        {R"({"parameters": [{"name": "p", "type": "float"}], "states": [{"name": "A"}]})",
         "\"bool\" or \"trigger\""},
        {R"({"states": [{"name": "A", "speed": "fast"}]})", "states[0].speed"},
        {R"({"stats": []})", "unknown key 'stats'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(engine::parseController(registry, "Test", nlohmann::json::parse(c.json), error),
                  nullptr)
            << c.json;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.json << " gave: " << error;
    }
    std::string error;
    // A name that holds a path with ".." must not yield a controller. Only the null result is
    // checked here, not the message.
    EXPECT_EQ(engine::loadController(registry, kData, "../data/animations/Doors", error), nullptr);
}

// The camera of the fly-over, switched off as its level loads (as the level's count-
// down and scorecard wait), in a copy of the test assets whose controller files are
// gone by the time it is shown: it plays the controller read as the scene loaded.
TEST(AnimatorsOfALoadedScene, OneShownLaterPlaysTheControllerReadAtLoad) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "sidestunt-anim-read-at-load";
    // The folder name is fixed, so an earlier run that stopped half way may have left one behind.
    // The recursive copy does not overwrite and would fail on files that already exist.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(kData, folder, std::filesystem::copy_options::recursive);
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // scene is complete on disk before it is loaded.
    std::ofstream(folder / "scenes/later.json") << R"({"objects": [
      {"name": "Rig", "children": [
        {"name": "Camera", "active": false,
         "components": [{"type": "Animator", "controller": "FlyOver"}],
         "children": [{"name": "Lens", "components": [{"type": "Gauge"}]}]}]}]})";

    engine::TypeRegistry registry;
    engine::registerAnimTypes(registry);
    registerFixtureTypes(registry);
    // Built by hand in the order AnimWorld uses, because that fixture reads from kData and this
    // test needs its own folder to delete files from.
    engine::World world(registry);
    engine::SceneManager scenes(world, folder);
    engine::Animation animation(world, folder);
    world.services().scenes = &scenes;
    world.services().animation = &animation;
    world.addSystem(scenes);
    world.addSystem(animation);
    ASSERT_TRUE(scenes.loadNow("later"));
    // The order is the point of the test: the files go after the load but before the camera is
    // first switched on, so a controller read only on activation could not be found.
    std::filesystem::remove_all(folder / "animations");

    engine::Transform* camera = world.find("Rig")->transform().find("Camera");
    ASSERT_NE(camera, nullptr);
    camera->object().setActive(true);
    // 20 · 0.05 s = 1 s, the middle of the same straight curve as in the fly-over test, so x is 5
    // again. The clip therefore starts when the camera is shown, not when the scene loads.
    for (int frame = 0; frame < 20; ++frame) world.runFrame(0.05f);
    EXPECT_NEAR(camera->localPosition().x, 5.0f, 1e-3f);
    EXPECT_NEAR(camera->find("Lens")->object().component<Gauge>()->fill, 1.0f, 1e-5f);
    // 22 more frames make 2.1 s, just past the end of the two-second clip.
    for (int frame = 0; frame < 22; ++frame) world.runFrame(0.05f);
    EXPECT_EQ(camera->object().component<engine::Animator>()->currentStateName(), "Follow");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace anim_tests
