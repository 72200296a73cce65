#pragma once
// Draws a frame: the cameras' 3D views of the mesh instances, the optional blur,
// then the interface on top, all at the screen resolution, which is scaled up to
// fill the window. Also takes screenshots, counts draw calls and reports which
// tracked meshes left the view of every camera.
//
// Two ways to drive it:
// - In the world's frame loop: connect(world) makes it the world's renderer
//   (services().renderer) and a world system. Each frame it starts recording at
//   frame start, adds the enabled Camera, Light and MeshRenderer components at the
//   render point (interface drawing may be recorded through draw2D() at any point
//   of the frame, usually in the interface pass), and draws and presents at frame end,
//   where objects whose meshes left every camera's view get onLeftView().
// - By hand (tests, tools): beginFrame(), add cameras, the sun and meshes, record
//   through draw2D(), endFrame(), then Window::present().

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/EffectDrawList.h"
#include "engine/core/WorldSystem.h"
#include "engine/render/Draw2D.h"
#include "engine/render/RenderItems.h"

namespace engine {

class Window;
class World;
class Camera;
class Light;
class MeshRenderer;

// Pixels of a frame, 8-bit RGBA, top row first.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;
    // Colour of the pixel at column x, row y (0 = top), channels 0..1.
    Color at(int x, int y) const;
};

struct FrameStats {
    int drawCalls = 0;       // GL draw calls of the last frame, all passes
    int meshesDrawn = 0;     // mesh instances inside some camera's view
    int interfaceQuads = 0;  // shapes and glyphs of the interface
};

struct ScreenshotResult {
    std::string path;
    bool written = false;
    std::string error;  // why nothing was written; empty when written
};

class Renderer : public WorldSystem {
public:
    // Needs the window's GL context current; throws std::runtime_error if the GL
    // driver lacks OpenGL 3.3 or the fonts are missing.
    explicit Renderer(Window& window);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts recording a frame: forgets last frame's cameras, meshes and drawing.
    void beginFrame();
    void addCamera(const CameraView& camera);
    void setSun(const SunLight& sun);
    void addMesh(const MeshDraw& mesh);
    Draw2D& draw2D() { return *drawing; }
    // Renders what was recorded into the window's back buffer.
    void endFrame();

    // Resolution the game renders at, pixels; 0 x 0 follows the window's size.
    void setScreenResolution(int width, int height);
    int screenWidth() const;
    int screenHeight() const;
    // Converts a window pixel position into a screen pixel position (both y down).
    Vec2 windowToScreen(const Vec2& windowPixel) const;

    // Folder of the world textures (<name>.png) that mesh renderers name.
    void setTextureFolder(std::filesystem::path folder);
    // Texture array layer for a MeshDraw, reading the file on first use; -1 if the
    // name is empty or the file is missing or unusable.
    int textureLayer(std::string_view name);

    // The renderer's entry for a model file (a path under the assets folder of the
    // connected world's scenes, else as given), reading it on first use; each model is
    // read and uploaded once and shared by all its renderers. -1 (logged once) if the
    // file is missing or unusable.
    int modelSlot(const std::string& path);
    // Triangles of a model entry (0 for -1), for a look at what a frame holds.
    size_t modelTriangles(int slot) const;

    // 0 low, 1 medium, 2 high: shadow map size and softness.
    void setQuality(int level);
    int quality() const { return qualityLevel; }

    // Writes the next rendered frame, at screen resolution, to a PNG file.
    void captureScreenshot(std::string path);
    const ScreenshotResult& lastScreenshot() const { return screenshot; }
    // Reads back the last rendered frame at screen resolution.
    RgbaImage readScreen() const;
    // Reads back the window's back buffer (the scaled frame) before it is presented.
    RgbaImage readWindow() const;

    const FrameStats& stats() const { return frameStats; }
    // Tracked meshes (by visibilityKey) seen by a camera in the previous frame and
    // by none in the last one. Valid until the next endFrame().
    const std::vector<uint64_t>& objectsThatLeftView() const { return leftView; }
    // True when the last frame drew a mesh with this key inside some camera's view.
    bool isVisible(uint64_t key) const;

    // Joins the world's frame loop as its renderer; its enabled components are
    // drawn. presentFrames: show each frame in the window at frame end. Disconnect
    // (or destroy the renderer) before the world is destroyed: construct the world
    // first and the renderer after it.
    void connect(World& world, bool presentFrames = true);
    // Whether the frames drawn from now on reach the window; a replay played fast
    // shows only every few of its frames.
    void presentFrames(bool present) { presentEachFrame = present; }
    // Leaves the world's frame loop (also done by the destructor).
    void disconnect();
    // Off: the frames still run but draw and show nothing; the window keeps the
    // last frame shown (the program's pacing of a window nobody touches).
    void setDrawingFrames(bool on) { drawFrames = on; }

    // Called by the components when they are enabled and disabled.
    void add(Camera& camera);
    void remove(Camera& camera);
    void add(Light& light);
    void remove(Light& light);
    void add(MeshRenderer& renderer);
    void remove(MeshRenderer& renderer);

    void frameStart() override;
    void render() override;
    void frameEnd() override;

private:
    struct Gpu;
    void ensureScreenTarget();
    void releaseIdleScreenTarget();
    void updateVisibility();
    bool canDrawInWindow(bool blur);
    void writeScreenshot();
    void sendLeftView();
    void addEffects();
    void addModel(MeshRenderer& renderer);

    struct ModelPiece {
        int mesh;
        Color color;
        float specular;
        std::string texture;
        int textureLayer = -2;  // -2: not looked up yet
    };
    struct LoadedModel {
        std::string path;
        std::vector<ModelPiece> pieces;
        size_t triangles = 0;
    };
    std::vector<LoadedModel> models;
    std::vector<std::string> failedModels;

    Window& window;
    World* connectedWorld = nullptr;
    bool presentEachFrame = true;
    bool drawFrames = true;
    std::vector<Camera*> sceneCameras;
    std::vector<Light*> sceneLights;
    std::vector<MeshRenderer*> sceneMeshes;
    std::unique_ptr<Gpu> gpu;
    std::unique_ptr<Draw2D> drawing;
    std::vector<CameraView> cameras;
    std::vector<MeshDraw> meshes;
    EffectDrawList effects;  // reused every frame
    SunLight sun;
    int qualityLevel = 2;
    int requestedWidth = 0, requestedHeight = 0;
    FrameStats frameStats;
    std::string pendingScreenshot;
    ScreenshotResult screenshot;

    std::vector<uint8_t> seen;
    struct KeySeen {
        uint64_t key;
        bool seen;
    };
    std::vector<KeySeen> frameKeys;
    std::vector<uint64_t> visibleBefore, visibleNow, leftView;
};

}  // namespace engine
