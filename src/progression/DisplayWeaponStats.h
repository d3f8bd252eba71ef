#pragma once
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldReset.h"
#include "platform/math/Color.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Slider;
class Text;
}

namespace slowfire {

class FloatVariable;
class IntVariable;

// The stats panel of a gun at a stand: damage, fire rate, range and bullet speed each as a
// bar between its minimum and maximum with its value, and the level ("Mk 3") in its colour.
class DisplayWeaponStats : public engine::Component {
public:
    IntVariable* currentDamage = nullptr;
    IntVariable* maxDamage = nullptr;
    IntVariable* minDamage = nullptr;
    FloatVariable* currentFireRate = nullptr;
    FloatVariable* maxFireRate = nullptr;
    FloatVariable* minFireRate = nullptr;
    IntVariable* currentRange = nullptr;
    IntVariable* maxRange = nullptr;
    IntVariable* minRange = nullptr;
    IntVariable* currentBulletVelocity = nullptr;
    IntVariable* maxBulletVelocity = nullptr;
    IntVariable* minBulletVelocity = nullptr;
    engine::Handle<engine::Text> currentDamageText;
    engine::Handle<engine::Slider> damageBar;
    engine::Handle<engine::Text> currentFireRateText;
    engine::Handle<engine::Slider> fireRateBar;
    engine::Handle<engine::Text> currentRangeText;
    engine::Handle<engine::Slider> rangeBar;
    engine::Handle<engine::Text> currentBulletVelocityText;
    engine::Handle<engine::Slider> bulletVelocityBar;
    IntVariable* weaponLevel = nullptr;
    engine::Handle<engine::Text> levelText;
    std::string levelPrefix = "Mk ";
    std::vector<engine::Color> levelColor; // one per weapon level
    engine::Handle<engine::Image> weaponIcon;
    engine::Handle<engine::GameObject> statsPanel;

    // levelColor, published at creation for the other level highlights.
    static inline engine::WorldStatic<std::vector<engine::Color>> LevelColor{std::vector<engine::Color>{}};

    template <class Visitor>
    void Reflect(Visitor& v)
    {
        v.Field("currentDamage", currentDamage);
        v.Field("maxDamage", maxDamage);
        v.Field("minDamage", minDamage);
        v.Field("currentFireRate", currentFireRate);
        v.Field("maxFireRate", maxFireRate);
        v.Field("minFireRate", minFireRate);
        v.Field("currentRange", currentRange);
        v.Field("maxRange", maxRange);
        v.Field("minRange", minRange);
        v.Field("currentBulletVelocity", currentBulletVelocity);
        v.Field("maxBulletVelocity", maxBulletVelocity);
        v.Field("minBulletVelocity", minBulletVelocity);
        v.Field("currentDamageText", currentDamageText);
        v.Field("damageBar", damageBar);
        v.Field("currentFireRateText", currentFireRateText);
        v.Field("fireRateBar", fireRateBar);
        v.Field("currentRangeText", currentRangeText);
        v.Field("rangeBar", rangeBar);
        v.Field("currentBulletVelocityText", currentBulletVelocityText);
        v.Field("bulletVelocityBar", bulletVelocityBar);
        v.Field("weaponLevel", weaponLevel);
        v.Field("levelText", levelText);
        v.Field("levelPrefix", levelPrefix);
        v.Field("levelColor", levelColor);
        v.Field("weaponIcon", weaponIcon);
        v.Field("statsPanel", statsPanel);
    }

    void Awake() override { *LevelColor = levelColor; }

    void UpdateUI();
    void CloseStatsPanel();
    // The colour of a weapon level; a level outside the table takes the nearest entry.
    engine::Color ColorOfLevel(int level) const;

private:
    void ShowLevel();
};

} // namespace slowfire
