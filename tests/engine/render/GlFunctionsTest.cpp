// The GL entry points are looked up when a window opens: every one the renderer calls
// must be there, and the driver's version text must read as the version it names.

#include "engine/render/GlFunctions.h"

#include <string>
#include <vector>

#include "engine/render/RenderFixture.h"

namespace engine::testing {
namespace {

TEST(GlVersionText, ReadsTheNumberTheDriverNames) {
    struct Case {
        const char* text;
        int version;
    };
    const Case cases[] = {
        {"3.3 (Core Profile) Mesa 22.3.6", 33},
        {"4.6.0 NVIDIA 535.104.05", 46},
        {"4.5 (Compatibility Profile) Mesa 23.1", 45},
        {"OpenGL ES 3.2 Mesa 22.3.6", 32},
        {"2.1 Mesa 10.0", 21},
        {"10.2", 102},
        {"", 0},
        {nullptr, 0},
        {"no version here", 0},
        {"3.", 0},
        {"3", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parseGlVersion(c.text), c.version) << (c.text ? c.text : "(null)");
    }
}

using GlFunctionsTest = RenderTest;

TEST_F(GlFunctionsTest, AnOpenWindowFillsEveryEntryPoint) {
    std::vector<std::string> missing;
#define SIDESTUNT_GL_CHECK(type, name) \
    if (!glFunctions.name) missing.push_back(#name);
    SIDESTUNT_GL_FUNCTIONS(SIDESTUNT_GL_CHECK)
#undef SIDESTUNT_GL_CHECK
    EXPECT_TRUE(missing.empty()) << "first missing: " << missing.front();
    EXPECT_GE(glVersion(), 33);
}

}  // namespace
}  // namespace engine::testing
