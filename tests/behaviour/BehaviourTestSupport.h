// Shared pieces of the behaviour-tree tests: a scripted action that writes its hooks to a trace,
// a condition driven by a flag, and small builders for trees written in code.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/ai/behaviour/ActionNode.h"
#include "game/ai/behaviour/BehaviourTree.h"
#include "game/ai/behaviour/CompositeNode.h"
#include "game/ai/behaviour/ConditionalNode.h"
#include "game/ai/behaviour/DecoratorNode.h"
#include "game/ai/behaviour/RootNode.h"

namespace bttest {

using BehaviourTreeSystem::Runtime::Core::BehaviourTree;
using BehaviourTreeSystem::Runtime::Core::Node;
using State = Node::State;
constexpr State R = State::Running;
constexpr State F = State::Failure;
constexpr State S = State::Success;

// Lines "name.start", "name.exec", "name.stop" in call order.
using Trace = std::vector<std::string>;

inline int Count(const Trace& trace, const std::string& line) {
    return static_cast<int>(std::count(trace.begin(), trace.end(), line));
}

// Returns the scripted results one tick after another (the last one from then on).
class Scripted : public BehaviourTreeSystem::Runtime::Core::NodeOf<
                     Scripted, BehaviourTreeSystem::Runtime::Core::ActionNode> {
public:
    Scripted(Trace* trace, std::string name, std::vector<State> results)
        : trace_(trace), name_(std::move(name)), results_(std::move(results)) {}

    void Initialize() override { Write("init"); }
    void OnStart() override { Write("start"); }
    void OnStop() override { Write("stop"); }
    State Execution() override {
        Write("exec");
        const State s = results_[std::min(next_, results_.size() - 1)];
        ++next_;
        return s;
    }
    [[nodiscard]] std::size_t Ticks() const { return next_; }
    [[nodiscard]] const std::string& label() const { return name_; }
    void Rewind() { next_ = 0; }

private:
    void Write(const char* what) {
        if (trace_) trace_->push_back(name_ + "." + what);
    }
    Trace* trace_;
    std::string name_;
    std::vector<State> results_;
    std::size_t next_ = 0;
};

// A condition that reads a flag owned by the test.
class Flagged : public BehaviourTreeSystem::Runtime::Core::NodeOf<
                    Flagged, BehaviourTreeSystem::Runtime::Core::ConditionalNode> {
public:
    explicit Flagged(const bool* flag = nullptr) : flag_(flag) {}
    bool Condition() override { return flag_ && *flag_; }

private:
    const bool* flag_;
};

inline std::unique_ptr<Scripted> Act(Trace& trace, std::string name, std::vector<State> results) {
    return std::make_unique<Scripted>(&trace, std::move(name), std::move(results));
}

template <class C>
std::unique_ptr<C> Composite(std::vector<std::unique_ptr<Node>> children) {
    auto c = std::make_unique<C>();
    c->children = std::move(children);
    return c;
}

template <class... N>
std::vector<std::unique_ptr<Node>> Nodes(std::unique_ptr<N>... nodes) {
    std::vector<std::unique_ptr<Node>> out;
    (out.push_back(std::move(nodes)), ...);
    return out;
}

template <class D>
std::unique_ptr<D> Decorate(std::unique_ptr<Node> child) {
    auto d = std::make_unique<D>();
    d->child = std::move(child);
    return d;
}

// A tree whose root holds `top`, with its node list filled as a copy's would be.
inline std::unique_ptr<BehaviourTree> TreeOf(std::unique_ptr<Node> top) {
    auto tree = std::make_unique<BehaviourTree>();
    auto root = std::make_unique<BehaviourTreeSystem::Runtime::Core::RootNode>();
    root->child = std::move(top);
    tree->rootNode = std::move(root);
    BehaviourTree::Traverse(tree->rootNode.get(), [&](Node& n) { tree->nodes.push_back(&n); });
    return tree;
}

}  // namespace bttest
