// An emoji bubble over a character: a random picture of its list with a sound and the bubble's
// animation. While a promotional video is recorded the pictures of a second list follow one
// another in a fixed order shared by every bubble. A bubble whose list is empty shows nothing.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Statics.h"
#include "game/gameplay/BallHolder.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine
class AudioEventEmitter;

class Canvas_Emoji final : public engine::Component, public IEmojiBubble {
public:
    std::vector<std::string> emojis;                // sprite names
    std::vector<std::string> emojisRecordingVideo;  // sprite names, in showing order
    engine::Ref<AudioEventEmitter> audioEvent;
    engine::Ref<engine::Image> emojiImage;
    engine::Ref<engine::Animator> anim;

    void Fields(engine::FieldVisitor& v) override;

    void ShowEmoji() override;
    static int RecordingIndex() { return *emojiRecordingIndex_; }
    static void ResetRecordingIndex() { emojiRecordingIndex_ = 0; }

private:
    static inline engine::Static<int> emojiRecordingIndex_{0};
};
