// A 64-bit digest of everything the layout of an interface branch reads: the branch's shape
// (which objects are switched on, in which order), the rectangles, layout elements, layout
// groups, size fitters, the texts' contents and settings, the canvas scaling and the screen.
// Canvases keep the digest of their branch as last laid out and lay it out again only when it
// differs. A digest rather than change flags, because rectangles and texts are plain fields that
// game code writes directly; any write that matters shows up here.
#pragma once

#include <cstdint>

namespace engine {

class GameObject;

class LayoutFingerprint {
public:
    [[nodiscard]] static std::uint64_t Of(const GameObject& root);
};

}  // namespace engine
