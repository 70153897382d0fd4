/*
 * Ties the motion component classes to the text names by which the content loader knows them, in
 * one function that holds no state of its own.
 */
#include "game/toolkit/motion/MotionSetup.h"

#include "engine/content/ComponentRegistry.h"
#include "game/toolkit/motion/AlwaysLookAtCamera.h"
#include "game/toolkit/motion/AutoInstantiate.h"
#include "game/toolkit/motion/ConstantColorChange.h"
#include "game/toolkit/motion/ConstantFlickering.h"
#include "game/toolkit/motion/ConstantFloating.h"
#include "game/toolkit/motion/ConstantMaterialAlpha.h"
#include "game/toolkit/motion/ConstantMoving.h"
#include "game/toolkit/motion/ConstantOrbit.h"
#include "game/toolkit/motion/ConstantRotation.h"
#include "game/toolkit/motion/ConstantScaling.h"
#include "game/toolkit/motion/ConstantShaking.h"
#include "game/toolkit/motion/ConstantSquash.h"
#include "game/toolkit/motion/LookAtCameraConstraint.h"
#include "game/toolkit/motion/LookAtWithSmooth.h"

// Must run before content that names these types is loaded, since the registry learns the names
// here. A new motion component needs its header above and a line here.
void RegisterMotionTypes() {
    using engine::ComponentRegistry;
    // The text is independent of the C++ class name: the compiler does not check that the two
    // agree. Renaming a class leaves content working as long as its string stays, while changing a
    // string cuts off content that uses the old one.
    ComponentRegistry::Register<ConstantColorChange>("ConstantColorChange");
    ComponentRegistry::Register<ConstantFlickering>("ConstantFlickering");
    ComponentRegistry::Register<ConstantFloating>("ConstantFloating");
    ComponentRegistry::Register<ConstantMaterialAlpha>("ConstantMaterialAlpha");
    ComponentRegistry::Register<ConstantMoving>("ConstantMoving");
    ComponentRegistry::Register<ConstantOrbit>("ConstantOrbit");
    ComponentRegistry::Register<ConstantRotation>("ConstantRotation");
    ComponentRegistry::Register<ConstantScaling>("ConstantScaling");
    ComponentRegistry::Register<ConstantShaking>("ConstantShaking");
    ComponentRegistry::Register<ConstantSquash>("ConstantSquash");
    ComponentRegistry::Register<AlwaysLookAtCamera>("AlwaysLookAtCamera");
    ComponentRegistry::Register<LookAtCameraConstraint>("LookAtCameraConstraint");
    ComponentRegistry::Register<LookAtWithSmooth>("LookAtWithSmooth");
    ComponentRegistry::Register<AutoInstantiate>("AutoInstantiate");
}
