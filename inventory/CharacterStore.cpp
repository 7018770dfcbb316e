/*
 * Dresses a character model from the shop's choices and runs the preview around it. When a
 * player's model is enabled, it reads the saved choices from the settings and passes them one by
 * one to Change, which switches part objects and rewrites the textures of materials looked up by
 * name. Bags take another path: Change skips them, and WornBag shows the saved one. The other
 * components show the preview together with its screen, fit the stage beside the ad banner and
 * turn the model by joystick.
 */
#include "inventory/CharacterStore.h"

#include "ads/AdsManager.h"
#include "economy/StoreUIManager.h"
#include "platform/engine/Camera.h"
#include "platform/services/AdNetwork.h"
#include "platform/engine/Engine.h"
#include "platform/scene/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

void SetMainTexture(engine::Engine& eng, const std::string& material, const std::string& texture) {
    if (auto m = eng.resources().Get<engine::Material>(material)) m->mainTexture = texture;
}

}  // namespace

void CharacterStore::Awake() {
    if (Items) allItemsTab = Items->EconomyData.consumableItems.PlayerSelectionItems;
}

void CharacterStore::OnEnable() {
    ApplySaved();
}

// Without a saved entry, or when its text does not parse, the choices already in SelectedItems are
// applied instead. They go on in list order, so of two entries for the same tab the later one
// wins.
void CharacterStore::ApplySaved() {
    if (!isPlayer) return;
    auto& store = engine().settings();
    if (store.HasKey(StoreUIManager::kPlayerSelectionKey)) {
        PurchasedItems saved;
        if (engine::FromJsonText(store.GetString(StoreUIManager::kPlayerSelectionKey), saved))
            SelectedItems = std::move(saved.PurchasedSave);
    }
    for (const auto& s : SelectedItems) Change(s.tabName, s.savedItems);
}

void CharacterStore::Change(std::string CurrentTabName, ItemCost SelectedItem) {
    for (auto& group : bodyObjects) {
        if (group.ID == kBags || group.ID != CurrentTabName) continue;
        bool known = false;
        for (const auto& v : group.gameObjectDetail) known = known || v.ID == SelectedItem.ID;
        if (!known) {
            // An unknown ID would leave the group with every variant off.
            engine().log().Info("{} has no variant {}; the group stays as it was", group.ID,
                                SelectedItem.ID);
            continue;
        }
        // Switching off comes first, so an object listed in both DisableThis and EnableThis ends
        // up on.
        for (auto& off : group.DisableThis)
            if (auto* go = off.get()) go->SetActive(false);
        if (auto* on = group.EnableThis.get()) on->SetActive(true);
        for (auto& v : group.gameObjectDetail)
            if (auto* go = v.objectReferance.get()) go->SetActive(false);
        // The loop does not stop at the first match: variants sharing an ID are all shown.
        for (auto& v : group.gameObjectDetail) {
            if (v.ID != SelectedItem.ID) continue;
            if (auto* go = v.objectReferance.get()) {
                engine().log().Info("{} is active", SelectedItem.ID);
                go->SetActive(true);
            }
            // ObjectTexture takes precedence; MaterialObject is read only when it is empty. If the
            // source material is not found, the main material keeps its present texture.
            if (!v.MainMaterial.empty() && v.ObjectTexture.empty()) {
                engine().log().Info("seletect tab is {} : seleted id : {}", CurrentTabName,
                                    SelectedItem.ID);
                if (auto from = engine().resources().Get<engine::Material>(v.MaterialObject))
                    SetMainTexture(engine(), v.MainMaterial, from->mainTexture);
            }
            if (!v.ObjectTexture.empty()) {
                engine().log().Info("Change Texture with seletect tab is {} : seleted id : {}",
                                    CurrentTabName, SelectedItem.ID);
                SetMainTexture(engine(), v.MainMaterial, v.ObjectTexture);
            }
        }
    }
}

void CharacterStore::ChangeTo(std::string CurrentTabName, std::string id) {
    ItemCost item;
    item.ID = std::move(id);
    Change(std::move(CurrentTabName), std::move(item));
}

