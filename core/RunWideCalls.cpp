#include "core/RunWideCalls.h"

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "audio/AudioManager.h"
#include "economy/EconomySystemManager.h"
#include "platform/engine/Engine.h"

namespace game::runwide {

void TapSound() {
    if (auto a = AudioManager::instance) a->TapSound();
}
void MenuSelectionSound() {
    if (auto a = AudioManager::instance) a->MenuSelectionSOund();
}
void LevelCompleteSound() {
    if (auto a = AudioManager::instance) a->LevelCompleteSound();
}
void ModeSelectionSound() {
    if (auto a = AudioManager::instance) a->ModeSelectionSound();
}

void ShowImageInterstitial() {
    if (auto ads = AdsManager::instance) ads->ShowImageInterstitial();
}
void ShowRewardedAd() {
    if (auto ads = AdsManager::instance) ads->ShowRewardedAd();
}

void DesignEvent(engine::Engine& eng, const std::string& name) {
    SendDesignEvent(eng, name);
}

void LevelStarted(const std::string& levelId) {
    if (auto a = AnalyticsManager::instance) a->GA_Start_Level(levelId);
}
void LevelCompleted(const std::string& levelId) {
    if (auto a = AnalyticsManager::instance) a->GA_Complete_Level(levelId);
}
void LevelFailed(const std::string& levelId) {
    if (auto a = AnalyticsManager::instance) a->GA_Fail_Level(levelId);
}

std::optional<Modes> ModeUnlockAt(int levelIndex) {
    auto wallet = EconomySystemManager::instance;
    if (!wallet || !wallet->Economy) return std::nullopt;
    const auto& table = wallet->Economy->ModeUnlockLevels;
    if (levelIndex < 0 || levelIndex >= static_cast<int>(table.size())) return std::nullopt;
    return table[static_cast<size_t>(levelIndex)].mode;
}

std::optional<Links> AdLinks() {
    auto ads = AdsManager::instance;
    if (!ads || !ads->AndroidAdData) return std::nullopt;
    const AdsData& d = *ads->AndroidAdData;
    return Links{d.RateUs, d.MoreGames, d.PrivacyPolicy};
}

}  // namespace game::runwide
