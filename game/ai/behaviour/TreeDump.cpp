/*
 * Finds runners by walking the root objects of the loaded scenes, then prints the tree of one of
 * them as text. DescribeTree reads the states the last tick left behind and ticks nothing itself,
 * so a dump does not disturb the run. Names pass through OneLine, which keeps each node on a
 * single line.
 */
#include "game/ai/behaviour/TreeDump.h"

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/ai/behaviour/BehaviourTree.h"

namespace BehaviourTreeSystem::Runtime::Core {

namespace {

template <class F>
void ForEachLoadedRoot(F&& f) {
    for (int i = 0; i < engine::SceneManager::sceneCount(); ++i) {
        engine::Scene& scene = engine::SceneManager::GetSceneAt(i);
        if (!scene.isLoaded()) continue;
        for (engine::GameObject* root : scene.GetRootGameObjects()) f(*root);
    }
    // Objects kept across scene loads are visited last, from their own scene.
    for (engine::GameObject* root :
         engine::SceneManager::DontDestroyOnLoadScene().GetRootGameObjects())
        f(*root);
}

// Display names hold line breaks for the tree editor's boxes; one line here.
std::string OneLine(const std::string& text) {
    std::string out;
    for (char c : text) {
        const char d = c == '\n' ? ' ' : c;
        // Skips leading and repeated spaces, so a line break followed by a space leaves one:
        // "Repeat on:\n Success" becomes "Repeat on: Success".
        if (d == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += d;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string DisplayName(const Node& node) {
    const std::string override = node.OverrideName();
    // An authored name keeps the node's own name behind it: "Rest" on a Repeat starts "Rest
    // (Repeat on:".
    return OneLine(override.empty() ? node.GetName() : override + " (" + node.GetName() + ")");
}

}  // namespace

std::vector<BehaviourTreeRunner*> AllRunners() {
    std::vector<BehaviourTreeRunner*> out;
    ForEachLoadedRoot([&](engine::GameObject& root) {
        for (auto* r : root.GetComponentsInChildren<BehaviourTreeRunner>(true)) out.push_back(r);
    });
    return out;
}

// The first match in AllRunners order wins, so of several characters sharing a name only the first
// is found by it; a path can tell them apart. An earlier match by name also beats a later one by
// path.
BehaviourTreeRunner* FindRunner(const std::string& nameOrPath) {
    for (BehaviourTreeRunner* r : AllRunners()) {
        if (r->gameObject().GetName() == nameOrPath || r->gameObject().GetPath() == nameOrPath)
            return r;
    }
    return nullptr;
}

std::vector<std::string> DescribeTree(const BehaviourTreeRunner& runner) {
    std::vector<std::string> lines;
    const BehaviourTree* tree = runner.CurrentTree();
    std::string head = "tree of " + runner.gameObject().GetName();
    if (!tree) {
        lines.push_back(head + ": no tree");
        return lines;
    }
    head += " (" + tree->GetName() + "): " + std::string(StateName(tree->treeState));
    if (const Node* last = runner.LastNode()) head += ", last node " + OneLine(last->GetName());
    lines.push_back(head);
    // Held in a std::function because the lambda has to call itself by name.
    std::function<void(const Node&, int)> walk = [&](const Node& node, int depth) {
        // Two spaces plus two per level: the root gets 2, its child 4, a grandchild 6.
        std::string line(static_cast<std::size_t>(2 + 2 * depth), ' ');
        line += DisplayName(node) + ": " + std::string(StateName(node.state));
        if (node.started) line += ", started";
        if (node.reached) line += ", reached";
        // Compares addresses, so only one of several nodes with the same name is marked.
        if (&node == runner.LastNode()) line += "  <- last";
        lines.push_back(std::move(line));
        for (std::size_t i = 0; i < node.ChildCount(); ++i) {
            if (const Node* c = node.ChildAt(i)) walk(*c, depth + 1);
        }
    };
    if (tree->rootNode) walk(*tree->rootNode, 0);
    return lines;
}

}  // namespace BehaviourTreeSystem::Runtime::Core
