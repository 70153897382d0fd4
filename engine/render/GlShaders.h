// GLSL sources of the GL renderer (internal to engine/render). Written for GLSL ES 3.00; the
// version line is prepended at compile time so desktop GL 3.3 core can run them too.
#pragma once

namespace engine::gl_shaders {

extern const char* const kMeshVertex;
extern const char* const kMeshFragment;  // variants by #define LIT, UNLIT, OUTLINE, CONE, ADDITIVE
extern const char* const kEffectVertex;
extern const char* const kEffectFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;
extern const char* const kBackgroundVertex;
extern const char* const kBackgroundFragment;

}  // namespace engine::gl_shaders