void WornBag::OnEnable() {
    Show();
}

void WornBag::Refresh(std::string, ItemCost) {
    Show();
}

void WornBag::Show() {
    // Clearing first means that no save, an unreadable one or one without a Bags entry hides every
    // named bag. The settings are read at the moment of the call, so a new choice shows only if it
    // was saved before Refresh runs.
    worn.clear();
    auto& store = engine().settings();
    PurchasedItems saved;
    if (store.HasKey(StoreUIManager::kPlayerSelectionKey) &&
        engine::FromJsonText(store.GetString(StoreUIManager::kPlayerSelectionKey), saved))
        for (const auto& s : saved.PurchasedSave)
            if (s.tabName == CharacterStore::kBags) worn = s.savedItems.ID;
    if (auto* bags = Bags.get())
        for (const auto& c : bags->children()) c->SetActive(c->name() == worn);
}

void CharacterPreviewSwitch::OnEnable() {
    if (auto* p = Preview.get()) p->SetActive(true);
}

void CharacterPreviewSwitch::OnDisable() {
    if (auto* p = Preview.get()) p->SetActive(false);
}

void PreviewFraming::LateUpdate() {
    auto* eye = Camera.get();
    auto* cam = eye ? eye->GetComponent<engine::Camera>() : nullptr;
    if (!cam) return;
    // The banner's strip, in pixels kept free at the bottom and the top.
    float bottom = 0.f, top = 0.f;
    const float screenH = static_cast<float>(std::max(1, engine().screen().height));
    auto* network = engine::services::AdNetwork::Of(engine());
    if (AdsManager* ads = AdsManager::instance.get(); network && ads)
        if (auto r = network->ViewRect(ads->bannerAdUnitId())) {
            // The rectangle's y counts down from the top edge, and its centre decides the side. On
            // a 1000 pixel screen, a banner at y 900 with height 100 has its centre at 950, so
            // bottom becomes 100 and top stays 0.
            if (r->y + r->h * 0.5f > screenH * 0.5f)
                bottom = screenH - r->y;
            else
                top = r->y + r->h;
        }
    // A point seen at height v of the full screen is to show at top + v * scale: shrink about
    // the floor below the camera's aim, and lift by what puts the aim at the band's middle.
    scale = std::clamp((screenH - bottom - top) / screenH, 0.2f, 1.f);
    // The stage's floor is the world's origin; the camera looks along +z at it.
    const glm::vec3 from = eye->transform().position();
    const float depth = std::max(0.1f, -from.z);
    const float halfView = std::tan(glm::radians(cam->fieldOfView) * 0.5f);
    // Scaling about the floor also pulls down the point level with the camera; the first term puts
    // it back. The second moves it to the middle of the free band, where depth * halfView is half
    // the visible height at the origin. With bottom 100 of 1000, scale is 0.9 and the shift is a
    // tenth of that half height: the lower screen edge lands 100 pixels up and the upper edge
    // stays put.
    lift = from.y * (1.f - scale) + (bottom - top) / screenH * depth * halfView;
    transform().setLocalScale(glm::vec3(scale));
    transform().setLocalPosition({0.f, lift, 0.f});
}

void CharacterRotationInStore::Awake() {
    TakeInitialRotation();
}

void CharacterRotationInStore::TakeInitialRotation() {
    if (auto* c = character.get()) initialRotation = c->transform().localEulerAngles();
}

// Closing the store undoes the player's turning, so the model faces its starting way at the next
// opening.
void CharacterRotationInStore::OnDisable() {
    if (auto* c = character.get()) c->transform().setLocalEulerAngles(initialRotation);
    rotationValue = 0.f;
}

void CharacterRotationInStore::RotateCharacter() {
    auto* j = joystick.get();
    if (!j) return;
    rotationValue = j->Horizontal();
    if (auto* c = character.get()) c->transform().Rotate({0.f, rotationValue * speed, 0.f});
}

}  // namespace game
