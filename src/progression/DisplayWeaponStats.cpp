/*
 * Fills a gun's stats panel from shared variables and shows or hides it. UpdateUI sends each
 * statistic through ShowStat, then the level through ShowLevel, and CloseStatsPanel hides the
 * result. ColorOfLevel supplies the tint for both showing and closing.
 */
#include "progression/DisplayWeaponStats.h"

#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace slowfire {

namespace {

template <class Variable>
float ValueOf(const Variable* variable)
{
    // An unassigned variable reads as 0, so a missing limit or value still gives the bar a number.
    return variable ? static_cast<float>(variable->RuntimeValue) : 0.0f;
}

// One statistic: its bar between the minimum and maximum, its value in the text.
template <class Variable>
void ShowStat(engine::Slider* bar, engine::Text* text, const Variable* minimum, const Variable* maximum,
              const Variable* current)
{
    const float value = ValueOf(current);
    if (bar) {
        // The limits go in before the value, so the value is set against this gun's range and not
        // the one shown before.
        bar->maxValue = ValueOf(maximum);
        bar->minValue = ValueOf(minimum);
        bar->SetValueWithoutNotify(value);
    }
    // The text is rounded while the bar keeps the fraction: a fire rate of 7.6 reads "8" beside a
    // bar at 7.6.
    if (text)
        text->SetText(std::to_string(engine::Mathf::RoundToInt(value)));
}

} // namespace

void DisplayWeaponStats::UpdateUI()
{
    ShowStat(damageBar.Get(), currentDamageText.Get(), minDamage, maxDamage, currentDamage);
    ShowStat(fireRateBar.Get(), currentFireRateText.Get(), minFireRate, maxFireRate, currentFireRate);
    ShowStat(rangeBar.Get(), currentRangeText.Get(), minRange, maxRange, currentRange);
    ShowStat(bulletVelocityBar.Get(), currentBulletVelocityText.Get(), minBulletVelocity, maxBulletVelocity,
             currentBulletVelocity);
    ShowLevel();
    // The panel is activated last, once its bars and texts hold the new figures.
    if (statsPanel)
        statsPanel->SetActive(true);
}

engine::Color DisplayWeaponStats::ColorOfLevel(int level) const
{
    if (levelColor.empty())
        return engine::Color::white();
    // Levels count from 1 and entries from 0: with three colours, level 2 takes entry 1, level 5
    // is clamped to 3 and takes entry 2, and level 0 takes entry 0.
    const int index = engine::Mathf::Clamp(level, 1, static_cast<int>(levelColor.size())) - 1;
    return levelColor[static_cast<size_t>(index)];
}

void DisplayWeaponStats::ShowLevel()
{
    // Without a level variable the gun counts as level 1.
    const int level = weaponLevel ? weaponLevel->RuntimeValue : 1;
    const engine::Color color = ColorOfLevel(level);
    if (levelText) {
        levelText->SetText(levelPrefix + std::to_string(level));
        levelText->color = color;
    }
    if (weaponIcon)
        weaponIcon->color = color;
}

void DisplayWeaponStats::CloseStatsPanel()
{
    if (weaponIcon)
        weaponIcon->color = ColorOfLevel(1);
    if (statsPanel)
        statsPanel->SetActive(false);
}

} // namespace slowfire
