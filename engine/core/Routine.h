// Routines: resumable sequences of steps written as C++20 coroutines. A coroutine function
// returning Routine builds it unstarted; Component::StartCoroutine (or GlobalUpdate) starts it,
// running its first step at once. It suspends with:
//   co_await NextFrame{};                   resume in the next frame, after the Update calls
//   co_await EndOfFrame{};                  resume at the end of this frame (after LateUpdate)
//   co_await WaitForSeconds{s};             s seconds of game time (stands still at timeScale 0)
//   co_await WaitForSecondsRealtime{s};     s seconds of real time
//   WaitUntil w{[]{ return ...; }}; co_await w;  carries on at once if already true, else
//                                           checked once per frame from the next frame on
//   co_await SomeRoutine();                 start a child routine on the same host and wait
//                                           for it to end (at once if it ends in its first step)
//   co_await handle;                        wait for an already running routine to end
// Timed waits resume in the first frame in which the time has passed, never in the frame that
// started them. A routine ends, never resumed, when it is stopped or its host is deactivated or
// destroyed; a routine waiting for one that was stopped resumes in the next frame.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;
class RoutineScheduler;

namespace detail {

enum class RoutineWait { None, NextFrame, EndOfFrame, GameTime, RealTime, Condition, Other };

struct RoutineState {
    std::coroutine_handle<> frame;
    Component* host = nullptr;
    RoutineWait wait = RoutineWait::None;
    double until = 0;
    int suspendFrame = 0;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> awaited;  // the routine this one waits for
    bool ownsAwaited = false;               // a child started by co_await: stopped with us
    std::vector<std::weak_ptr<RoutineState>> waiters;
    std::weak_ptr<RoutineState> self;
    bool running = false;
    bool stopped = false;
    bool done = false;
};

RoutineScheduler& CurrentScheduler();

}  // namespace detail

// Refers to a started routine. Copyable; does not keep the routine alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // Started and neither ended nor stopped.
    [[nodiscard]] bool IsRunning() const;
    // Ended by itself or stopped (a handle that never held a routine is neither).
    [[nodiscard]] bool IsFinished() const;
    // Stops the routine; stopping a finished routine does nothing.
    void Stop() const;
    explicit operator bool() const { return !state_.expired() || held_; }
    // Engine side: the scheduler's record of the routine (null once it is gone).
    [[nodiscard]] std::shared_ptr<detail::RoutineState> State() const { return state_.lock(); }

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const {}

private:
    friend class RoutineScheduler;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineState> state)
        : state_(state), held_(true) {}
    std::weak_ptr<detail::RoutineState> state_;
    bool held_ = false;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        detail::RoutineState* state = nullptr;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    [[nodiscard]] bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine starts it as a child on the awaiting routine's host.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle release() { return std::exchange(handle_, {}); }
    Handle handle_;
};

struct Routine::ChildAwaiter {
    Routine child;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter{std::move(*this), {}};
}

// Awaitables. Each records in the routine's state what it waits for.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
// g++ 12 can destroy a temporary operand of co_await twice; one that owns a functor does not
// survive that, so write `WaitUntil wait{...}; co_await wait;` rather than a temporary.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h);
    void await_resume() const noexcept {}
};

// Runs the routines of one engine. Started routines keep start order.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // With `slot`, the handle is stored there before the first step runs.
    RoutineHandle Start(Component& host, Routine routine, RoutineHandle* slot = nullptr);
    void Stop(const std::shared_ptr<detail::RoutineState>& state);
    void StopAllFor(Component& host);
    void StopAll();

    // Resumes routines waiting for the next frame, for time or for a condition.
    void RunFramePhase(int frame, double gameTime, double realTime);
    // Resumes routines waiting for the end of the frame.
    void RunEndOfFramePhase();

    [[nodiscard]] std::size_t Count() const;  // started and not finished

    // Used by the awaitables.
    [[nodiscard]] int CurrentFrame() const { return frame_; }
    [[nodiscard]] double GameTime() const { return gameTime_; }
    [[nodiscard]] double RealTime() const { return realTime_; }
    void SetClock(int frame, double gameTime, double realTime) {
        frame_ = frame;
        gameTime_ = gameTime;
        realTime_ = realTime;
    }
    // Registers `waiter` (a suspended routine) to resume when `awaited` ends.
    void AwaitOther(detail::RoutineState& waiter, std::shared_ptr<detail::RoutineState> awaited,
                    bool owns);

private:
    void Resume(const std::shared_ptr<detail::RoutineState>& state);
    void Finish(const std::shared_ptr<detail::RoutineState>& state);
    void Compact();

    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    int frame_ = 0;
    double gameTime_ = 0;
    double realTime_ = 0;
};

}  // namespace engine
