#pragma once
// The character's looks from the outfits chosen in the character store: part groups of a model
// switched on and off, and textures swapped on the model's shared materials. A model marked as
// the player's wears the saved choices ("PlayerSelection"). CharacterRotationInStore turns the
// store's preview model with an on-screen joystick.

#include "data/EconomyRecords.h"

#include "platform/engine/Object.h"
#include "platform/engine/ui/UiJoystick.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class CharacterStore : public engine::Component {
  public:
    // One variant of a part group, selected by the shop item with the same ID.
    struct GameObjectDetail {
        std::string ID;
        engine::Handle<engine::GameObject> objectReferance;
        std::string ObjectTexture;   // picture put on MainMaterial (resource path; may be empty)
        std::string MainMaterial;    // the model material whose main texture changes (may be empty)
        std::string MaterialObject;  // a material whose texture is copied when no ObjectTexture
        SM_RECORD(GameObjectDetail, ID, objectReferance, ObjectTexture, MainMaterial,
                  MaterialObject)
    };
    // One switchable part group; its ID is the shop tab it belongs to.
    struct CharacterChange {
        std::string ID;
        engine::Handle<engine::GameObject> EnableThis;
        std::vector<engine::Handle<engine::GameObject>> DisableThis;
        std::vector<GameObjectDetail> gameObjectDetail;
        SM_RECORD(CharacterChange, ID, EnableThis, DisableThis, gameObjectDetail)
    };

    SM_COMPONENT(CharacterStore, Items, bodyObjects, SelectedItems, isPlayer, allItemsTab)

    // The group that is never applied.
    static constexpr const char* kBags = "Bags";

    std::shared_ptr<StoreItemsScriptableObject> Items;
    std::vector<CharacterChange> bodyObjects;
    std::vector<SaveItems> SelectedItems;
    bool isPlayer = false;
    std::vector<StoreTabs> allItemsTab;

    void Awake() override;
    // A player's model puts on the saved choices.
    void OnEnable() override;

    // Applies one choice to every group of that tab.
    void Change(std::string CurrentTabName, ItemCost SelectedItem);
    // Change by item ID (scripts).
    void ChangeTo(std::string CurrentTabName, std::string id);

  private:
    void ApplySaved();
};

// On a player's model: wears the bag the player bought and chose. Trying a bag on in the shop
// leaves the model as it is (CharacterStore never applies the Bags group); the saved choice of
// the Bags tab ("PlayerSelection") shows its variant below `Bags`, the model's group object
// whose children are named by item ID, each time the model is enabled and whenever the shop
// applies a choice (Refresh, bound to the shop's UseItemAction).
class WornBag : public engine::Component {
    SM_COMPONENT(WornBag, Bags, worn)
  public:
    engine::Handle<engine::GameObject> Bags;
    std::string worn;  // run time: the item ID shown, empty for none

    void OnEnable() override;
    // Shows the saved choice again (the arguments of the shop's event are not used: a try-on
    // is not a choice).
    void Refresh(std::string tabName, ItemCost item);
    void Show();
};

// On the character store's screen: the 3D preview is shown only while the screen is (drawn
// behind the other menus it would only cost frames).
class CharacterPreviewSwitch : public engine::Component {
    SM_COMPONENT(CharacterPreviewSwitch, Preview)
  public:
    engine::Handle<engine::GameObject> Preview;

    void OnEnable() override;
    void OnDisable() override;
};

// On the preview's root: frames the character in the part of the screen the ad banner leaves,
// as if the camera drew into that band alone. The camera keeps its place (the tabs' close-ups
// glide it); the stage is scaled about its floor and lifted instead, so what the full screen
// would show from top to bottom shows between the top and the banner's strip.
class PreviewFraming : public engine::Component {
    SM_COMPONENT(PreviewFraming, Camera, scale, lift)
  public:
    engine::Handle<engine::GameObject> Camera;
    float scale = 1.f;  // run time: the stage's scale and lift now
    float lift = 0.f;

    void LateUpdate() override;
};

class CharacterRotationInStore : public engine::Component {
    SM_COMPONENT(CharacterRotationInStore, character, joystick, speed, rotationValue,
                 initialRotation)
  public:
    engine::Handle<engine::GameObject> character;
    engine::Handle<engine::ui::Joystick> joystick;
    float speed = 1.f;  // degrees per call per unit of input
    float rotationValue = 0.f;
    glm::vec3 initialRotation{0.f};

    void Awake() override;
    void OnDisable() override;
    // Called every frame while the preview is shown.
    void Update() override { RotateCharacter(); }
    void RotateCharacter();
    // Sets the model's initial angles again (when the model is put in place after creation).
    void TakeInitialRotation();
};

}  // namespace game

namespace engine {
class TypeRegistry;
}

namespace game {
// The character store's types and public operations (inventory/CharacterStoreTypes.cpp).
void RegisterCharacterStoreTypes(engine::TypeRegistry& types);
}  // namespace game
