/*
 * Starts delayed real-time calls without a slot, so several can be pending together.
 */
#include "game/toolkit/Empty.h"

#include "game/toolkit/CoreExtentions.h"

void Empty::WaitAndExecute(float waitTime, std::function<void()> postAction) {
    StartCoroutine(
        CoreExtentions::WaitAndExecuteRutine(*this, waitTime, true, std::move(postAction)));
}
