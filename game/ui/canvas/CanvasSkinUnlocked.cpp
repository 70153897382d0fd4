/*
 * Opens itself when SkinManager announces an unlock, showing that skin's body picture and playing
 * the sounds until Exit stops the loop and closes the screen.
 */
#include "game/ui/canvas/CanvasSkinUnlocked.h"

#include "game/progression/skins/SkinManager.h"

namespace UI::Canvas {

void CanvasSkinUnlocked::Fields(engine::FieldVisitor& v) {
    CanvasSingleton::Fields(v);
    v.Field("iconImg", iconImg);
    v.Field("sfxRaysLoop", sfxRaysLoop);
    v.Field("sfxSkinObtained", sfxSkinObtained);
    v.Field("continueButton", continueButton);
}

void CanvasSkinUnlocked::Awake() {
    CanvasSingleton::Awake();
    // Subscribed in Awake rather than on enabling, so an unlock still reaches the screen while its
    // object is switched off after a close.
    unlocked_ = {Skins::SkinManager::OnSkinUnlocked(),
                 [this](CharacterSkin& skin) { OnUnlock(skin); }};
    if (continueButton) continueClick_ = {continueButton->onClick, [this] { Exit(); }};
}

void CanvasSkinUnlocked::OnUnlock(CharacterSkin& characterSkin) {
    if (iconImg) iconImg->sprite = characterSkin.IconBody();
    Open();
    if (sfxRaysLoop) sfxRaysLoop->Play();
    if (sfxSkinObtained) sfxSkinObtained->Play();
}

void CanvasSkinUnlocked::Exit() {
    if (sfxRaysLoop) sfxRaysLoop->Stop();
    Close();
}

}  // namespace UI::Canvas
