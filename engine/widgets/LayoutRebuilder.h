// Runs layout controllers over a branch at once: horizontally, then vertically. Each axis takes
// two passes: children first, so that groups and fitters report sizes their content has already
// settled (a fitted row inside a fitted column), then parents first, so that a group that sets
// its children's sizes is followed by their own layouts. On each object size fitters run before
// its layout group.
#pragma once

namespace engine {

class RectTransform;
class GameObject;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    // The controllers of one object only, both axes (fitters first).
    static void RebuildOne(GameObject& object);
};

}  // namespace engine
