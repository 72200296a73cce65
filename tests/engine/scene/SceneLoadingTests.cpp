// Scene and template files: what they build, the hooks they run, what they refuse.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/AnimTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/SceneManager.h"
#include "support/HookRecorder.h"
#include "support/TemporaryFolder.h"

using testing_support::hookLog;
using testing_support::HookRecorder;

namespace {

// Built from the source folder the build passes in, so the tests find their data from any working
// directory.
const std::filesystem::path kData =
    std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "tests/engine/scene/data";
using Lines = std::vector<std::string>;

// A world with a scene manager on the test data. The members' order matters: the world is
// constructed with the registry and the manager with the world, so each must be declared after
// what it takes.
class SceneLoading : public ::testing::Test {
protected:
    // The types are registered before any test loads a file, since a component type the registry
    // does not know is refused. The hook log is shared by all tests, so lines left by an earlier
    // one are cleared here.
    SceneLoading() {
        testing_support::registerTestTypes(registry);
        engine::registerRenderTypes(registry);
        engine::registerAnimTypes(registry);
        world.services().scenes = &scenes;
        world.addSystem(scenes);
        hookLog().clear();
    }
    engine::TypeRegistry registry;
    engine::World world{registry};
    engine::SceneManager scenes{world, kData};
};

TEST_F(SceneLoading, BuildsObjectsWithPosesReferencesAndTemplates) {
    ASSERT_TRUE(scenes.loadNow("first"));
    EXPECT_EQ(world.activeSceneName(), "first");
    EXPECT_EQ(world.activeSceneBuildIndex(), 0);

    engine::SceneObject* ramp = world.findByPath("Level/Track/Ramp");
    ASSERT_NE(ramp, nullptr);
    EXPECT_NEAR(ramp->transform().worldPosition().x, 5.0f, 1e-5f);
    // References are given in the file as paths and must point at the built object itself, so
    // pointers are compared rather than names.
    EXPECT_EQ(world.find("Level")->component<HookRecorder>()->partner.get(), ramp);

    engine::SceneObject* crate = world.findByPath("Level/Crate1");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->tag(), "Breakable");
    EXPECT_NEAR(crate->transform().worldPosition().x, 10.0f, 1e-5f);
    engine::SceneObject* lid = world.findByPath("Level/Crate1/Lid");
    EXPECT_EQ(crate->component<HookRecorder>()->partner.get(), lid);
    EXPECT_EQ(lid->component<HookRecorder>()->partner.get(), crate) << "'.' is the template root";
    // The scene's own value for this one copy of the template must win, even on a child of the
    // template's root.
    EXPECT_EQ(lid->component<HookRecorder>()->frames, 7) << "instance override";
}

// The log pins the order: a parent before its children, and each object's create followed by its
// enable before the next object starts. Sleeper is created but not enabled.
TEST_F(SceneLoading, HooksRunAfterTheWholeSceneIsBuilt) {
    ASSERT_TRUE(scenes.loadNow("first"));
    EXPECT_EQ(hookLog().lines,
              (Lines{"Level.create", "Level.enable", "Ramp.create", "Ramp.enable", "Crate1.create",
                     "Crate1.enable", "Lid.create", "Lid.enable", "Sleeper.create"}));
    hookLog().clear();
    world.runFrame(1.0f / 30.0f);
    // The four enabled behaviours (Level, Ramp, Crate1, Lid) get their first frame; Sleeper, which
    // is not enabled, gets none.
    EXPECT_EQ(hookLog().only("firstFrame").size(), 4u);
}

// The finder looks during its own creation hook, so it can succeed only if later objects already
// exist by then. Running hooks while the file is still being built would break this.
TEST_F(SceneLoading, CreationHooksFindObjectsThatComeLaterInTheFile) {
    ASSERT_TRUE(scenes.loadNow("second"));
    EXPECT_TRUE(world.find("Second")->component<testing_support::TagFinder>()->foundOnCreation);
}

TEST_F(SceneLoading, ATemplateCopiedAtRunTimeIsCreatedAndEnabledDuringTheCopy) {
    ASSERT_TRUE(scenes.loadNow("second"));
    hookLog().clear();
    engine::TemplateRef crate = scenes.templates().get("Crate");
    ASSERT_TRUE(crate);
    engine::SceneObject* copy = engine::spawn(world, crate, engine::Vec3{3, 4, 0});
    ASSERT_NE(copy, nullptr);
    // No frame has run since the copy was made, so these lines can only come from within spawn
    // itself. A caller may therefore use the copy at once.
    EXPECT_EQ(hookLog().lines, (Lines{"Crate.create", "Crate.enable", "Lid.create", "Lid.enable"}));
    EXPECT_NEAR(copy->transform().worldPosition().y, 4.0f, 1e-5f);
    // The copy belongs to the active scene, as if that scene's file had held it.
    EXPECT_EQ(copy->sceneId(), world.activeSceneId());
}

