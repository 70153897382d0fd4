// The game's animation, made in code like its meshes: procedural clips for the characters, the
// monster, the dog house and the boss portal, registered under the names that the clip assets
// of content/assets/anim name in their "procedural" field.
#pragma once

namespace Art {

void RegisterAnimationArt();

}  // namespace Art
