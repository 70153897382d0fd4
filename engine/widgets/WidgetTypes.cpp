/*
 * Ties each widget component class to the string that names its type in content. The registrations
 * do not use each other's results.
 */
#include "engine/widgets/WidgetTypes.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/LocalizedText.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VerticalLayoutGroup.h"

namespace engine {

// Has to run before content that uses these names is loaded. The names are plain literals, so
// renaming a class does not change them, while changing a literal cuts off content that still uses
// the old name. A new widget type needs its own registration here to be found by name.
void RegisterWidgetTypes() {
    ComponentRegistry::Register<RectTransform>("RectTransform");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<EventSystem>("EventSystem");
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
    ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
    ComponentRegistry::Register<LayoutElement>("LayoutElement");
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter");
    ComponentRegistry::Register<InputField>("InputField");
    ComponentRegistry::Register<LocalizedText>("LocalizedText");
}

}  // namespace engine
