// Shared pieces of the core tests: a trace of what happened in which frame, a Probe component
// that writes its lifecycle hooks to the trace and can run an action inside any hook, and a
// fixture that owns the Engine.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/ErrorCapture.h"

namespace coretest {

// Lines "F text", F being the engine frame in which the line was written (0 before the first
// Step), so a test can assert both the order and the frame of every event.
class Trace {
public:
    void Add(const std::string& text) {
        const int frame = engine::Engine::HasCurrent() ? engine::Time::frameCount() : -1;
        lines_.push_back(std::to_string(frame) + " " + text);
    }
    [[nodiscard]] const std::vector<std::string>& Lines() const { return lines_; }
    [[nodiscard]] bool Has(const std::string& line) const {
        return std::find(lines_.begin(), lines_.end(), line) != lines_.end();
    }
    [[nodiscard]] int Count(const std::string& line) const {
        return static_cast<int>(std::count(lines_.begin(), lines_.end(), line));
    }
    // Index of the first line equal to `line`, or -1.
    [[nodiscard]] int IndexOf(const std::string& line) const {
        const auto it = std::find(lines_.begin(), lines_.end(), line);
        return it == lines_.end() ? -1 : static_cast<int>(it - lines_.begin());
    }
    // Lines whose text (after the frame) starts with `prefix`, e.g. "B." for one probe.
    [[nodiscard]] std::vector<std::string> Matching(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : lines_) {
            if (l.compare(l.find(' ') + 1, prefix.size(), prefix) == 0) out.push_back(l);
        }
        return out;
    }
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
};

enum class Hook { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy };

inline const char* HookName(Hook h) {
    static const char* const kNames[] = {"Awake",  "OnEnable",   "Start",     "FixedUpdate",
                                         "Update", "LateUpdate", "OnDisable", "OnDestroy"};
    return kNames[static_cast<int>(h)];
}

// Writes "name.Hook" for each hook; `On` adds an action run after the line is written.
class Probe : public engine::Component {
public:
    Probe(Trace& trace, std::string name) : trace_(trace), name_(std::move(name)) {}

    Probe& On(Hook hook, std::function<void()> action) {
        actions_[static_cast<int>(hook)] = std::move(action);
        return *this;
    }
    // Hooks not to write (FixedUpdate is noisy in tests about other things).
    Probe& Quiet(Hook hook) {
        quiet_[static_cast<int>(hook)] = true;
        return *this;
    }
    [[nodiscard]] const std::string& label() const { return name_; }

protected:
    void Awake() override { Run(Hook::Awake); }
    void OnEnable() override { Run(Hook::OnEnable); }
    void Start() override { Run(Hook::Start); }
    void FixedUpdate() override { Run(Hook::FixedUpdate); }
    void Update() override { Run(Hook::Update); }
    void LateUpdate() override { Run(Hook::LateUpdate); }
    void OnDisable() override { Run(Hook::OnDisable); }
    void OnDestroy() override { Run(Hook::OnDestroy); }

private:
    void Run(Hook hook) {
        const int i = static_cast<int>(hook);
        if (!quiet_[i]) trace_.Add(name_ + "." + HookName(hook));
        if (actions_[i]) actions_[i]();
    }

    Trace& trace_;
    std::string name_;
    std::array<std::function<void()>, 8> actions_{};
    std::array<bool, 8> quiet_{};
};

// A component with no behaviour of its own, to host routines.
class Host : public engine::Component {};

// Test names of parameterized suites whose cases carry a `name`.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& p) const {
        return p.param.name;
    }
};

class CoreTest : public ::testing::Test {
protected:
    testsupport::QuietConsole quiet_;

    // A root object in the active scene carrying one Probe named like the object.
    Probe& MakeProbe(const std::string& name) {
        return engine::GameObject::Create(name).AddComponent<Probe>(trace, name);
    }
    // The same, writing only the hooks in `recorded`.
    Probe& MakeProbe(const std::string& name, std::initializer_list<Hook> recorded) {
        engine::GameObject& object = engine::GameObject::Create(name);
        object.SetActive(false);  // so that Awake waits until the probe is set up
        Probe& probe = object.AddComponent<Probe>(trace, name);
        for (int i = 0; i < 8; ++i) {
            const Hook h = static_cast<Hook>(i);
            if (std::find(recorded.begin(), recorded.end(), h) == recorded.end()) probe.Quiet(h);
        }
        object.SetActive(true);
        return probe;
    }

    Trace trace;  // declared first: the probes write to it while the engine tears down
    engine::Engine engine;
};

}  // namespace coretest
