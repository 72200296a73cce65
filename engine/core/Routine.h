#pragma once
// Wait-then-continue routines on C++20 coroutines. A routine is a function that
// returns Routine and uses co_await with one of the waits below; the world resumes
// it on the main thread when its wait is over.
//
//   engine::Routine Fade::run() {
//       co_await engine::WaitSeconds{2.0f};   // scaled time: stands still at scale 0
//       hide();
//   }

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct WaitSeconds {
    float seconds;  // scaled game time
};
struct WaitRealSeconds {
    float seconds;  // real time, runs while paused
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;  // checked once per frame
};

class Routine {
public:
    enum class WaitKind { None, Scaled, Real, Frame, Until };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double resumeAt = 0.0;  // on the clock of waitKind
        std::function<bool()> condition;
        // Set by the world before every resume; read by the waits.
        double scaledNow = 0.0;
        double realNow = 0.0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitSeconds wait) {
            waitKind = WaitKind::Scaled;
            resumeAt = scaledNow + static_cast<double>(wait.seconds);
            return {};
        }
        std::suspend_always await_transform(WaitRealSeconds wait) {
            waitKind = WaitKind::Real;
            resumeAt = realNow + static_cast<double>(wait.seconds);
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            waitKind = WaitKind::Frame;
            return {};
        }
        std::suspend_always await_transform(WaitUntil wait) {
            waitKind = WaitKind::Until;
            condition = std::move(wait.condition);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : coroutine(handle) {}
    Routine(Routine&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            coroutine = std::exchange(other.coroutine, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(coroutine); }
    bool done() const { return !coroutine || coroutine.done(); }
    Handle handle() const { return coroutine; }
    void reset() {
        if (coroutine) coroutine.destroy();
        coroutine = {};
    }

private:
    Handle coroutine;
};

}  // namespace engine
