/*
 * Drives an animated container and ties the backdrop, the sound and the object's active state to
 * it.
 */
#include "game/ui/layout/UI_Foldable.h"

#include "engine/content/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace UI {

void UI_Foldable::Fields(engine::FieldVisitor& v) {
    v.Field("container", container);
    v.Field("bg", bg);
    v.Field("sound", sound);
    v.Field("SetAsLastSibling", SetAsLastSibling);
}

void UI_Foldable::OnEnable() {
    if (container) container->Hide();
}

void UI_Foldable::PlaySound() {
    // A missing sound, or a component that is not an IPlayableSound, is silently ignored.
    if (auto* s = dynamic_cast<IPlayableSound*>(sound.Get())) s->Play();
}

void UI_Foldable::Open() {
    PlaySound();
    if (!container) return;
    container->Open([this] {
        if (bg) bg->SetActive(true);
        gameObject().SetActive(true);
    });
}

void UI_Foldable::Close() {
    if (!gameObject().activeInHierarchy()) return;
    PlaySound();
    if (!container) return;
    // Deactivation waits in the callback, because switching the object off at once would cut the
    // closing animation short.
    container->Close([this] {
        if (bg) bg->SetActive(false);
        gameObject().SetActive(false);
    });
}

void UI_Foldable::Toggle() {
    if (SetAsLastSibling) transform().SetAsLastSibling();
    if (container) container->Toggle(true);
}

}  // namespace UI
