// Settles a whole branch of the interface once, when created: depth first, children before
// parents, each active object runs its layout group (horizontal, then vertical) and rebuilds its
// content size fitter, so inner layouts are settled before outer ones read their sizes.
#pragma once

#include "engine/core/Component.h"

class ContentFitterRefresh : public engine::Component {
public:
    void RefreshBranch();

protected:
    void Awake() override { RefreshBranch(); }
};
