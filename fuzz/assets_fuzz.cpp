// The data asset loaders: the first byte picks a record type, the rest is the asset's JSON. The
// record is read as an asset file is (ranges checked, wrong types reported); the shop catalogue
// then lays out a level's goods from it and the level's task list starts a task manager.
#include "FuzzGame.h"

#include "ads/AdsManager.h"
#include "content/StoreContent.h"
#include "conversation/ChatData.h"
#include "data/EconomyRecords.h"
#include "data/PlayerPrefData.h"
#include "data/ShopItem.h"
#include "ordering/WebStore.h"
#include "tasks/RankManager.h"
#include "tasks/TaskData.h"
#include "tasks/TaskManager.h"

#include "platform/engine/Resources.h"

namespace {

template <class T>
std::shared_ptr<T> Read(engine::Engine& eng, const std::optional<engine::Json>& j) {
    auto obj = std::make_shared<T>();
    if (!j) return obj;
    std::vector<std::string> outOfRange, wrongType;
    engine::ReadContext ctx;
    ctx.outOfRange = &outOfRange;
    ctx.wrongType = &wrongType;
    const bool shaped = engine::FromJson(*j, *obj, ctx);
    eng.resources().NoteAssetRead("fuzzed", shaped, outOfRange, wrongType);
    return obj;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Engine& eng = fuzz::StoreGame();
    engine::Engine::Scope running(eng);
    const auto in = fuzz::Split(data, size, 8);
    const auto j = engine::ParseJson(in.text);
    auto& w = eng.world();
    switch (in.which) {
        case 0: Read<game::AdsData>(eng, j); break;
        case 1: Read<game::ChatScriptable>(eng, j); break;
        case 2: Read<game::PlayerPrefScriptibal>(eng, j); break;
        case 3: Read<game::RankScriptableObject>(eng, j); break;
        case 4: Read<game::StoreItemsScriptableObject>(eng, j); break;
        case 5: Read<game::StoreSystemScriptableObject>(eng, j); break;
        case 6: {
            // The catalogue in place of the authored one while one level's goods are laid out.
            auto cat = Read<game::ShopItemScriptable>(eng, j);
            auto before = eng.resources().LoadAsset<game::ShopItemScriptable>("ShopItemScriptable");
            eng.resources().SetAsset("ShopItemScriptable", cat);
            engine::GameObject* root = nullptr;
            w.Construct([&] { root = &w.CreateObject("FuzzLevel"); });
            engine::Handle<engine::GameObject> kept(root);
            game::LayOutLevelGoods(*root, static_cast<int>(in.text.size() % 5), game::Modes::Story);
            if (auto* g = kept.get()) w.Destroy(g);
            fuzz::Frames(eng, 1);
            eng.resources().SetAsset("ShopItemScriptable", before);
            break;
        }
        default: {
            auto list = Read<game::taskscriptableobject>(eng, j);
            engine::GameObject* go = nullptr;
            w.Construct([&] {
                go = &w.CreateObject("FuzzTasks");
                go->SetActive(false);
                go->AddComponent<game::TaskManager>().OriginalTask = list;
            });
            engine::Handle<engine::GameObject> kept(go);
            go->SetActive(true);
            fuzz::Frames(eng, 1);
            if (auto* g = kept.get()) w.Destroy(g);
            fuzz::Frames(eng, 1);
            break;
        }
    }
    eng.log().Clear();
    return 0;
}