TEST_F(SceneLoading, LoadingAnotherSceneDisablesAndDestroysTheOldOneButKeepsSurvivors) {
    ASSERT_TRUE(scenes.loadNow("first"));
    engine::SceneObject* keeper = world.createObject("SDKManager");
    keeper->addComponent<HookRecorder>();
    world.keepAcrossScenes(keeper);
    // The keeper's own creation is logged before this point; clearing it leaves only the hooks
    // that the change of scene runs.
    hookLog().clear();

    // Scenes can be asked for by build index too: 0 is "first" and 1 is "second". The change is
    // checked after a frame has run.
    scenes.load(1);
    world.runFrame(1.0f / 30.0f);
    EXPECT_EQ(world.activeSceneName(), "second");
    EXPECT_EQ(world.findByPath("Level"), nullptr);
    EXPECT_NE(world.find("SDKManager"), nullptr);
    // Level, Ramp, Crate1 and Lid are disabled. Sleeper was created but never enabled, so it gets
    // no disable but does count among the five destroyed. The keeper has a recorder as well, so
    // losing it would raise both counts by one.
    EXPECT_EQ(hookLog().only("disable").size(), 4u);
    EXPECT_EQ(hookLog().only("destroy").size(), 5u)
        << "every behaviour that woke, the disabled one too; not the one that never woke";
    EXPECT_EQ(hookLog().only("create"), (Lines{"Second.create"}));
}

TEST_F(SceneLoading, AsynchronousLoadReportsProgressAndWaitsForActivation) {
    ASSERT_TRUE(scenes.loadNow("first"));
    auto request = scenes.loadAsync("second");
    // Set before any frame runs, so the new scene cannot take over while progress is being
    // sampled.
    request->allowActivation = false;
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        world.runFrame(1.0f / 30.0f);
        progress.push_back(request->progress());
    }
    EXPECT_FALSE(request->isDone());
    // Progress stops at 0.9 while activation is held back; the last tenth stands for the switch
    // itself. Until then the old scene stays active, and progress must not fall from one frame to
    // the next.
    EXPECT_FLOAT_EQ(progress.back(), 0.9f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(world.activeSceneName(), "first");
    request->allowActivation = true;
    world.runFrame(1.0f / 30.0f);
    EXPECT_TRUE(request->isDone());
    EXPECT_FLOAT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(world.activeSceneName(), "second");
}

// One file to refuse. `what` also becomes the test's name. An empty objectPath is found in any
// message, so it suits errors that belong to no named object.
struct BadFile {
    const char* what;
    std::string json;
    const char* objectPath;  // expected in the error
    const char* field;       // expected in the error
};

// SceneLoading is already a Test, so only the parameter interface is added; TestWithParam would
// bring in a second Test base.
class MalformedScenes : public SceneLoading, public ::testing::WithParamInterface<BadFile> {};

TEST_P(MalformedScenes, AreRefusedWithTheFileObjectAndFieldAndLoadNothing) {
    // A good scene is loaded first, so the test can show that a refused file leaves it as it was.
    ASSERT_TRUE(scenes.loadNow("second"));
    const testing_support::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::copy_file(kData / "build.json", folder / "build.json",
                               std::filesystem::copy_options::overwrite_existing);
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // it is read.
    std::ofstream(folder / "scenes" / "bad.json") << GetParam().json;
    // Validation refuses exactly what a load refuses, with the same first message.
    const engine::LoadErrors validated =
        engine::SceneManager::validateFile(registry, folder.path(), folder / "scenes" / "bad.json");
    // A second manager on the same world, but reading from the temporary folder. The object count
    // and the cleared log come after it, just before the load, so any difference is the load's
    // doing.
    engine::SceneManager badScenes(world, folder.path());
    const size_t objectsBefore = world.objects().size();
    hookLog().clear();

    EXPECT_FALSE(badScenes.loadNow("bad"));
    ASSERT_FALSE(badScenes.lastErrors().empty());
    const std::string message = badScenes.lastErrors().front().describe();
    EXPECT_NE(message.find("bad.json"), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().objectPath), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().field), std::string::npos) << message;
    EXPECT_EQ(world.objects().size(), objectsBefore) << "nothing of the bad file stays";
    EXPECT_TRUE(hookLog().lines.empty()) << "no hook ran for a refused file";
    EXPECT_EQ(world.activeSceneName(), "second");
    ASSERT_FALSE(validated.empty());
    EXPECT_EQ(validated.front().describe(), message);
}

// Only the check of a file reads the disk for models (a load leaves that to the renderer).
TEST_F(SceneLoading, TheCheckRefusesAModelFileThatIsNotThereNamingFileAndField) {
    const testing_support::TemporaryFolder folder;
    std::filesystem::create_directories(folder / "scenes");
    std::filesystem::create_directories(folder / "models");
    std::filesystem::copy_file(kData / "build.json", folder / "build.json");
    // The content is no real model, yet the one error expected is for the other object: the check
    // asks whether the file exists, not whether it can be drawn.
    std::ofstream(folder / "models" / "here.gltf") << "{}";
    std::ofstream(folder / "scenes" / "cars.json") << R"({"objects": [
        {"name": "Here", "components": [{"type": "MeshRenderer", "model": "models/here.gltf"}]},
        {"name": "Gone", "components": [{"type": "MeshRenderer", "model": "models/gone.gltf"}]}]})";
    const engine::LoadErrors errors = engine::SceneManager::validateFile(
        registry, folder.path(), folder / "scenes" / "cars.json");
    ASSERT_EQ(errors.size(), 1u);
    const std::string message = errors.front().describe();
    for (const char* part : {"cars.json", "Gone", "MeshRenderer.model", "models/gone.gltf"})
        EXPECT_NE(message.find(part), std::string::npos) << part << " in " << message;
}

