// The scripted movers on objects built in the test: MoveTo's approach and arrival
// call, ZorTweener's starts (enable, bus call, gate of 0.1 s), repeats, loops and
// interface positions, the interface fade on real time, and the curve movers.

#include <gtest/gtest.h>

#include <cmath>

#include "TweenWorld.h"
#include "core/ZorEvents.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "level/MoveTo.h"
#include "level/ZorTweener.h"
#include "level/ZorUIFadeOutNIn.h"
#include "level/curveMove.h"
#include "level/curveRotation.h"

using level_testing::TweenWorld;

namespace {

class MoverRun : public TweenWorld {
protected:
    // Builds a MoveTo that starts by itself; tests change speed or arrival behaviour on the
    // returned part before running any frames.
    MoveTo& mover(engine::Vec3 from, MoveType type, engine::Vec3 target) {
        return make<MoveTo>(from, [&](engine::SceneObject&, MoveTo& part) {
            part.ShouldStartMovingOnstart = true;
            part.selectedType = type;
            part.MoveVec3 = target;
        });
    }
    // Let the level run past the 0.1 s start gate before a tween appears.
    void pastTheStartGate() { frames(4); }
    // One call to the recorder's "Completed", so its `completions` counts how often a tween
    // reported its end.
    engine::CallList completionCall() {
        engine::CallList list;
        list.calls.push_back({&recorder->object(), "Completed", {}});
        return list;
    }
};

TEST_F(MoverRun, MoveToCoversAFixedShareOfTheRestEachFrame) {
    MoveTo& part = mover({0, 0, 0}, MoveType::X, {6, 0, 0});
    // The share is speed times frame time, and the default speed behaves as 10: 10/60 is a sixth
    // of 6, or 1. The next frame takes a sixth of the remaining 5.
    frames(1, 1.0f / 60.0f);
    EXPECT_NEAR(at(part).x, 1.0f, 1e-5f) << "a sixth of the way at 60 frames a second";
    frames(1, 1.0f / 60.0f);
    EXPECT_NEAR(at(part).x, 1.0f + 5.0f / 6.0f, 1e-5f);

    MoveTo& slow = mover({0, 0, 0}, MoveType::X, {6, 0, 0});
    // At 0.1 s the share reaches the whole distance, so it lands exactly and must not overshoot.
    frames(1, 0.1f);
    EXPECT_EQ(at(slow).x, 6.0f) << "at 10 frames a second the first frame lands";
}

TEST_F(MoverRun, MoveToTakesOnlyTheChosenCoordinates) {
    const struct {
        MoveType type;
        engine::Vec3 end;
    } cases[] = {{MoveType::X, {5, 1, 1}},
                 {MoveType::Y, {1, 3, 1}},
                 {MoveType::Z, {1, 1, 9}},
                 {MoveType::All, {5, 3, 9}}};
    for (const auto& row : cases) {
        MoveTo& part = mover({1, 1, 1}, row.type, {5, 3, 9});
        part.ShouldDisableScriptOnFinish = true;
        frames(1, 0.1f);
        EXPECT_EQ(at(part), row.end) << "type " << static_cast<int>(row.type);
        // The landing frame sets the position; the script is checked for being off after one more
        // frame.
        frames(1, 0.1f);
        EXPECT_FALSE(part.enabled()) << "stops on arrival";
    }
}

TEST_F(MoverRun, MoveToRaisesItsScriptOnceOnArrival) {
    MoveTo& part = mover({0, 0, 0}, MoveType::Y, {0, 2, 0});
    part.CallZorActionScriptOnFinish = true;
    part.ZorActionScriptIDName = "liftArrived";
    // The rest shrinks as 2 * (29/30)^n. It is still about 0.07 after 100 frames and falls below
    // 0.01 near frame 157, so frame 180 is past the arrival.
    part.MoveSpeed = 1;  // a thirtieth of the rest each frame: about 160 frames
    frames(100);
    EXPECT_TRUE(recorder->calls.empty()) << "still more than 0.01 m away";
    frames(80);
    ASSERT_EQ(recorder->calls.size(), 1u);
    EXPECT_EQ(recorder->calls[0], "liftArrived");
    EXPECT_FALSE(part.enabled());
}

TEST_F(MoverRun, AWorldTweenJumpsOutByItsFactorsAndEasesBack) {
    pastTheStartGate();
    ZorTweener& part = make<ZorTweener>({10, 0, 5}, [](engine::SceneObject&, ZorTweener& t) {
        t.OutX = 2;
        t.OutY = 1;
    });
    // Checked before any frame runs: the jump happens on enable. The factors multiply the
    // position, so x is 10 * 2 = 20, y stays 0 and z is left alone.
    EXPECT_EQ(at(part), engine::Vec3(20, 0, 5));
    frames(15);
    EXPECT_GT(at(part).x, 10.0f);
    EXPECT_LT(at(part).x, 20.0f);
    frames(20);
    EXPECT_EQ(at(part), engine::Vec3(10, 0, 5));
}

TEST_F(MoverRun, ATweenEnabledInTheFirstTenthOfASecondPlaysButNeverCompletes) {
    // Made without passing the gate first, while the world's time is still 0. The refused start
    // leaves startTime at 0, which the playback then treats as a real start.
    ZorTweener& part = make<ZorTweener>({10, 0, 0}, [this](engine::SceneObject&, ZorTweener& t) {
        t.OutX = 2;
        t.timetoFinishTween = 0.5f;
        t.BoundAction = completionCall();
    });
    EXPECT_EQ(part.startTime, 0.0f) << "the start gate refused it";
    // One second, twice the tween's length, so a completion would have shown by now.
    frames(30);
    EXPECT_EQ(at(part).x, 10.0f) << "yet it plays from time 0";
    EXPECT_EQ(recorder->completions, 0) << "no completion was armed";
}

TEST_F(MoverRun, ABusCallWithTheExactNameStartsAWaitingTween) {
    pastTheStartGate();
    ZorTweener& gate = make<ZorTweener>({5, 8, 0}, [](engine::SceneObject&, ZorTweener& t) {
        t.PlayTweenOnStart = false;
        t.ScriptName = "openGate";
        t.OutY = 0.25f;
        t.ease = Ease::EaseInOutSine;
    });
    // A quarter of its height: 8 * 0.25 = 2. It waits there because PlayTweenOnStart is off.
    EXPECT_EQ(at(gate), engine::Vec3(5, 2, 0)) << "set at its closed place on enable";
    // A shorter name, a longer one and an empty sender: neither a prefix match nor a missing name
    // may start it.
    for (const Sender& other : {Sender("openGat"), Sender("openGateNow"), Sender()}) {
        ZorEvents::ZorTweenCall.raise(other);
    }
    // Two seconds, long enough for a wrongly started tween to have reached y = 8.
    frames(60);
    EXPECT_EQ(at(gate), engine::Vec3(5, 2, 0));
    ZorEvents::ZorTweenCall.raise(Sender("openGate"));
    frames(15);
    EXPECT_GT(at(gate).y, 2.0f);
    frames(20);
    EXPECT_EQ(at(gate), engine::Vec3(5, 8, 0));
}

TEST_F(MoverRun, ARestartWithinTheRepeatDelayIsIgnored) {
    pastTheStartGate();
    ZorTweener& part = make<ZorTweener>(
        {3, 3, 0}, [](engine::SceneObject&, ZorTweener& t) { t.ScriptName = "punchUI"; });
    const float started = part.startTime;
    // Two frames are about 0.07 s after the start on enable, too soon for a restart. Four are
    // about 0.13 s, which is long enough. The refused call must not push the delay further out.
    frames(2);
    ZorEvents::ZorTweenCall.raise(Sender("punchUI"));
    EXPECT_EQ(part.startTime, started);
    frames(2);
    ZorEvents::ZorTweenCall.raise(Sender("punchUI"));
    EXPECT_GT(part.startTime, started);
}

TEST_F(MoverRun, AZeroDurationShowsTheEndAtOnceAndNeverCompletes) {
    pastTheStartGate();
    ZorTweener& part = make<ZorTweener>({4, 6, 0}, [this](engine::SceneObject&, ZorTweener& t) {
        t.OutX = 3;
        t.OutY = 0.5f;
        t.timetoFinishTween = 0;
        // Set to show that disabling depends on completion: with no completion, the script stays
        // on.
        t.canDisableScript = true;
        t.BoundAction = completionCall();
    });
    frames(1);
    EXPECT_EQ(at(part), engine::Vec3(4, 6, 0));
    frames(30);
    EXPECT_EQ(recorder->completions, 0);
    EXPECT_TRUE(part.enabled());
}

TEST_F(MoverRun, RepeatsPlayOneMoreTimeAndCompleteWhenTheLastStarts) {
    pastTheStartGate();
    int starts = 0;
    ZorTweener& part = make<ZorTweener>({4, 0, 0}, [this](engine::SceneObject&, ZorTweener& t) {
        t.OutX = 2;
        t.timetoFinishTween = 0.5f;
        // A count of 2 means two restarts after the first play, three plays in all.
        t.tweenRepeatCount = 2;
        t.BoundAction = completionCall();
    });
    float lastStart = part.startTime;
    for (int i = 0; i < 90; ++i) {
        frames(1);
        // Each restart writes a new startTime, so a change between frames marks one. The
        // completion must already have been counted in the frame of the second restart, about half
        // a second before the movement ends.
        if (part.startTime != lastStart) {
            ++starts;
            lastStart = part.startTime;
            if (starts == 2) {
                EXPECT_EQ(recorder->completions, 1) << "when the last repeat starts";
            }
        }
    }
    // Ninety frames are 3 s, well beyond three plays of half a second, so a further restart would
    // be counted.
    EXPECT_EQ(starts, 2);
    EXPECT_EQ(recorder->completions, 1);
    EXPECT_EQ(at(part).x, 4.0f) << "keeps its end value";
}

TEST_F(MoverRun, ALoopCompletesAtTheEndOfEveryCycle) {
    pastTheStartGate();
    make<ZorTweener>({4, 0, 0}, [this](engine::SceneObject&, ZorTweener& t) {
        t.OutX = 2;
        t.timetoFinishTween = 0.5f;
        t.loopTween = true;
        t.BoundAction = completionCall();
    });
    frames(50);  // 1.67 s: three cycles of a little over half a second
    EXPECT_EQ(recorder->completions, 3);
}

TEST_F(MoverRun, ATweenDelayStandsStillWhilePaused) {
    pastTheStartGate();
    ZorTweener& part = make<ZorTweener>({4, 0, 0}, [](engine::SceneObject&, ZorTweener& t) {
        t.OutX = 2;
        t.delayTime = 0.5f;
        t.ease = Ease::Linear;
    });
    world.setTimeScale(0.0f);
    frames(90);
    // Three seconds of paused frames use up none of the delay; the object holds its start, 4 * 2 =
    // 8.
    EXPECT_EQ(at(part).x, 8.0f);
    world.setTimeScale(1.0f);
    // Fourteen frames are 0.47 s of the 0.5 s delay. Sixteen more bring it to 1 s, half way from 8
    // back to 4. The tolerance is about one frame's travel, 4/30.
    frames(14);
    EXPECT_EQ(at(part).x, 8.0f) << "still waiting out its delay";
    frames(16);
    EXPECT_NEAR(at(part).x, 6.0f, 0.15f);
}

TEST_F(MoverRun, AnInterfaceElementStartsFromItsAnchorTimesTheFactors) {
    pastTheStartGate();
    engine::Layout* element = nullptr;
    make<ZorTweener>({0, 0, 0}, [&](engine::SceneObject& made, ZorTweener& t) {
        // The Layout is what makes the tween move the interface offset instead of the world
        // position.
        element = made.addComponent<engine::Layout>();
        element->offset = {0, -50};
        t.OutX = 3;
        t.OutY = 2;
    });
    // x is 0, so 100 stands in for it: 100 * 3 = 300. y uses its own value: -50 * 2 = -100. The
    // substitute serves only the start, and the tween still ends at x = 0.
    EXPECT_EQ(element->offset, engine::Vec2(300, -100)) << "a zero coordinate uses 100";
    frames(35);
    EXPECT_EQ(element->offset, engine::Vec2(0, -50));
}

TEST_F(MoverRun, AScaleTweenGrowsFromItsShareOfTheScaleOnEveryEnable) {
    pastTheStartGate();
    ZorTweener& part = make<ZorTweener>({0, 0, 0}, [](engine::SceneObject& made, ZorTweener& t) {
        made.transform().setLocalScale(engine::Vec3(2.0f));
        t.selectedType = TweenerType::Scale;
        t.ScaleAmount = 0.5f;
    });
    frames(1);
    EXPECT_LT(part.transform().localScale().x, 1.5f);
    frames(35);
    EXPECT_EQ(part.transform().localScale(), engine::Vec3(2.0f));
    // Enabling again must start from half of the scale it ends at, 2 * 0.5 = 1, so that repeated
    // enables do not shrink the object further.
    part.object().setActive(false);
    part.object().setActive(true);
    EXPECT_EQ(part.transform().localScale(), engine::Vec3(1.0f));
    frames(35);
    EXPECT_EQ(part.transform().localScale(), engine::Vec3(2.0f));
}

TEST_F(MoverRun, TheInterfaceFadeRunsOnRealTimeAndWaitsOnGameTime) {
    engine::Image* image = nullptr;
    engine::Text* label = nullptr;
    make<ZorUIFadeOutNIn>({0, 0, 0}, [&](engine::SceneObject& made, ZorUIFadeOutNIn& fade) {
        fade.fadeType = FadeType::Fade0To1to0;
        image = made.addComponent<engine::Image>();
        engine::SceneObject* child = world.createObject("Label", &made.transform());
        label = child->addComponent<engine::Text>();
    });
    world.setTimeScale(0.0f);
    frames(1);
    EXPECT_NEAR(image->color.a, 0.0f, 0.01f) << "invisible at once";
    // Two real seconds give half opacity, so the fade in takes about 4 s. The label is a child and
    // must fade along with the image.
    frames(60);
    EXPECT_NEAR(image->color.a, 0.5f, 0.02f) << "fading in while paused";
    EXPECT_NEAR(label->color.a, 0.5f, 0.02f);
    // Past the end of the fade in, and still fully visible because the paused clock does not
    // advance the wait.
    frames(90);
    EXPECT_EQ(image->color.a, 1.0f);
    EXPECT_EQ(label->color.a, 1.0f) << "the wait before fading out is game time";
    world.setTimeScale(1.0f);
    // Four seconds of game time are still spent waiting. About two more reach half opacity and
    // another two finish the fade out.
    frames(120);
    EXPECT_EQ(image->color.a, 1.0f);
    frames(62);
    EXPECT_NEAR(image->color.a, 0.5f, 0.03f);
    frames(62);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(label->color.a, 0.0f);
}

TEST_F(MoverRun, CurveMoveThrowsTheObjectAsideAndSlidesItBack) {
    curveMove& part = make<curveMove>({50, 2, 0}, [](engine::SceneObject&, curveMove& slide) {
        // A constant 0.5 makes each frame cover half of the remaining way, which keeps the
        // positions below easy to work out.
        slide.curve = engine::AnimationCurve::constant(0.5f);
        slide.move_delay_time = 0.5f;
    });
    frames(1);
    // Thrown 200 units to the left of its own x: 50 - 200 = -150.
    EXPECT_EQ(at(part), engine::Vec3(-150, 2, 0));
    frames(10);
    EXPECT_EQ(at(part), engine::Vec3(-150, 2, 0)) << "waiting out its delay";
    frames(40);
    EXPECT_NEAR(at(part).x, 50.0f, 1e-3f);
    part.object().setActive(false);
    part.object().setActive(true);
    EXPECT_NEAR(at(part).x, -150.0f, 1e-3f);
    frames(1);
    // One frame after enabling it has covered half of the 200 units, from -150 to -50. The 0.5 s
    // delay therefore applied only the first time.
    EXPECT_NEAR(at(part).x, -50.0f, 1e-3f) << "the slide back starts at once after the first";
}

TEST_F(MoverRun, CurveRotationRunsThroughItsCurveEveryTwoSecondsAtHalfSpeed) {
    curveRotation& part =
        make<curveRotation>({0, 0, 0}, [](engine::SceneObject&, curveRotation& swing) {
            // Both slopes are 80, so the curve is a straight line from 0 to 80 degrees and the
            // expected roll is 80 times `increment`.
            swing.curve =
                engine::AnimationCurve({{0.0f, 0.0f, 80.0f, 80.0f}, {1.0f, 80.0f, 80.0f, 80.0f}});
            swing.speed = 0.5f;
        });
    // Compares where the right-hand axis points rather than Euler angles, which can describe one
    // rotation in several ways. A distance of 0 means the roll matches.
    auto roll = [&](float degrees) {
        return glm::distance(part.transform().right(),
                             engine::quatFromEuler({90, 0, degrees}) * engine::kRight);
    };
    frames(30);
    EXPECT_LT(roll(40.0f), 1e-3f) << "half the curve after a second";
    frames(60);
    // Three seconds at half speed would be 1.5, so it has wrapped once to about 0.5. The roll is
    // then checked against the actual increment, which may be a little off after the wrap.
    EXPECT_NEAR(part.increment, 0.5f, 0.02f) << "past 1 it started again from 0";
    EXPECT_LT(roll(80.0f * part.increment), 1e-3f);
}

}  // namespace
