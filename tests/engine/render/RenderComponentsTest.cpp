/*
 * Builds a small World of components, renders it through the real Renderer and checks the pixels
 * that come back. SetUp makes a camera, a sun, a grey ground and a red car. The drawing tests
 * change those components, call frame() to run the world once and read the screen, then measure
 * the red that is left or ask the hook counter or the renderer's statistics. The render types are
 * registered before the world is made on them, and the renderer is connected before a frame runs.
 * The last test needs no frame: it reads component fields through the type registry.
 */
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/World.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/RenderTypes.h"

namespace engine::testing {
namespace {

// Counts the became-invisible hook of its object.
class InvisibleCounter : public Behaviour {
public:
    void onLeftView() override { ++calls; }
    int calls = 0;
};

class RenderComponentsTest : public RenderTest {
protected:
    // The base SetUp comes first because it makes the window and the renderer that connect() is
    // called on.
    void SetUp() override {
        RenderTest::SetUp();
        registerRenderTypes(types);
        world = std::make_unique<World>(types);
        renderer->connect(*world, false);

        SceneObject* cameraObject = world->createObject("Main Camera");
        cameraObject->transform().setWorldPosition({0.0f, 1.0f, -6.0f});
        camera = cameraObject->addComponent<Camera>();
        SceneObject* sun = world->createObject("Sun");
        sun->transform().setEulerAngles({50.0f, 30.0f, 0.0f});
        sun->addComponent<Light>();
        SceneObject* ground = world->createObject("Ground");
        auto* plane = ground->addComponent<MeshRenderer>();
        plane->mesh = MeshShape::Plane;
        plane->size = {40.0f, 1.0f, 40.0f};
        plane->color = Color{0.5f, 0.5f, 0.5f, 1.0f};
        car = world->createObject("Car");
        car->transform().setWorldPosition({0.0f, 0.5f, 0.0f});
        body = car->addComponent<MeshRenderer>();
        body->color = Color{1.0f, 0.0f, 0.0f, 1.0f};
        counter = car->addComponent<InvisibleCounter>();
    }
    void TearDown() override {
        // The renderer leaves the world before the world goes (see Renderer::connect).
        renderer->disconnect();
        world.reset();
        RenderTest::TearDown();
    }

    // Runs the world for a thirtieth of a second, which also draws it through the connected
    // renderer, then reads the screen back. A change to a component shows in the next call, not in
    // an image already taken.
    RgbaImage frame() {
        world->runFrame(1.0f / 30.0f);
        return renderer->readScreen();
    }

