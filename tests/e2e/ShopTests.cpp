// End-to-end runs of the shop and the chest room: the binary, headless, driven by scripts,
// judged by its save file, its log and its analytics events.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/RunBrisko.h"

namespace {

using namespace e2e;

// The paths to single buttons are complete, while those ending in a slash take an item or chest
// name after them, as in kSkins followed by "Skin_Coral/BuyButton".
constexpr const char* kPlay = "Canvas/MainMenu/MainContainer/PlayButton";
constexpr const char* kShop = "Canvas/MainMenu/MainContainer/ShopButton";
constexpr const char* kSkins = "Canvas/Shop/MainContainer/SkinsContainer/Panel/Buttons/";
constexpr const char* kPets = "Canvas/Shop/MainContainer/PetsContainer/Panel/Buttons/";
constexpr const char* kRoom = "Canvas/Win/MainContainer/ChestsContainer/";

// A save at level index 3 (the menu opens) holding `coins` and `keys`; `extra` adds root members.
void WriteInventorySave(const TempDir& dir, int coins, int keys, const std::string& extra = "") {
    // The text is joined by hand: "}}" closes the items and the inventory, then `extra` follows,
    // then the last brace closes the root. A non-empty `extra` therefore has to begin with a
    // comma, as in `,"Rewards":{...}`.
    const std::string doc = R"({"General":{"VERSION":0,"CurrentLevel":3,"CurrentBonusLevel":6},)"
                            R"("Player Inventory":{"VERSION":0,"Items":{"Coin":)" +
                            std::to_string(coins) + R"(,"Key":)" + std::to_string(keys) + "}}" +
                            extra + "}";
    WriteSave(dir, doc);
}

// Counts occurrences in the whole text and not matching lines, so two hits on one line count as
// two. Use it where something must happen an exact number of times.
int CountOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Includes the wait for the main menu, so it has to be the first part of a script.
std::string OpenShop() {
    return std::string("wait-until-state MainMenuState 20\nwait 0.5\nclick ") + kShop +
           "\nwait 0.6\n";
}

// From the menu into the level, Space wins it, the win screen settles.
std::string WinTheLevel() {
    // Waits for the playing state before pressing Space, because the key wins the level only once
    // play has begun. Like OpenShop, it has to start the script.
    return std::string("wait-until-state MainMenuState 20\nwait 0.5\nclick ") + kPlay +
           "\nwait-until-state PlayingState 10\nkey-press space\nwait-until-state WinState 5\n"
           "wait 1\n";
}

// Adds no wait, so clicks in a row follow each other directly; callers add a wait where the screen
// has to change first.
std::string Click(const std::string& path) {
    return "click " + path + "\n";
}

// Follows one purchase through each place it leaves a trace: the save, the log, the analytics
// events and the rebuilt shelf.
TEST(Shop, BuyingASkinTakesThePriceOwnsAndWearsItAndSendsTheSinkEvent) {
    TempDir dir;
    WriteInventorySave(dir, 500, 0);
    const auto r =
        RunSeededScript(dir, OpenShop() + Click(std::string(kSkins) + "Skin_Coral/BuyButton") +
                                 "wait 0.3\ndump-objects Owned\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    // The document read back has a space after each colon, unlike the line printed by dump-save,
    // so the search texts here are spelled with it.
    const std::string save = SavedDocument(dir);
    EXPECT_NE(save.find(R"("Coin": 400)"), std::string::npos) << save;  // Coral costs 100
    EXPECT_NE(save.find(R"("Skin_Coral")"), std::string::npos) << save;
    // Owning and wearing are separate facts in the save; this one shows that buying also puts the
    // skin on.
    EXPECT_NE(save.find(R"("Active": "Skin_Coral")"), std::string::npos) << save;
    EXPECT_GE(IndexOf(r.OutLines(), " Skin_Coral bought"), 0) << r.out;
    const std::string events = ReadAll(dir.path() / "events.jsonl");
    // Matches one unbroken piece of the event, so the order of its members and the amount written
    // as 100.0 are part of what is checked.
    EXPECT_NE(
        events.find(
            R"("flow":"sink","currency":"coin","amount":100.0,"itemType":"skin","itemId":"Skin_Coral")"),
        std::string::npos)
        << events;
    // The rebuilt shelf marks it owned.
    EXPECT_GE(IndexOf(r.OutLines(), std::string(kSkins) + "Skin_Coral/Owned active=true"), 0)
        << r.out;
}

// With 50 coins against a price of 500, the refusal must leave the balance, the owned skins and
// the event log as they were.
TEST(Shop, TooFewCoinsChangesNothing) {
    TempDir dir;
    WriteInventorySave(dir, 50, 0);
    const auto r = RunSeededScript(
        dir, OpenShop() + Click(std::string(kSkins) + "Skin_King/BuyButton") + "wait 0.3\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    // Both streams are joined, so the check does not depend on which one carries the refusal.
    EXPECT_NE((r.out + r.err).find("No enough coin for Skin_King. 500 required"), std::string::npos)
        << r.out << r.err;
    const std::string save = SavedDocument(dir);
    EXPECT_NE(save.find(R"("Coin": 50)"), std::string::npos) << save;
    // The name may not appear anywhere in the save, which rules out both owning the skin and
    // wearing it.
    EXPECT_EQ(save.find("Skin_King"), std::string::npos) << save;
    EXPECT_EQ(ReadAll(dir.path() / "events.jsonl").find(R"("flow":"sink")"), std::string::npos);
}

// The pet shelf is behind its own tab, so the script switches to it and waits before clicking the
// item. The balance going from 25 to 15 shows a price of 10.
TEST(Shop, BuyingAPetOnThePetShelf) {
    TempDir dir;
    WriteInventorySave(dir, 25, 0);
    const auto r = RunSeededScript(
        dir, OpenShop() + Click("Canvas/Shop/MainContainer/Tabs/PetsTab") + "wait 0.6\n" +
                 Click(std::string(kPets) + "Pet_Bones/BuyButton") + "wait 0.3\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const std::string save = SavedDocument(dir);
    EXPECT_NE(save.find(R"("Coin": 15)"), std::string::npos) << save;
    EXPECT_GE(IndexOf(r.OutLines(), " Pet_Bones bought"), 0) << r.out;
    EXPECT_NE(ReadAll(dir.path() / "events.jsonl").find(R"("itemType":"pet","itemId":"Pet_Bones")"),
              std::string::npos);
}

// Starts with 7 coins so that adding and replacing give different results: 7 plus the 100 from the
// video is 107, while a reward that overwrote the balance would leave 100.
TEST(Shop, TheCoinsVideoGivesItsCoinsAndOneMessage) {
    TempDir dir;
    WriteInventorySave(dir, 7, 0);
    const auto r =
        RunSeededScript(dir, OpenShop() + Click("Canvas/Shop/MainContainer/FreeCoinsButton") +
                                 "wait 0.6\ndump-objects TextOnlyModalWindow*\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_NE(SavedDocument(dir).find(R"("Coin": 107)"), std::string::npos);
    // Asks for exactly one match, since a second copy of the message window would pass a plain
    // search.
    EXPECT_EQ(CountOf(r.out, "TextOnlyModalWindow active=true"), 1) << r.out;
    EXPECT_EQ(CountOf(r.out, "Ad for coins"), 1) << r.out;
}

// Five clicks make only three claims: the second click on Chest1 finds it open, and Chest4 comes
// after the last key is spent.
TEST(ChestRoom, ThreeKeysOpenTheRoomAndThreeClaimsAreSavedAtOnce) {
    TempDir dir;
    WriteInventorySave(dir, 0, 3);
    const auto r = RunSeededScript(
        dir, WinTheLevel() + "dump-objects ChestsContainer\n" +
                 Click(std::string(kRoom) + "Grid/Chest1") +
                 Click(std::string(kRoom) + "Grid/Chest1") +  // open: nothing
                 Click(std::string(kRoom) + "Grid/Chest2") +
                 Click(std::string(kRoom) + "Grid/Chest3") +
                 Click(std::string(kRoom) + "Grid/Chest4") +  // no key left
                 "wait 0.3\ndump-objects KeysOffer\ndump-objects CloseButton\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_GE(IndexOf(r.OutLines(), "ChestsContainer active=true"), 0) << r.out;
    // One forced save for each claim. The two clicks that do nothing must not add any.
    EXPECT_EQ(CountOf(r.out, "ForceSave:True"), 3) << r.out;
    const std::string save = SavedDocument(dir);
    EXPECT_NE(save.find(R"("Key": 0)"), std::string::npos) << save;
    // Coins in tens, or one new skin besides the default one.
    const auto coins = save.find(R"("Coin": )");
    ASSERT_NE(coins, std::string::npos);
    // The text `"Coin": ` is 8 characters long, so the number begins at `coins + 8`; stoi stops at
    // the first character that is not a digit.
    const int amount = std::stoi(save.substr(coins + 8));
    EXPECT_EQ(amount % 10, 0) << save;
    // The default skin accounts for one mention, so more than one means that a chest gave a new
    // skin.
    const bool skin = CountOf(save, R"("Skin_)") > 1;
    // Accepts either outcome of the draw: without a new skin the claims must add up to at least 20
    // coins, and with one the total is not held to that.
    EXPECT_TRUE(amount >= 20 || skin) << save;
    // With chests still closed and no keys left, the room offers more keys, and the close button
    // stays hidden.
    EXPECT_GE(IndexOf(r.OutLines(), "ChestsContainer/KeysOffer active=true"), 0) << r.out;
    EXPECT_GE(IndexOf(r.OutLines(), "ChestsContainer/CloseButton active=false"), 0) << r.out;
}

// Three keys open three of the nine chests, and two videos bring three keys each for the other
// six. The order matters: each offer is clicked only after the keys before it are used up.
TEST(ChestRoom, TheKeysVideoSavesItsKeysAndAllNineOpenShowTheClose) {
    TempDir dir;
    WriteInventorySave(dir, 0, 3);
    std::string script = WinTheLevel();
    for (int i = 1; i <= 3; ++i)
        script += Click(std::string(kRoom) + "Grid/Chest" + std::to_string(i));
    // The dump comes directly after the first video and before Chest4, so it catches the new keys
    // while they are unspent.
    script += Click(std::string(kRoom) + "KeysOffer/MoreKeysButton") + "dump-save\n";
    for (int i = 4; i <= 6; ++i)
        script += Click(std::string(kRoom) + "Grid/Chest" + std::to_string(i));
    script += Click(std::string(kRoom) + "KeysOffer/MoreKeysButton");
    for (int i = 7; i <= 9; ++i)
        script += Click(std::string(kRoom) + "Grid/Chest" + std::to_string(i));
    script += "wait 0.3\ndump-objects KeysOffer\ndump-objects CloseButton\nquit\n";
    const auto r = RunSeededScript(dir, script);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    // The keys are in the file before any chest uses them.
    const int dumped = IndexOf(r.OutLines(), "save: ");
    ASSERT_GE(dumped, 0) << r.out;
    EXPECT_NE(r.OutLines()[static_cast<std::size_t>(dumped)].find(R"("Key":3)"), std::string::npos);
    EXPECT_GE(IndexOf(r.OutLines(), "ForceSave:True", IndexOf(r.OutLines(), "Video reward")), 0);
    // The reverse of the three-key case: nothing is left to open, so the close button appears and
    // the offer goes.
    EXPECT_GE(IndexOf(r.OutLines(), "ChestsContainer/CloseButton active=true"), 0) << r.out;
    EXPECT_GE(IndexOf(r.OutLines(), "ChestsContainer/KeysOffer active=false"), 0) << r.out;
    const std::string save = SavedDocument(dir);
    EXPECT_NE(save.find(R"("Key": 0)"), std::string::npos) << save;
    // All nine chests are open, so the new skin must have come out and the count can be exact,
    // where the three-key test has to allow for either result.
    EXPECT_EQ(CountOf(save, R"("Skin_)"), 2 + 1) << "the default, the won skin and the active one\n"
                                                 << save;
}

// One key short of the three that open the room. Both the log and the object are checked, so
// neither a logged opening nor a visible container can slip through.
TEST(ChestRoom, TwoKeysOpenNothing) {
    TempDir dir;
    WriteInventorySave(dir, 0, 2);
    const auto r = RunSeededScript(dir, WinTheLevel() + "dump-objects ChestsContainer\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_EQ(IndexOf(r.OutLines(), "ChestsClaim) Open"), -1) << r.out;
    EXPECT_EQ(IndexOf(r.OutLines(), "ChestsContainer active=true"), -1) << r.out;
}

TEST(ChestRoom, TheRoomWaitsForTheSkinOfferToClose) {
    TempDir dir;
    // One win short of the skin offer: this win brings it, and the room after it.
    WriteInventorySave(dir, 0, 3, R"(,"Rewards":{"VERSION":0,"remainingWins":4})");
    // The container is dumped twice: once while the skin offer is up and once after it is
    // declined, with a wait for the room to appear.
    const auto r =
        RunSeededScript(dir, WinTheLevel() + "dump-objects ChestsContainer\n" +
                                 Click("Canvas/Win/MainContainer/SkinOfferContainer/Panel/"
                                       "NoThanksButton") +
                                 "wait 0.8\ndump-objects ChestsContainer\nquit\n");
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    const auto lines = r.OutLines();
    // The inactive line from the first dump marks the moment when the offer was still showing. The
    // opening message and the active line must both come after it, which proves the order and not
    // just that the room opened.
    const int offerShown = IndexOf(lines, "ChestsContainer active=false");
    ASSERT_GE(offerShown, 0) << r.out;
    EXPECT_GT(IndexOf(lines, "ChestsClaim) Open", offerShown), offerShown) << r.out;
    EXPECT_GT(IndexOf(lines, "ChestsContainer active=true", offerShown), offerShown) << r.out;
}

}  // namespace
