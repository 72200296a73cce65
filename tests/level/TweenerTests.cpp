// The Tweener on an object built in the test: its lists run after their delays,
// overlap, loop, stop older tweens of a kind, stand still while paused, and never
// write a NaN into a pose or a colour.

#include <gtest/gtest.h>

#include <cmath>

#include "TweenWorld.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "level/Tweener.h"

using level_testing::TweenWorld;

namespace {

TweenPositionObject moveTo(engine::Vec3 target, float delay, float duration,
                           Ease ease = Ease::Linear) {
    TweenPositionObject tween;
    tween.tweenValue = target;
    tween.delay = delay;
    tween.totalTime = duration;
    tween.ease = ease;
    return tween;
}

// Builds a Tweener at a given start with its lists filled before its hooks run, so the first frame
// already works from the complete list.
class TweenerRun : public TweenWorld {
protected:
    Tweener& tweener(std::vector<TweenPositionObject> positions, bool loop = false,
                     engine::Vec3 from = engine::Vec3(0.0f)) {
        return make<Tweener>(from, [&](engine::SceneObject&, Tweener& part) {
            part.positions = std::move(positions);
            part.loopArray = loop;
        });
    }
};

// The first frame makes the running copies; each starts on the first frame after
// its delay, so motion time is (frames - 1) frames.
TEST_F(TweenerRun, ChainedTweensMoveToOneTargetThenFromThereToTheNext) {
    const engine::Vec3 a(6, 0, 0), b(6, 3, 0);
    Tweener& part = tweener({moveTo(a, 0, 1), moveTo(b, 1, 1)});
    // Sixteen frames give 15 of motion, or 0.5 s of the 1 s move, so x is half of 6.
    frames(16);
    EXPECT_NEAR(at(part).x, 3.0f, 1e-3f) << "half-way to A after half a second";
    EXPECT_NEAR(at(part).y, 0.0f, 1e-6f) << "B waits for its delay";
    frames(16);
    // One frame carries x by 6/30 = 0.2, so 0.25 leaves room for the last update running one frame
    // past the end.
    EXPECT_NEAR(at(part).x, 6.0f, 0.25f);
    frames(15);
    // B's delay of 1 s equals A's duration, which is what chains them: the delays count from the
    // same moment, not from the end of the tween before. After 47 frames B is about half-way
    // through its 3 m.
    EXPECT_NEAR(at(part).y, 1.5f, 0.15f) << "both run: they were created in one frame";
    frames(20);
    EXPECT_NEAR(at(part).y, 3.0f, 0.15f);
    EXPECT_NEAR(at(part).x, 6.0f, 0.25f);
}

TEST_F(TweenerRun, OverlappingTweensBothWriteAndTheLaterInTheListWins) {
    Tweener& part = tweener({moveTo({10, 0, 0}, 0, 2), moveTo({0, 10, 0}, 0, 2)});
    frames(31);
    // Both tweens write the whole position, so the later one's x of 0 replaces the 5 that the
    // first has just written. After 1 s of 2, only its own y of 5 is left.
    EXPECT_NEAR(at(part).x, 0.0f, 1e-4f);
    EXPECT_NEAR(at(part).y, 5.0f, 1e-3f);
}

TEST_F(TweenerRun, ALoopedSingleTweenMovesOnceThenStaysAtItsTarget) {
    Tweener& part = tweener({moveTo({4, 0, 0}, 0, 0.5f)}, true);
    frames(20);
    // Half a second is 15 frames of 4/15, about 0.27 each, so the one update past the end leaves x
    // near 4.27.
    const float first = at(part).x;
    EXPECT_GT(first, 4.0f) << "no final snap: the last update is a frame past the end";
    EXPECT_LT(first, 4.3f);
    frames(60);
    // Later cycles run from about 4.27 back towards 4, so the object only shifts by that small
    // overshoot and never returns to 0.
    EXPECT_NEAR(at(part).x, first, 0.3f) << "each later cycle starts where the last ended";
    EXPECT_FALSE(std::isnan(at(part).x));
}

TEST_F(TweenerRun, ALoopedChainBackToTheStartRepeats) {
    Tweener& part = tweener(
        {moveTo({4, 0, 0}, 0, 0.5f), moveTo({4, 4, 0}, 0.5f, 0.5f), moveTo({0, 0, 0}, 1, 0.5f)},
        true);
    bool reachedCornerAgain = false;
    frames(50);  // past the first cycle
    for (int i = 0; i < 60; ++i) {
        frames(1);
        // A frame moves the object about 0.27, less than the radius of 0.3, so it cannot pass the
        // corner unseen between two samples. The 60 frames cover more than one cycle of 1.5 s.
        if (glm::distance(at(part), engine::Vec3(4, 4, 0)) < 0.3f) reachedCornerAgain = true;
    }
    EXPECT_TRUE(reachedCornerAgain);
}

TEST_F(TweenerRun, APauseHoldsTheDelayAndTheMotion) {
    Tweener& part = tweener({moveTo({6, 0, 0}, 0.5f, 1)});
    frames(10);
    world.setTimeScale(0.0f);
    // Sixty paused frames are four times the 15 that the delay lasts, so a delay counted in frames
    // instead of game time would be over by now.
    frames(60);
    EXPECT_EQ(at(part).x, 0.0f) << "still in its delay";
    world.setTimeScale(1.0f);
    frames(22);  // 1/30 s past the end of the delay, then half the motion
    EXPECT_GT(at(part).x, 0.0f);
    world.setTimeScale(0.0f);
    const float held = at(part).x;
    frames(60);
    EXPECT_EQ(at(part).x, held);
}

TEST_F(TweenerRun, AZeroDurationJumpsOnceItsDelayIsOver) {
    Tweener& part = tweener({moveTo({7, 1, 0}, 0.2f, 0)});
    // The delay of 0.2 s is 6 frames, and the first frame only makes the running copy, so the
    // object has not moved yet. Two more frames take it past the delay and straight to the target.
    frames(6);
    EXPECT_EQ(at(part), engine::Vec3(0.0f));
    frames(2);
    EXPECT_EQ(at(part), engine::Vec3(7, 1, 0));
    EXPECT_TRUE(baseOf(part.tweens[0]).ended());
}

TEST_F(TweenerRun, ALaterTweenOfTheSameKindStopsTheOlderOnesWhenItStarts) {
    Tweener& part = tweener({moveTo({10, 0, 0}, 0, 4)});
    frames(11);
    // Added about 0.83 m into the older move, this tween has no delay, so a single frame is enough
    // for it to start and end the older one.
    part.TweenPosition(moveTo({0, 5, 0}, 0, 1));
    frames(1);
    EXPECT_TRUE(baseOf(part.tweens[0]).ended());
    const float x = at(part).x;
    frames(40);
    EXPECT_NEAR(at(part).y, 5.0f, 0.2f);
    // The newer target has an x of 0, so the object is drawn back from where it was left instead
    // of keeping that x.
    EXPECT_NEAR(at(part).x, 0.0f, 0.2f) << "left " << x << " for the newer target";
}

TEST_F(TweenerRun, RotationEasesEachAngleWithoutWrapping) {
    Tweener& part = make<Tweener>(engine::Vec3(0.0f), [](engine::SceneObject& made, Tweener& t) {
        made.transform().setEulerAngles({0, 350, 0});
        TweenRotationObject turn;
        turn.tweenValue = {0, 10, 0};
        turn.totalTime = 1;
        t.rotations = {turn};
    });
    frames(16);
    // Each angle is eased as a plain number: half-way from 350 to 10 is 180. The short way round
    // through 360 would read 0 at this moment.
    EXPECT_NEAR(part.object().transform().eulerAngles().y, 180.0f, 0.05f)
        << "350 to 10 turns back through 340";
}

TEST_F(TweenerRun, AlphaFadesTheImageAndAZeroDurationNeverWritesNan) {
    engine::Image* image = nullptr;
    make<Tweener>(engine::Vec3(0.0f), [&](engine::SceneObject& made, Tweener& t) {
        // The image is added while hooks are held, so it is already beside the Tweener when the
        // fade starts.
        image = made.addComponent<engine::Image>();
        TweenAlphaObject fade;
        fade.tweenValue = 0.0f;
        fade.totalTime = 1;
        TweenAlphaObject snap;
        snap.tweenValue = 0.25f;
        snap.delay = 2;
        snap.totalTime = 0;
        t.alphas = {fade, snap};
    });
    frames(16);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-3f);
    frames(60);
    // By now 2.5 s have passed and the 2 s delay of the second fade is over. NaN is equal to
    // nothing, so this comparison would fail on it as well as on a wrong alpha.
    EXPECT_EQ(image->color.a, 0.25f);
}

TEST_F(TweenerRun, ANegativeDurationNeverPutsNanIntoThePose) {
    Tweener& part = tweener({moveTo({3, 3, 3}, 0, -1, Ease::EaseInCirc)}, false, {1, 1, 1});
    frames(5);
    const engine::Vec3 p = at(part);
    // isfinite rejects infinities as well as NaN, so a bad division by the duration shows up in
    // either form.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}

}  // namespace
