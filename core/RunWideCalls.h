#pragma once
// Calls from the game core and the menus into the other run-wide managers (audio, ads,
// analytics, wallet). Each call does nothing when its manager is not there, so screens and
// scenes work in any combination of managers (tests, partial scenes).

#include "core/GameEnums.h"

#include <optional>
#include <string>

namespace engine {
class Engine;
}

namespace game::runwide {

void TapSound();
void MenuSelectionSound();
void LevelCompleteSound();
void ModeSelectionSound();

void ShowImageInterstitial();
void ShowRewardedAd();

// Analytics: a design event by name, and the level progression events ("Level-" + id).
void DesignEvent(engine::Engine& eng, const std::string& name);
void LevelStarted(const std::string& levelId);
void LevelCompleted(const std::string& levelId);
void LevelFailed(const std::string& levelId);

// The wallet's mode-unlock entry at a level index; nothing when the wallet or the entry is
// missing.
std::optional<Modes> ModeUnlockAt(int levelIndex);

// Link addresses of the ad data.
struct Links {
    std::string RateUs, MoreGames, PrivacyPolicy;
};
std::optional<Links> AdLinks();

}  // namespace game::runwide
