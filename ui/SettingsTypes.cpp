/*
 * Registers the settings components under their types and gives their callable methods the text
 * names by which they can be found.
 */
#include "ui/SettingsTypes.h"

#include "ui/SettingHandler.h"

namespace game {

void RegisterSettingsTypes(engine::TypeRegistry& types) {
    using S = SettingHandler;
    types.Type<S>()
        .Op("SetMusic", &S::SetMusic)
        .Op("SetSound", &S::SetSound)
        .Op("SetQuality", &S::SetQuality)
        .Op("MusicFlip", &S::MusicFlip)
        .Op("SoundFlip", &S::SoundFlip);
    // Has no operations to name: its work is done in Start.
    types.Type<SavedQuality>();
    types.Type<ConcentForm>()
        .Op("SaveData", &ConcentForm::SaveData)
        .Op("GoToPrivacyPolicy", &ConcentForm::GoToPrivacyPolicy)
        .Op("LoadData", &ConcentForm::LoadData);
}

}  // namespace game
