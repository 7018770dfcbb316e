#pragma once
// The settings screen: background music and sound switches and the three graphics quality
// levels, all kept in the saved record. SavedQuality applies the saved level once at start.
// ConcentForm: the user agreement shown until the player accepts it once, with the privacy link;
// it hands the player's consent to the ad and analytics services.

#include "platform/engine/Object.h"
#include "platform/engine/ui/Ui.h"

#include <cstdint>
#include <string>

namespace game {

class SettingHandler : public engine::Component {
  public:
    struct Quality {
        enum class Type : int32_t { Low = 0, Medium = 1, High = 2 };
        Type type = Type::Low;
        engine::Handle<engine::ui::Image> QualityButton;
        SM_RECORD(Quality, type, QualityButton)
    };

    SM_COMPONENT(SettingHandler, lowQuality, mediumQuality, highQuality, currentQuality, Music,
                 Sound, OnMusic, OffMusic, OnSound, OffSound)

    Quality lowQuality{Quality::Type::Low, {}};
    Quality mediumQuality{Quality::Type::Medium, {}};
    Quality highQuality{Quality::Type::High, {}};
    Quality currentQuality;
    engine::Handle<engine::ui::Button> Music;
    engine::Handle<engine::ui::Button> Sound;
    engine::Handle<engine::GameObject> OnMusic, OffMusic;
    engine::Handle<engine::GameObject> OnSound, OffSound;

    void SetMusic(bool value);
    void SetSound(bool value);
    void SetQuality(int32_t level);
    // What the music and sound buttons run: switch to the other state.
    void MusicFlip();
    void SoundFlip();

    void Awake() override;
    void OnEnable() override;

    // Whether `level` names one of the quality levels (0, 1 or 2).
    static bool IsQualityLevel(int32_t level) { return level >= 0 && level <= 2; }

  private:
    void ShowSelected();
    bool wired_ = false;
};

// Applies the saved quality level once when the game starts; a saved value outside 0-2 is
// left alone (the engine keeps its default). `applied` is the level set, -1 for none.
class SavedQuality : public engine::Component {
    SM_COMPONENT(SavedQuality, applied)
  public:
    int32_t applied = -1;
    void Start() override;
};

class ConcentForm : public engine::Component {
    SM_COMPONENT(ConcentForm)
  public:
    // Settings-store key present (1) once the player accepted the agreement.
    static constexpr const char* kAgreementKey = "UserAgreement";

    void SaveData();
    void GoToPrivacyPolicy();
    void LoadData();

    void Start() override;

    // Hands the consent state to the ad and analytics services of `eng`.
    static void PassConsent(engine::Engine& eng, bool granted);
};

SM_ENUM(SettingHandler::Quality::Type, Low, Medium, High)

}  // namespace game
