// The kill test's two documents.
#include "tests/savefile/KillTestDocuments.h"

#include <string>

// Builds one of two fixed documents from the parity of its argument, with the same root keys and
// different values under each. Nothing else enters the result, so a caller can build it again and
// compare it with what it loaded, and a mixture of the two would match neither.
SaveSystem::Json KillTestDocument(int which) {
    using SaveSystem::Json;
    // The argument must not be negative: -1 % 2 is -1 in C++, and the pets loop below would then
    // step by 0 and never end.
    const int w = which % 2;
    Json document = Json::object();
    document["General"] = {{"VERSION", 0}, {"CurrentLevel", 120 + w}, {"CurrentBonusLevel", 115}};
    document["GeneralGameplay"] = {{"Sound", w == 0},
                                   {"Music", true},
                                   {"Vibration", w == 1},
                                   {"Notification", true},
                                   {"PlayerName", w == 0 ? "Zoë 玩家 🎮" : "플레이어 Ñandú"},
                                   {"ShowJoystick", true},
                                   {"JoystickSize", w == 0 ? 1.0 : 0.75},
                                   {"GraphicsQuality", 2},
                                   {"VERSION", 0}};
    Json items = Json::object();
    for (int i = 0; i < 300; ++i) {
        // item_2 holds 14 in one document and 1014 in the other.
        items["item_" + std::to_string(i)] = i * 7 + w * 1000;
    }
    document["Player Inventory"] = {{"Items", items}, {"VERSION", 0}};
    Json owned = Json::array();
    for (int i = 0; i < 250 + w * 50; ++i) owned.push_back("skin_" + std::to_string(i));
    document["Skins"] = {{"OwnedIds", owned},
                         {"CurrentUnlockSkinId", 40 + w},
                         {"Active", "skin_" + std::to_string(3 + w)},
                         {"VERSION", 0}};
    Json pets = Json::array();
    // Either all of 0 to 39 or just the 20 even numbers.
    for (int i = 0; i < 40; i += 1 + w) pets.push_back(i);
    document["Pets"] = {{"Owned", pets}, {"VERSION", 0}};
    document["Rewards"] = {{"remainingWins", 4 - w}, {"VERSION", 0}};
    return document;
}
