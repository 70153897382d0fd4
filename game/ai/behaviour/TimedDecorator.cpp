/*
 * Fixes a start time and a random length in OnStart, which Elapsed and TimeIsUp then measure
 * against for the rest of the run. OnValidate and LintIssues apply the same limits to the authored
 * variation, one by changing it and the other by describing the change, so they must be edited
 * together.
 */
#include "game/ai/behaviour/TimedDecorator.h"

#include <algorithm>

#include "engine/content/FieldVisitor.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/ai/behaviour/NodeText.h"

namespace BehaviourTreeSystem::Runtime::Core {

void TimedDecorator::OnStart() {
    _startTime = engine::Time::time();
    // Drawn once per start, so the length holds for the whole run. Duration 1 with a draw of -3
    // gives -2, which is raised to 0.
    _currentDuration =
        std::max(0.0f, duration + engine::Random::Range(rangeVariation.x, rangeVariation.y));
}

// The order counts, as each step works on the result of the one before: x 5 with y 3 and duration
// 2 becomes 3, then 2.
void TimedDecorator::OnValidate() {
    if (rangeVariation.x < 0) rangeVariation.x = 0;
    if (rangeVariation.x > rangeVariation.y) rangeVariation.x = rangeVariation.y;
    if (rangeVariation.x > duration) rangeVariation.x = duration;
}

std::vector<std::string> TimedDecorator::LintIssues() const {
    std::vector<std::string> out;
    // A local copy follows the corrections without touching the node, so x 5, y 3 and duration 2
    // report 5 above 3, then 3 above 2.
    float x = rangeVariation.x;
    if (x < 0) {
        out.push_back("rangeVariation.x " + FloatText(x) +
                      " is below 0 (the editor raises it to 0)");
        x = 0;
    }
    if (x > rangeVariation.y) {
        out.push_back("rangeVariation.x " + FloatText(x) + " is above rangeVariation.y " +
                      FloatText(rangeVariation.y) + " (the editor lowers it)");
        x = rangeVariation.y;
    }
    if (x > duration) {
        out.push_back("rangeVariation.x " + FloatText(x) + " is above duration " +
                      FloatText(duration) + " (the editor lowers it)");
    }
    return out;
}

void TimedDecorator::Fields(engine::FieldVisitor& v) {
    DecoratorNode::Fields(v);
    v.Field("duration", duration);
    v.Field("rangeVariation", rangeVariation);
}

double TimedDecorator::Elapsed() const {
    return engine::Time::time() - _startTime;
}

std::string TimedDecorator::NameWith(const std::string& running) const {
    std::string text = Node::GetName() + " \n ";
    if (Initialized()) return text + running;
    return text + FixedText(duration) + " [-" + FloatText(rangeVariation.x) + ",+" +
           FloatText(rangeVariation.y) + "] ";
}

}  // namespace BehaviourTreeSystem::Runtime::Core
