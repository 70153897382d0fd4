// Input: queued finger and key events become per-frame state at the start of the next frame.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "tests/core/CoreTestSupport.h"

namespace coretest {
namespace {

using engine::Input;
using engine::TouchPhase;

// The finger's state in one line: "none" or "Phase (x,y) d(dx,dy)", then the button flags.
std::string FingerState() {
    // The phase's numeric value is the index, so these names must stay in the order of
    // TouchPhase's enumerators.
    static const char* const kPhases[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::ostringstream out;
    // GetTouch(0) is asked for only when a finger exists. The button flags further down are read
    // either way, so a button still held without a touch would show as "none held".
    if (Input::touchCount() == 0) {
        out << "none";
    } else {
        const engine::Touch t = Input::GetTouch(0);
        out << kPhases[static_cast<int>(t.phase)] << " (" << t.position.x << "," << t.position.y
            << ") d(" << t.deltaPosition.x << "," << t.deltaPosition.y << ")";
    }
    if (Input::GetMouseButtonDown(0)) out << " down";
    if (Input::GetMouseButton(0)) out << " held";
    if (Input::GetMouseButtonUp(0)) out << " up";
    return out.str();
}

// Joins the flags that are set in a fixed order and cuts the last space: a press and release
// within one frame reads "down up", and no flag at all reads "-".
std::string KeyState(const char* key) {
    std::string out;
    if (Input::GetKeyDown(key)) out += "down ";
    if (Input::GetKey(key)) out += "held ";
    if (Input::GetKeyUp(key)) out += "up ";
    return out.empty() ? "-" : out.substr(0, out.size() - 1);
}

class InputTest : public CoreTest {};

TEST_F(InputTest, FingerEventsBecomePhasesFrameByFrame) {
    struct Frame {
        std::function<void()> push;
        const char* expected;
    };
    // The rows form one continuous session: each starts from the state the row before it left, so
    // their order matters.
    const Frame frames[] = {
        {[] {
             Input::PushTouchMove({3, 4});
         },
         "none"},  // a hovering mouse is no touch
        {[] {
             Input::PushTouchDown({10, 20});
         },
         "Began (10,20) d(0,0) down held"},
        {[] {}, "Stationary (10,20) d(0,0) held"},
        {[] {
             // Two moves in one frame merge into one. The position is the last one, and the delta
             // is measured from the previous frame's (10,20), giving (8,5) instead of the (3,5)
             // between the two moves.
             Input::PushTouchMove({15, 20});
             Input::PushTouchMove({18, 25});
         },
         "Moved (18,25) d(8,5) held"},
        {[] {}, "Stationary (18,25) d(0,0) held"},
        {[] { Input::PushTouchUp(); }, "Ended (18,25) d(0,0) up"},
        {[] {}, "none"},
        // Down and up queued for the same frame both count.
        {[] {
             // The phase can show just one of the two events, so the button flags carry both;
             // "held" is missing because the finger is already up.
             Input::PushTouchDown({1, 2});
             Input::PushTouchUp();
         },
         "Ended (1,2) d(0,0) down up"},
        {[] {}, "none"},
        {[] { Input::PushTouchUp(); }, "none"},  // an up without a finger is ignored
    };
    std::vector<std::string> seen, expected;
    for (const Frame& f : frames) {
        const std::string before = FingerState();
        f.push();
        EXPECT_EQ(FingerState(), before) << "queued, applied only when the next frame starts";
        engine.Step(0.02f);
        seen.push_back(FingerState());
        expected.push_back(f.expected);
    }
    EXPECT_EQ(seen, expected);
    // The position outlives the finger: two frames after the last touch ended it is still that
    // touch's point.
    EXPECT_EQ(Input::mousePosition(), engine::Vector2(1, 2));
}

TEST_F(InputTest, KeysAreDownForOneFrameHeldUntilReleasedAndUpForOneFrame) {
    struct Frame {
        std::function<void()> push;
        const char* expected;
    };
    // These rows also build on each other. The last one releases a key that is no longer held,
    // which sets no flag.
    const Frame frames[] = {
        {[] { Input::PushKeyDown("space"); }, "down held"},
        {[] { Input::PushKeyDown("space"); }, "held"},  // a repeat is not a new press
        {[] { Input::PushKeyUp("space"); }, "up"},
        {[] {}, "-"},
        {[] {
             Input::PushKeyDown("space");
             Input::PushKeyUp("space");
         },
         "down up"},
        {[] { Input::PushKeyUp("space"); }, "-"},
    };
    std::vector<std::string> seen, expected;
    for (const Frame& f : frames) {
        f.push();
        engine.Step(0.02f);
        seen.push_back(KeyState("space"));
        expected.push_back(f.expected);
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(KeyState("escape"), "-");
}

}  // namespace
}  // namespace coretest
