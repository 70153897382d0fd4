#include "engine/core/Routine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameError.h"

namespace engine {

using detail::RoutineState;
using detail::RoutineWait;

namespace {
RoutineState& StateOf(std::coroutine_handle<Routine::promise_type> h) {
    return *h.promise().state;
}

void Suspend(std::coroutine_handle<Routine::promise_type> h, RoutineWait wait, double until = 0) {
    auto& s = StateOf(h);
    auto& scheduler = detail::CurrentScheduler();
    s.wait = wait;
    s.until = until;
    s.suspendFrame = scheduler.CurrentFrame();
}

// The clock adds up float frame times, so 3 x 0.1 s falls a hair short of a 0.3 s wait; a
// tolerance far below any frame time lets such a wait end in the frame the caller counted on.
double WaitEnd(double now, float seconds) {
    constexpr double kRelativeTolerance = 1e-6;
    return now + seconds - std::abs(static_cast<double>(seconds)) * kRelativeTolerance;
}
}  // namespace

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Suspend(h, RoutineWait::NextFrame);
}
void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Suspend(h, RoutineWait::EndOfFrame);
}
void WaitForSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Suspend(h, RoutineWait::GameTime, WaitEnd(detail::CurrentScheduler().GameTime(), seconds));
}
void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Suspend(h, RoutineWait::RealTime, WaitEnd(detail::CurrentScheduler().RealTime(), seconds));
}
void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
    Suspend(h, RoutineWait::Condition);
    StateOf(h).condition = std::move(condition);
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& parentState = StateOf(parent);
    // Stopped earlier in this step: start nothing, and end at this suspension.
    if (parentState.stopped || !parentState.host) return true;
    auto& scheduler = detail::CurrentScheduler();
    started = scheduler.Start(*parentState.host, std::move(child));
    if (!started.IsRunning()) return false;  // ended in its first step: carry on at once
    scheduler.AwaitOther(parentState, started.State(), true);
    return true;
}

bool RoutineHandle::IsRunning() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopped;
}

bool RoutineHandle::IsFinished() const {
    return held_ && !IsRunning();
}

void RoutineHandle::Stop() const {
    if (auto s = state_.lock()) detail::CurrentScheduler().Stop(s);
}

void RoutineHandle::await_suspend(std::coroutine_handle<> h) const {
    auto typed = std::coroutine_handle<Routine::promise_type>::from_address(h.address());
    detail::CurrentScheduler().AwaitOther(StateOf(typed), state_.lock(), false);
}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, RoutineHandle* slot) {
    if (!routine.valid()) throw GameError("Routine is empty");
    auto state = std::make_shared<RoutineState>();
    auto handle = routine.release();
    handle.promise().state = state.get();
    state->frame = handle;
    state->host = &host;
    state->self = state;
    ++host.routineCount_;
    routines_.push_back(state);
    RoutineHandle result(state);
    if (slot) *slot = result;
    Resume(state);
    return result;
}

void RoutineScheduler::AwaitOther(RoutineState& waiter, std::shared_ptr<RoutineState> awaited,
                                  bool owns) {
    waiter.wait = RoutineWait::Other;
    waiter.suspendFrame = frame_;
    waiter.ownsAwaited = owns;
    if (!awaited) return;
    awaited->waiters.push_back(waiter.self);
    waiter.awaited = std::move(awaited);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    state->wait = RoutineWait::None;
    state->condition = nullptr;
    state->awaited.reset();
    state->running = true;
    state->frame.resume();
    state->running = false;
    auto typed = std::coroutine_handle<Routine::promise_type>::from_address(state->frame.address());
    if (auto error = typed.promise().error) {
        typed.promise().error = nullptr;
        state->stopped = true;
        Finish(state);
        std::rethrow_exception(error);
    }
    if (state->stopped || state->frame.done()) Finish(state);
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& state) {
    if (!state->frame) return;
    const bool endedByItself = !state->stopped;
    state->done = true;
    if (state->ownsAwaited && state->awaited) Stop(state->awaited);
    state->awaited.reset();
    state->frame.destroy();
    state->frame = {};
    if (state->host) --state->host->routineCount_;
    state->host = nullptr;
    auto waiters = std::move(state->waiters);
    for (auto& weak : waiters) {
        auto w = weak.lock();
        if (!w || w->done || w->stopped || w->wait != RoutineWait::Other) continue;
        if (endedByItself) {
            Resume(w);
        } else {
            w->wait = RoutineWait::NextFrame;  // resume next frame, never re-entrantly
            w->suspendFrame = frame_;
        }
    }
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->done || state->stopped) return;
    state->stopped = true;
    // A routine stopped while it runs (by itself, or because its step deactivated or destroyed
    // the host) is torn down when its step returns (see Resume). It lets go of the host now: the
    // host may be deleted before that.
    if (state->running) {
        if (state->host) --state->host->routineCount_;
        state->host = nullptr;
        return;
    }
    Finish(state);
}

void RoutineScheduler::StopAllFor(Component& host) {
    if (host.routineCount_ == 0) return;
    // Copy: stopping may resume waiters, which may start routines.
    const auto snapshot = routines_;
    for (const auto& r : snapshot) {
        if (r->host == &host) Stop(r);
    }
}

void RoutineScheduler::StopAll() {
    const auto snapshot = routines_;
    for (const auto& r : snapshot) Stop(r);
    routines_.clear();
}

void RoutineScheduler::RunFramePhase(int frame, double gameTime, double realTime) {
    SetClock(frame, gameTime, realTime);
    // Routines started during this phase are not looked at until the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto state = routines_[i];  // copy: Resume may grow routines_
        if (state->done || state->stopped || state->running) continue;
        if (state->suspendFrame >= frame) continue;
        bool ready = false;
        switch (state->wait) {
            case RoutineWait::NextFrame:
                ready = true;
                break;
            case RoutineWait::GameTime:
                ready = gameTime >= state->until;
                break;
            case RoutineWait::RealTime:
                ready = realTime >= state->until;
                break;
            case RoutineWait::Condition:
                ready = state->condition && state->condition();
                break;
            default:
                break;
        }
        if (ready) Resume(state);
    }
    Compact();
}

void RoutineScheduler::RunEndOfFramePhase() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const auto state = routines_[i];
        if (state->done || state->stopped || state->running) continue;
        // Each routine is looked at once, so one that waits for the end of the frame again
        // from inside this phase resumes at the end of the next frame.
        if (state->wait == RoutineWait::EndOfFrame) Resume(state);
    }
}

void RoutineScheduler::Compact() {
    std::erase_if(routines_, [](const auto& r) { return r->done; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->done; }));
}

}  // namespace engine