    // Declared before the world, so it is destroyed after the world that was built on it.
    TypeRegistry types;
    std::unique_ptr<World> world;
    // This and the pointers below are borrowed from the world, so nothing here deletes them, and
    // they are invalid once TearDown has reset it.
    Camera* camera = nullptr;
    SceneObject* car = nullptr;
    MeshRenderer* body = nullptr;
    InvisibleCounter* counter = nullptr;
};

TEST_F(RenderComponentsTest, SceneObjectsAreDrawnFromTheirComponents) {
    EXPECT_EQ(world->services().renderer, renderer.get());
    // The fractions pick columns 150 to 168 and rows 93 to 110 of the 320 x 180 image, since
    // share() cuts 0.47 * 320 = 150.4 down to 150. That patch lies inside the car's front.
    EXPECT_GT(share(frame(), 0.47f, 0.52f, 0.53f, 0.62f, isRed), 0.9f);

    // A disabled renderer, or a deactivated object, draws nothing.
    body->setEnabled(false);
    EXPECT_EQ(share(frame(), 0.0f, 0.0f, 1.0f, 1.0f, isRed), 0.0f);
    body->setEnabled(true);
    car->setActive(false);
    EXPECT_EQ(share(frame(), 0.0f, 0.0f, 1.0f, 1.0f, isRed), 0.0f);
    car->setActive(true);
    EXPECT_GT(share(frame(), 0.47f, 0.52f, 0.53f, 0.62f, isRed), 0.9f);
}

TEST_F(RenderComponentsTest, AModelIsDrawnInItsMaterialsTimesTheRenderersColour) {
    // The crate's boards are white: the renderer's red paints them.
    const auto crate = std::filesystem::path(SIDESTUNT_SOURCE_DIR) / "assets/models/crate.gltf";
    body->model = crate.string();
    EXPECT_GT(share(frame(), 0.47f, 0.52f, 0.53f, 0.62f, isRed), 0.9f);
    EXPECT_EQ(renderer->modelSlot(crate.string()), body->modelSlot) << "read once, shared";
    // A model that cannot be read draws nothing (it was refused when its scene was checked).
    body->model = "no/such/model.gltf";
    EXPECT_EQ(share(frame(), 0.0f, 0.0f, 1.0f, 1.0f, isRed), 0.0f);
    // Back to a built-in mesh by name.
    body->setMeshByName("sphere");
    EXPECT_TRUE(body->model.empty());
    EXPECT_GT(share(frame(), 0.47f, 0.52f, 0.53f, 0.62f, isRed), 0.9f);
}

TEST_F(RenderComponentsTest, ObjectThatLeavesTheCameraHearsLeftViewOnce) {
    // The car has to be seen once first, because the hook reports a change from seen to unseen.
    frame();
    car->transform().setWorldPosition({200.0f, 0.5f, 0.0f});
    frame();
    // A second frame with the car still away must not call the hook again.
    frame();
    EXPECT_EQ(counter->calls, 1);
    car->transform().setWorldPosition({0.0f, 0.5f, 0.0f});
    frame();
    // Behind the camera at z = -6 this time, where the first departure was far off to its side.
    car->transform().setWorldPosition({0.0f, 0.5f, -50.0f});
    frame();
    EXPECT_EQ(counter->calls, 2);
}

TEST_F(RenderComponentsTest, BlurEffectOnTheCameraObjectBlursWhileEnabled) {
    auto* blur = camera->object().addComponent<BlurEffect>();
    // Switched off before the first frame, so the same scene gives a sharp image to compare with.
    blur->setEnabled(false);
    // Walks row 100 from column 130 to 189. Plain ground may be counted too, so only the
    // difference between two images of the same scene means anything.
    const auto between = [](const RgbaImage& image) {
        int count = 0;
        for (int x = 130; x < 190; ++x) {
            const Color c = image.at(x, 100);
            count += c.r > 0.35f && c.r < 0.95f && c.g > 0.05f ? 1 : 0;  // red mixed with grey
        }
        return count;
    };
    const int sharp = between(frame());
    blur->setEnabled(true);
    EXPECT_TRUE(camera->view().blur);
    const int soft = between(frame());
    EXPECT_GT(soft, sharp + 4);
}

TEST_F(RenderComponentsTest, RemovedRendererLeavesTheListIntact) {
    // Many renderers come and go; the list keeps every live one exactly once.
    std::vector<SceneObject*> extras;
    for (int i = 0; i < 10; ++i) {
        SceneObject* o = world->createObject("Extra");
        o->addComponent<MeshRenderer>()->castShadow = false;
        extras.push_back(o);
    }
    frame();
    // Destroys extras 0, 2, 4, 6 and 8; their pointers stay in the vector but must not be used
    // after this.
    for (int i = 0; i < 10; i += 2) world->destroy(extras[i]);
    frame();
    frame();
    // The ground and the car make 2 and the extras 1, 3, 5, 7 and 9 make 5, so one skipped or
    // drawn twice changes the total.
    EXPECT_EQ(renderer->stats().meshesDrawn, 2 + 5);
}

TEST_F(RenderComponentsTest, MeshRendererFieldsReadFromSceneJson) {
    const TypeInfo* info = types.find("MeshRenderer");
    ASSERT_NE(info, nullptr);
    struct Case {
        const char* field;
        const char* json;
        bool ok;
    };
    const Case cases[] = {
        {"mesh", R"("wedge")", true},         {"mesh", R"("cube")", false},
        {"color", "[1, 0.5, 0, 0.25]", true}, {"color", "[1, 0.5]", false},
        {"castShadow", "false", true},        {"size", "[2, 1, 4]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.json);
        // Each case gets its own part and context, so an error from a refused value cannot leak
        // into the next case.
        MeshRenderer part;
        ReadContext context(types);
        const FieldInfo* field = info->findField(c.field);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->read(&part, nlohmann::json::parse(c.json), context), c.ok)
            << context.error;
    }
    // The cases above check only whether a value is accepted; this one checks that it reaches the
    // member.
    MeshRenderer part;
    ReadContext context(types);
    info->findField("mesh")->read(&part, nlohmann::json::parse(R"("cylinder")"), context);
    EXPECT_EQ(part.mesh, MeshShape::Cylinder);
    EXPECT_NE(types.find("Camera"), nullptr);
    EXPECT_NE(types.find("Light"), nullptr);
    EXPECT_NE(types.find("BlurEffect")->findMethod("TurnOn"), nullptr);
}

}  // namespace
}  // namespace engine::testing
