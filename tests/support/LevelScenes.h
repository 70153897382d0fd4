// The level scenes the shipped scene list names, read from its asset file: the ordinary
// levels in play order, and the bonus level. Content tests compare what they find on disk
// against it, so a level added to the folder but not to the list (it would never be played),
// or listed but missing, is noticed.
#pragma once

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct LevelScenes {
    std::vector<std::string> levels;  // "scenes/levels/Level01", ...
    std::string bonus;

    // Every scene of the list, the bonus level last.
    [[nodiscard]] std::vector<std::string> All() const {
        std::vector<std::string> all = levels;
        all.push_back(bonus);
        return all;
    }

    static LevelScenes Shipped() {
        std::ifstream in(std::string(BRISKO_CONTENT_DIR) + "/assets/managers/ScenesManager.json");
        const nlohmann::json doc = nlohmann::json::parse(in);
        const nlohmann::json& fields = doc.at("fields");
        LevelScenes scenes;
        for (const auto& l : fields.at("levels")) scenes.levels.push_back(l.get<std::string>());
        scenes.bonus = fields.at("bonusLevel").get<std::string>();
        return scenes;
    }
};