// An object with `depth` generations of children below it.
std::string nestedChildren(int depth) {
    // The innermost object is a bare {} and each round wraps it once more: depth 1 gives one "N"
    // holding one empty child. Every generation adds two levels of JSON nesting, an object and an
    // array.
    std::string text = R"({"objects": [)";
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text + "]}";
}

std::string objectsSideBySide(int count) {
    // The first object is written before the loop, so no comma leads the list: a count of 3 gives
    // {},{},{}.
    std::string text = R"({"objects": [{})";
    for (int i = 1; i < count; ++i) text += ",{}";
    return text + "]}";
}

// Number cases come in pairs that fail at different stages. 1e400 does not fit a double, so the
// parser refuses it before any object is known; -1e300 fits a double but not a float, so the error
// can name the field. Mesh 99 is a plain int out of range, while 4294967296 is 2 to the 32nd and
// would turn into 0 if cut to 32 bits. The capacity is the largest int, so its type alone does not
// rule it out.
INSTANTIATE_TEST_SUITE_P(
    Table, MalformedScenes,
    ::testing::Values(
        BadFile{"bad JSON", R"({"objects": [ {"name": "A",, } ]})", "", "not valid JSON"},
        BadFile{"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
                "A", "Nope"},
        BadFile{
            "unknown field",
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "HookRecorder", "speed": 1}]}]}]})",
            "A/B", "HookRecorder.speed"},
        BadFile{
            "wrong field type",
            R"({"objects": [{"name": "A", "components": [{"type": "HookRecorder", "frames": "many"}]}]})",
            "A", "HookRecorder.frames"},
        BadFile{
            "missing reference",
            R"({"objects": [{"name": "A", "components": [{"type": "HookRecorder", "partner": "A/Missing"}]}]})",
            "A", "HookRecorder.partner"},
        BadFile{"unknown template", R"({"objects": [{"template": "NoSuchTemplate"}]})", "",
                "NoSuchTemplate"},
        BadFile{
            "number beyond a double",
            R"({"objects": [{"name": "A", "components": [{"type": "DelayedPinger", "delay": 1e400}]}]})",
            "", "1e400"},
        BadFile{
            "number beyond a float",
            R"({"objects": [{"name": "A", "components": [{"type": "DelayedPinger", "delay": -1e300}]}]})",
            "A", "DelayedPinger.delay"},
        BadFile{
            "enumeration number out of range",
            R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": 99}]}]})",
            "A", "MeshRenderer.mesh"},
        BadFile{
            "enumeration number beyond an int",
            R"({"objects": [{"name": "A", "components": [{"type": "MeshRenderer", "mesh": 4294967296}]}]})",
            "A", "MeshRenderer.mesh"},
        BadFile{
            "huge particle capacity",
            R"({"objects": [{"name": "A", "components": [{"type": "ParticleSystem", "capacity": 2147483647}]}]})",
            "A", "ParticleSystem.capacity"},
        BadFile{"children nested 40000 deep", nestedChildren(40000), "", "nested"},
        BadFile{"too many objects", objectsSideBySide(30000), "", "objects"}),
    [](const ::testing::TestParamInfo<BadFile>& entry) {
        // Test names may hold only letters, digits and underscores, so "bad JSON" becomes
        // "bad_JSON". Two cases whose texts differ only in punctuation would get the same name.
        // The cast matters because isalnum is undefined for negative char values.
        std::string name = entry.param.what;
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

// Validation goes on past the first error: the fraction given for a whole-number field in A does
// not hide the unknown type in B. It needs a registry but no world.
TEST(SceneValidation, ReportsEveryErrorOfAFile) {
    engine::TypeRegistry registry;
    testing_support::registerTestTypes(registry);
    const testing_support::TemporaryFolder folder;
    const std::filesystem::path file = folder / "validate.json";
    std::ofstream(file) << R"({"objects": [
        {"name": "A", "components": [{"type": "HookRecorder", "frames": 1.5}]},
        {"name": "B", "components": [{"type": "Missing"}]}]})";
    const engine::LoadErrors errors = engine::SceneManager::validateFile(registry, kData, file);
    EXPECT_EQ(errors.size(), 2u);
    // The same call accepts both a scene and a template file, so a check of the data can run over
    // either kind.
    EXPECT_TRUE(
        engine::SceneManager::validateFile(registry, kData, kData / "scenes/first.json").empty());
    EXPECT_TRUE(engine::SceneManager::validateFile(registry, kData, kData / "templates/Crate.json")
                    .empty());
}

}  // namespace
