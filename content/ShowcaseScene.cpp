// The showcase: the story store with the camera walking its length and back, then standing to
// look across it. Opened with --showcase.
#include "content/Scenes.h"
#include "content/StoreContent.h"
#include "core/Utilities.h"
#include "platform/engine/Camera.h"

namespace game::content {

void BuildShowcaseScene(engine::World& w) {
    w.Construct([&] {
        // The store sits where the walk runs: x from 20 to 35.5.
        auto& store = w.CreateObject("Store");
        store.transform().setLocalPosition({27.75f, 0.f, 0.f});
        BuildStoreVariant(store, Modes::Story);

        // The walker faces the entrance (its left is +x); its camera looks back into the store.
        auto& walker = w.CreateObject("Presentation");
        walker.transform().setLocalPosition({21.f, 2.4f, -6.4f});
        walker.transform().setEulerAngles({0.f, 180.f, 0.f});
        walker.AddComponent<Presentation>();
        auto& eye = w.CreateObject("ShowcaseCamera", &walker);
        eye.tag = "MainCamera";
        eye.transform().setLocalEulerAngles({18.f, 180.f, 0.f});
        eye.AddComponent<engine::Camera>();
    });
}

}  // namespace game::content
