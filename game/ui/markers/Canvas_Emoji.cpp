/*
 * Picks a picture, then plays the sound, sets the image and triggers the animation, skipping
 * whichever of the three is not set. The picture is random in normal play and comes from a shared
 * running index while a video is recorded.
 */
#include "game/ui/markers/Canvas_Emoji.h"

#include "engine/anim/Animator.h"
#include "engine/content/FieldVisitor.h"
#include "engine/widgets/Image.h"
#include "game/flow/GeneralGameplayManager.h"
#include "game/services/audio/AudioEventEmitter.h"
#include "game/toolkit/CoreExtentions.h"

void Canvas_Emoji::Fields(engine::FieldVisitor& v) {
    v.Field("emojis", emojis);
    v.Field("emojisRecordingVideo", emojisRecordingVideo);
    v.Field("audioEvent", audioEvent);
    v.Field("emojiImage", emojiImage);
    v.Field("anim", anim);
}

void Canvas_Emoji::ShowEmoji() {
    const bool recording = GeneralGameplayManager::IsInitialized() &&
                           GeneralGameplayManager::Instance().isRecordingVideo;
    const std::vector<std::string>& list = recording ? emojisRecordingVideo : emojis;
    if (list.empty()) return;  // nothing to show: no sound or animation either
    std::string picture;
    if (recording) {
        int& index = *emojiRecordingIndex_;
        // Bubbles share the index but may have lists of different lengths, so it can lie past the
        // end of this one.
        if (index < 0 || index >= static_cast<int>(list.size())) index = 0;
        picture = list[static_cast<std::size_t>(index)];
        // With three pictures, index 2 shows the last one and wraps to 0.
        index = (index + 1) % static_cast<int>(list.size());
    } else {
        picture = CoreExtentions::GetRandom(list);
    }
    if (AudioEventEmitter* sound = audioEvent.Get()) sound->Play();
    if (engine::Image* image = emojiImage.Get()) image->sprite = picture;
    if (engine::Animator* animator = anim.Get()) animator->SetTrigger("showEmoji");
}
