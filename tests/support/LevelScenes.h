// The level scenes the shipped scene list names, read from its asset file: the ordinary
// levels in play order, and the bonus level with its variants. Content tests compare what they find
// on disk against it, so a level added to the folder but not to the list (it would never be
// played), or listed but missing, is noticed.
#pragma once

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct LevelScenes {
    std::vector<std::string> levels;  // "scenes/levels/Level01", ...
    std::vector<std::string> bonus;   // the bonus level, then the variants not yet named

    // Every scene of the list, the bonus levels last.
    [[nodiscard]] std::vector<std::string> All() const {
        std::vector<std::string> all = levels;
        all.insert(all.end(), bonus.begin(), bonus.end());
        return all;
    }

    static LevelScenes Shipped() {
        std::ifstream in(std::string(BRISKO_CONTENT_DIR) + "/assets/managers/ScenesManager.json");
        const nlohmann::json doc = nlohmann::json::parse(in);
        const nlohmann::json& fields = doc.at("fields");
        LevelScenes scenes;
        for (const auto& l : fields.at("levels")) scenes.levels.push_back(l.get<std::string>());
        scenes.bonus.push_back(fields.at("bonusLevel").get<std::string>());
        for (const auto& b : fields.value("bonusLevels", nlohmann::json::array())) {
            const std::string path = b.get<std::string>();
            if (std::find(scenes.bonus.begin(), scenes.bonus.end(), path) == scenes.bonus.end())
                scenes.bonus.push_back(path);
        }
        return scenes;
    }
};
