#include "engine/widgets/LayoutFingerprint.h"

#include <bit>
#include <string_view>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/HorizontalOrVerticalLayoutGroup.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"

namespace engine {

namespace {

// FNV-1a over 32-bit words and bytes: order-sensitive and cheap, collisions negligible for the
// few hundred values of an interface.
class Digest {
public:
    void Add(std::uint64_t v) {
        h_ ^= v;
        h_ *= 0x100000001b3ull;
    }
    void Add(float v) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(v))); }
    void Add(bool v) { Add(static_cast<std::uint64_t>(v ? 1 : 2)); }
    void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(v))); }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    void Add(std::string_view s) {
        Add(static_cast<std::uint64_t>(s.size()));
        for (const char c : s) Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
    }
    [[nodiscard]] std::uint64_t value() const { return h_; }

private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

enum class Kind { Other, Rect, Text, Element, Group, Fitter, Canvas };

Kind KindOf(const Component& c) {
    if (dynamic_cast<const RectTransform*>(&c)) return Kind::Rect;
    if (dynamic_cast<const Text*>(&c)) return Kind::Text;
    if (dynamic_cast<const LayoutElement*>(&c)) return Kind::Element;
    if (dynamic_cast<const HorizontalOrVerticalLayoutGroup*>(&c)) return Kind::Group;
    if (dynamic_cast<const ContentSizeFitter*>(&c)) return Kind::Fitter;
    if (dynamic_cast<const Canvas*>(&c)) return Kind::Canvas;
    return Kind::Other;
}

// The kind of each dynamic type, found once by casting its first instance: a cast that misses
// compares type names, and an interface has a few hundred components to look at every frame.
Kind CachedKindOf(const Component& c) {
    static std::unordered_map<const std::type_info*, Kind> kinds;
    const std::type_info* type = &typeid(c);
    const auto it = kinds.find(type);
    if (it != kinds.end()) return it->second;
    const Kind kind = KindOf(c);
    kinds.emplace(type, kind);
    return kind;
}

void AddComponent(Digest& d, const Component& c) {
    // Switched-off components are skipped by the layout, so only the switch counts then.
    d.Add(c.enabled());
    if (!c.enabled()) return;
    switch (CachedKindOf(c)) {
        case Kind::Rect: {
            const auto* r = static_cast<const RectTransform*>(&c);
            d.Add(r->anchorMin);
            d.Add(r->anchorMax);
            d.Add(r->anchoredPosition);
            d.Add(r->sizeDelta);
            d.Add(r->pivot);
            break;
        }
        case Kind::Text: {
            const auto* t = static_cast<const Text*>(&c);
            d.Add(std::string_view(t->text));
            d.Add(std::string_view(t->font.face));
            d.Add(t->font.bold);
            d.Add(t->fontSize);
            d.Add(static_cast<int>(t->alignment));
            d.Add(t->wrap);
            d.Add(t->richText);
            d.Add(t->autoSize);
            d.Add(t->minSize);
            d.Add(t->maxSize);
            d.Add(t->lineSpacing);
            break;
        }
        case Kind::Element: {
            const auto* e = static_cast<const LayoutElement*>(&c);
            d.Add(e->ignoreLayout);
            d.Add(e->minWidth);
            d.Add(e->minHeight);
            d.Add(e->preferredWidth);
            d.Add(e->preferredHeight);
            break;
        }
        case Kind::Group: {
            const auto* g = static_cast<const HorizontalOrVerticalLayoutGroup*>(&c);
            d.Add(g->isVertical());
            d.Add(g->padding.left);
            d.Add(g->padding.right);
            d.Add(g->padding.top);
            d.Add(g->padding.bottom);
            d.Add(g->spacing);
            d.Add(static_cast<int>(g->childAlignment));
            d.Add(g->childControlWidth);
            d.Add(g->childControlHeight);
            d.Add(g->childForceExpandWidth);
            d.Add(g->childForceExpandHeight);
            break;
        }
        case Kind::Fitter: {
            const auto* f = static_cast<const ContentSizeFitter*>(&c);
            d.Add(static_cast<int>(f->horizontalFit));
            d.Add(static_cast<int>(f->verticalFit));
            break;
        }
        case Kind::Canvas: {
            const auto* canvas = static_cast<const Canvas*>(&c);
            d.Add(static_cast<int>(canvas->renderMode));
            d.Add(canvas->referenceResolution);
            d.Add(canvas->matchWidthOrHeight);
            break;
        }
        case Kind::Other:
            break;
    }
}

void AddBranch(Digest& d, const GameObject& object) {
    // The object's identity marks the branch's shape and order; a switched-off branch is not
    // laid out, so nothing below it counts until it is switched on.
    d.Add(object.GetInstanceID());
    d.Add(object.activeSelf());
    if (!object.activeSelf()) return;
    for (const auto& c : object.components()) AddComponent(d, *c);
    for (const Transform* child : object.transform().children()) AddBranch(d, child->gameObject());
    d.Add(static_cast<std::uint64_t>(0xb5));  // end of the children: (a (b)) differs from (a b)
}

}  // namespace

std::uint64_t LayoutFingerprint::Of(const GameObject& root) {
    Digest d;
    d.Add(Canvas::ScreenSize());
    // Texts without their own face take the selected language's.
    if (Localization::IsLoaded()) d.Add(std::string_view(Localization::SelectedLanguage().code));
    AddBranch(d, root);
    return d.value();
}

}  // namespace engine
