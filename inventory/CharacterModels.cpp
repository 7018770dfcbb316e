#include "inventory/CharacterModels.h"
#include "art/Shapes.h"
#include "art/Colour.h"

#include "art/IconCanvas.h"
#include "economy/EconomySystemManager.h"
#include "economy/StoreUIManager.h"
#include "inventory/CharacterStore.h"
#include "platform/engine/SavedText.h"
#include "platform/engine/ui/Ui.h"
#include "platform/scene/MeshRenderer.h"

#include <cmath>
#include <string>
#include <vector>

namespace game::content {

namespace {

// The saved choice of character (a value that is not 0 or 1 is set aside with a line: male).
bool FemaleChosen(engine::Engine& eng) {
    return engine::ReadSavedInt(eng.settings(), &eng.log(), kCharacterSelectedKey,
                                "character choice", 0, 0, 1) == 1;
}

using engine::GameObject;
using engine::MeshRenderer;
using engine::PrimitiveShape;
using S = PrimitiveShape;

// ---------------------------------------------------------------- the outfits

enum class Pattern { Plain, Collar, Apron, Stripes };

struct ShirtLook {
    const char* id;
    glm::vec4 main, accent;
    Pattern pattern;
};
const std::vector<ShirtLook> kShirts{
    {"ShirtWhite", Rgb(244, 244, 240), Rgb(200, 204, 212), Pattern::Collar},
    {"ShirtRed", Rgb(214, 52, 52), Rgb(150, 30, 34), Pattern::Collar},
    {"ShirtApron", Rgb(76, 170, 96), Rgb(120, 76, 44), Pattern::Apron},
    {"ShirtStripes", Rgb(240, 240, 236), Rgb(40, 70, 150), Pattern::Stripes},
};

struct PantsLook {
    const char* id;
    glm::vec4 main;
};
const std::vector<PantsLook> kPants{
    {"PantsBlue", Rgb(58, 98, 170)},
    {"PantsBlack", Rgb(40, 40, 46)},
    {"PantsKhaki", Rgb(196, 174, 124)},
};

struct ShoeLook {
    const char* id;
    glm::vec4 main, sole;
    float height;
};
const std::vector<ShoeLook> kShoes{
    {"ShoesSneakers", Rgb(246, 246, 246), Rgb(60, 130, 230), 0.08f},
    {"ShoesBoots", Rgb(120, 78, 44), Rgb(60, 40, 26), 0.17f},
    {"ShoesRed", Rgb(220, 48, 48), Rgb(250, 250, 250), 0.08f},
};

const char* const kHair[] = {"HairShort", "HairLong", "HairCap", "HairBun"};
const char* const kGlasses[] = {"GlassesNone", "GlassesRound", "Sunglasses"};
const char* const kBags[] = {"BagNone", "BagBackpack", "BagTote"};

const glm::vec4 kCapColour = Rgb(230, 70, 50);
const glm::vec4 kBackpackColour = Rgb(60, 120, 200);
const glm::vec4 kToteColour = Rgb(236, 200, 120);

std::string TexturePath(const std::string& id) {
    return "Textures/" + id;
}
std::string MaterialPath(const std::string& id) {
    return "Materials/" + id;
}
std::string IconPath(const std::string& id) {
    return "ItemsImage/" + id;
}

// ---------------------------------------------------------------- textures and icons

std::shared_ptr<engine::ui::Sprite> ShirtTexture(const ShirtLook& s) {
    IconCanvas cv(32, 32);
    cv.Rect(0.f, 0.f, 1.f, 1.f, s.main);
    switch (s.pattern) {
        case Pattern::Collar:
            cv.Rect(0.f, 0.f, 1.f, 0.12f, s.accent);
            cv.Rect(0.46f, 0.12f, 0.54f, 0.5f, s.accent * glm::vec4(1, 1, 1, 0.5f));
            break;
        case Pattern::Apron:
            cv.Rect(0.2f, 0.3f, 0.8f, 1.f, s.accent);
            cv.Rect(0.2f, 0.f, 0.28f, 0.3f, s.accent);
            cv.Rect(0.72f, 0.f, 0.8f, 0.3f, s.accent);
            cv.Rect(0.34f, 0.56f, 0.66f, 0.72f, s.accent * glm::vec4(0.75f, 0.75f, 0.75f, 1.f));
            break;
        case Pattern::Stripes:
            for (int i = 0; i < 8; i += 2) cv.Rect(0.f, i / 8.f, 1.f, (i + 1) / 8.f, s.accent);
            break;
        case Pattern::Plain:
            break;
    }
    return std::move(cv).ToSprite(TexturePath(s.id));
}

std::shared_ptr<engine::ui::Sprite> PantsTexture(const PantsLook& p) {
    IconCanvas cv(32, 32);
    cv.Rect(0.f, 0.f, 1.f, 1.f, p.main);
    cv.Rect(0.f, 0.f, 1.f, 0.08f, p.main * glm::vec4(0.7f, 0.7f, 0.7f, 1.f));  // waistband
    cv.Rect(0.48f, 0.08f, 0.52f, 1.f, p.main * glm::vec4(0.85f, 0.85f, 0.85f, 1.f));
    return std::move(cv).ToSprite(TexturePath(p.id));
}

const glm::vec4 kSkinIcon = Rgb(240, 196, 160);
const glm::vec4 kHairIcon = Rgb(90, 58, 36);

IconCanvas NewIcon() {
    IconCanvas cv(64, 64);
    cv.Tile(kIconTile);
    return cv;
}

void TeeShirt(IconCanvas& cv, const ShirtLook& s) {
    cv.Rect(0.30f, 0.22f, 0.70f, 0.86f, s.main);
    cv.Rect(0.14f, 0.22f, 0.30f, 0.44f, s.main);
    cv.Rect(0.70f, 0.22f, 0.86f, 0.44f, s.main);
    cv.Ellipse(0.5f, 0.22f, 0.09f, 0.05f, kIconTile);
    switch (s.pattern) {
        case Pattern::Collar:
            cv.Rect(0.30f, 0.22f, 0.70f, 0.27f, s.accent);
            break;
        case Pattern::Apron:
            cv.Rect(0.36f, 0.44f, 0.64f, 0.86f, s.accent);
            break;
        case Pattern::Stripes:
            for (int i = 0; i < 5; ++i)
                cv.Rect(0.30f, 0.30f + 0.12f * static_cast<float>(i), 0.70f,
                        0.35f + 0.12f * static_cast<float>(i), s.accent);
            break;
        case Pattern::Plain:
            break;
    }
}

void Face(IconCanvas& cv) {
    cv.Ellipse(0.5f, 0.56f, 0.22f, 0.25f, kSkinIcon);
    cv.Ellipse(0.42f, 0.56f, 0.025f, 0.03f, kIconEdge);
    cv.Ellipse(0.58f, 0.56f, 0.025f, 0.03f, kIconEdge);
}

void HairIcon(IconCanvas& cv, std::string_view id) {
    if (id == "HairLong") cv.Rect(0.26f, 0.40f, 0.74f, 0.90f, kHairIcon);
    Face(cv);
    if (id == "HairCap") {
        cv.Ellipse(0.5f, 0.40f, 0.25f, 0.14f, kCapColour);
        cv.Rect(0.5f, 0.38f, 0.90f, 0.44f, kCapColour);
        return;
    }
    cv.Ellipse(0.5f, 0.38f, 0.24f, 0.14f, kHairIcon);
    if (id == "HairBun") cv.Ellipse(0.5f, 0.18f, 0.10f, 0.08f, kHairIcon);
}

void PantsIcon(IconCanvas& cv, const PantsLook& p) {
    cv.Rect(0.28f, 0.14f, 0.72f, 0.32f, p.main);
    cv.Rect(0.28f, 0.30f, 0.47f, 0.88f, p.main);
    cv.Rect(0.53f, 0.30f, 0.72f, 0.88f, p.main);
    cv.Rect(0.28f, 0.14f, 0.72f, 0.18f, p.main * glm::vec4(0.7f, 0.7f, 0.7f, 1.f));
}

void ShoeIcon(IconCanvas& cv, const ShoeLook& s) {
    const float top = s.height > 0.1f ? 0.24f : 0.46f;
    cv.Rect(0.22f, top, 0.52f, 0.74f, s.main);
    cv.Ellipse(0.58f, 0.66f, 0.22f, 0.10f, s.main);
    cv.Rect(0.18f, 0.74f, 0.84f, 0.82f, s.sole);
}

void GlassesIcon(IconCanvas& cv, std::string_view id) {
    if (id == "GlassesNone") {
        cv.Fill(
            [](float u, float v) {
                const float d = std::hypot(u - 0.5f, v - 0.5f);
                return (d <= 0.3f && d >= 0.24f) || (std::abs(u - v) < 0.04f && d < 0.27f);
            },
            Rgb(200, 70, 70));
        return;
    }
    const bool sun = id == "Sunglasses";
    for (float cx : {0.32f, 0.68f}) {
        cv.Ellipse(cx, 0.5f, 0.16f, sun ? 0.11f : 0.14f, kIconEdge);
        cv.Ellipse(cx, 0.5f, 0.12f, sun ? 0.08f : 0.10f,
                   sun ? Rgb(30, 30, 40) : Rgb(200, 230, 250));
    }
    cv.Rect(0.44f, 0.46f, 0.56f, 0.50f, kIconEdge);
}

void BagIcon(IconCanvas& cv, std::string_view id) {
    if (id == "BagNone") {
        GlassesIcon(cv, "GlassesNone");
        return;
    }
    if (id == "BagBackpack") {
        cv.Rect(0.28f, 0.26f, 0.72f, 0.86f, kBackpackColour);
        cv.Ellipse(0.5f, 0.28f, 0.22f, 0.1f, kBackpackColour);
        cv.Rect(0.36f, 0.56f, 0.64f, 0.76f, kBackpackColour * glm::vec4(0.8f, 0.8f, 0.8f, 1.f));
        return;
    }
    cv.Fill(
        [](float u, float v) {
            const float d = std::hypot(u - 0.5f, (v - 0.40f) * 1.3f);
            return d <= 0.2f && d >= 0.15f && v < 0.40f;
        },
        kIconEdge);
    cv.Rect(0.22f, 0.40f, 0.78f, 0.86f, kToteColour);
}

void Register(engine::Engine& eng, const std::string& path, std::shared_ptr<engine::ui::Sprite> s) {
    eng.resources().Register<engine::ui::Sprite>(path, std::move(s));
}

template <class Paint>
void RegisterIcon(engine::Engine& eng, const std::string& id, Paint paint) {
    IconCanvas cv = NewIcon();
    paint(cv);
    Register(eng, IconPath(id), std::move(cv).ToSprite(IconPath(id)));
}

void RegisterMaterial(engine::Engine& eng, const std::string& path, const std::string& texture) {
    auto m = std::make_shared<engine::Material>();
    m->name = path;
    m->mainTexture = texture;
    eng.resources().Register<engine::Material>(path, m);
}

// ---------------------------------------------------------------- models

struct Figure {
    bool female;
    glm::vec4 skin, hair;
    float shoulder;  // half the shoulder width
    float hip;       // half the hip width
};

GameObject& Child(GameObject& parent, const std::string& name) {
    return parent.world().CreateObject(name, &parent);
}

void BuildHair(GameObject& group, const Figure& f, const std::string& id) {
    GameObject& go = Child(group, id);
    const glm::vec4 h = f.hair;
    const float top = 1.68f;
    if (id == "HairCap") {
        Draw(go, S::Sphere, h, {0, top - 0.03f, -0.01f}, {0.275f, 0.14f, 0.275f});
        Draw(go, S::Cylinder, kCapColour, {0, top + 0.02f, 0}, {0.285f, 0.09f, 0.285f});
        Draw(go, S::Sphere, kCapColour, {0, top + 0.05f, 0}, {0.28f, 0.1f, 0.28f});
        Draw(go, S::Box, kCapColour, {0, top - 0.01f, 0.17f}, {0.2f, 0.02f, 0.14f});
        if (f.female) Draw(go, S::Box, h, {0, 1.5f, -0.12f}, {0.2f, 0.24f, 0.06f});
        return;
    }
    Draw(go, S::Sphere, h, {0, top, -0.01f}, {0.285f, 0.17f, 0.285f});
    // The sides over the ears, down to the jaw for the women's cut.
    const float sideDrop = f.female ? 0.16f : 0.02f;
    Draw(go, S::Box, h, {0, top - 0.04f - sideDrop * 0.5f, -0.05f},
         {0.285f, 0.08f + sideDrop, 0.19f});
    if (id == "HairLong")
        Draw(go, S::Box, h, {0, f.female ? 1.42f : 1.5f, -0.11f},
             {0.28f, f.female ? 0.44f : 0.28f, 0.08f});
    if (id == "HairBun") Draw(go, S::Sphere, h, {0, top + 0.1f, -0.1f}, {0.13f, 0.13f, 0.13f});
}

void BuildShoes(GameObject& group, const ShoeLook& s) {
    GameObject& go = Child(group, s.id);
    for (float x : {-0.1f, 0.1f}) {
        Draw(go, S::Box, s.main, {x, s.height * 0.5f + 0.02f, 0.03f}, {0.12f, s.height, 0.26f});
        Draw(go, S::Box, s.sole, {x, 0.012f, 0.03f}, {0.125f, 0.024f, 0.27f});
    }
}

void BuildGlasses(GameObject& group, const std::string& id) {
    GameObject& go = Child(group, id);
    const bool sun = id == "Sunglasses";
    const glm::vec4 frame = Rgb(40, 40, 48);
    const glm::vec4 lens = sun ? Rgb(25, 25, 35) : Rgb(200, 230, 250);
    for (float x : {-0.055f, 0.055f}) {
        Draw(go, S::Cylinder, frame, {x, 1.615f, 0.128f}, {0.085f, 0.012f, 0.07f}, {90, 0, 0});
        Draw(go, S::Cylinder, lens, {x, 1.615f, 0.136f}, {0.068f, 0.006f, 0.056f}, {90, 0, 0});
    }
    Draw(go, S::Box, frame, {0, 1.622f, 0.13f}, {0.04f, 0.012f, 0.012f});
}

void BuildBag(GameObject& group, const std::string& id) {
    GameObject& go = Child(group, id);
    if (id == "BagBackpack") {
        Draw(go, S::Box, kBackpackColour, {0, 1.12f, -0.19f}, {0.32f, 0.38f, 0.14f});
        Draw(go, S::Box, kBackpackColour * glm::vec4(0.8f, 0.8f, 0.8f, 1.f), {0, 1.02f, -0.27f},
             {0.24f, 0.14f, 0.04f});
    } else {
        Draw(go, S::Box, kToteColour, {0.3f, 0.78f, 0.02f}, {0.06f, 0.3f, 0.3f});
        Draw(go, S::Box, kToteColour * glm::vec4(0.8f, 0.8f, 0.8f, 1.f), {0.3f, 1.02f, 0.02f},
             {0.02f, 0.22f, 0.14f});
    }
}

CharacterStore::CharacterChange Group(std::string id) {
    CharacterStore::CharacterChange g;
    g.ID = std::move(id);
    return g;
}

CharacterStore::GameObjectDetail Variant(std::string id, GameObject* object) {
    CharacterStore::GameObjectDetail d;
    d.ID = std::move(id);
    if (object) d.objectReferance = engine::Handle<GameObject>(object);
    return d;
}

}  // namespace

void AddCharacterArt(engine::Engine& eng) {
    for (const auto& s : kShirts) {
        Register(eng, TexturePath(s.id), ShirtTexture(s));
        RegisterIcon(eng, s.id, [&](IconCanvas& cv) { TeeShirt(cv, s); });
    }
    for (const auto& p : kPants) {
        Register(eng, TexturePath(p.id), PantsTexture(p));
        RegisterMaterial(eng, MaterialPath(p.id), TexturePath(p.id));
        RegisterIcon(eng, p.id, [&](IconCanvas& cv) { PantsIcon(cv, p); });
    }
    for (const auto& s : kShoes) RegisterIcon(eng, s.id, [&](IconCanvas& cv) { ShoeIcon(cv, s); });
    for (const char* h : kHair) RegisterIcon(eng, h, [&](IconCanvas& cv) { HairIcon(cv, h); });
    for (const char* g : kGlasses)
        RegisterIcon(eng, g, [&](IconCanvas& cv) { GlassesIcon(cv, g); });
    for (const char* b : kBags) RegisterIcon(eng, b, [&](IconCanvas& cv) { BagIcon(cv, b); });
    // Tab icons: a typical item of each tab.
    RegisterIcon(eng, "TabHair", [](IconCanvas& cv) { HairIcon(cv, "HairShort"); });
    RegisterIcon(eng, "TabShirts", [](IconCanvas& cv) { TeeShirt(cv, kShirts[1]); });
    RegisterIcon(eng, "TabPants", [](IconCanvas& cv) { PantsIcon(cv, kPants[0]); });
    RegisterIcon(eng, "TabShoes", [](IconCanvas& cv) { ShoeIcon(cv, kShoes[0]); });
    RegisterIcon(eng, "TabAccessories", [](IconCanvas& cv) { GlassesIcon(cv, "GlassesRound"); });
    RegisterIcon(eng, "TabBags", [](IconCanvas& cv) { BagIcon(cv, "BagBackpack"); });

    // The shared materials start with the first item of their tabs.
    if (!eng.resources().Get<engine::Material>(kShirtMaterial))
        RegisterMaterial(eng, kShirtMaterial, TexturePath(kShirts.front().id));
    if (!eng.resources().Get<engine::Material>(kPantsMaterial))
        RegisterMaterial(eng, kPantsMaterial, TexturePath(kPants.front().id));
}

GameObject& BuildCharacterModel(GameObject& parent, bool female, bool isPlayer) {
    auto& w = parent.world();
    GameObject* rootPtr = nullptr;
    w.Construct([&] {
        const Figure f = female ? Figure{true, Rgb(238, 192, 158), Rgb(150, 72, 40), 0.19f, 0.17f}
                                : Figure{false, Rgb(226, 176, 138), Rgb(78, 52, 34), 0.22f, 0.16f};
        GameObject& root = Child(parent, female ? "Female" : "Male");
        rootPtr = &root;

        GameObject& body = Child(root, "Body");
        // Legs and hips in the trousers' material.
        for (float x : {-0.095f, 0.095f})
            Draw(body, S::Box, glm::vec4(1.f), {x, 0.5f, 0.f}, {0.15f, 0.8f, 0.17f}, {},
                 kPantsMaterial);
        Draw(body, S::Box, glm::vec4(1.f), {0, 0.9f, 0.f}, {f.hip * 2.f + 0.04f, 0.16f, 0.2f}, {},
             kPantsMaterial);
        // Torso and sleeves in the shirt's material.
        Draw(body, S::Box, glm::vec4(1.f), {0, 1.2f, 0.f}, {f.shoulder * 2.f, 0.46f, 0.24f}, {},
             kShirtMaterial);
        if (f.female)
            Draw(body, S::Box, glm::vec4(1.f), {0, 1.0f, 0.f}, {f.hip * 2.f, 0.1f, 0.21f}, {},
                 kShirtMaterial);
        for (float side : {-1.f, 1.f}) {
            const float x = side * (f.shoulder + 0.06f);
            Draw(body, S::Capsule, glm::vec4(1.f), {x, 1.2f, 0.f}, {0.22f, 0.36f, 0.22f},
                 {0, 0, side * 6.f}, kShirtMaterial);
            Draw(body, S::Capsule, f.skin, {x + side * 0.02f, 0.96f, 0.f}, {0.18f, 0.26f, 0.18f});
            Draw(body, S::Sphere, f.skin, {x + side * 0.025f, 0.8f, 0.f}, {0.1f, 0.11f, 0.1f});
        }
        // Neck and head.
        Draw(body, S::Cylinder, f.skin, {0, 1.46f, 0.f}, {0.1f, 0.08f, 0.1f});
        Draw(body, S::Sphere, f.skin, {0, 1.6f, 0.f}, {0.25f, 0.28f, 0.25f});
        for (float x : {-0.055f, 0.055f}) {
            Draw(body, S::Sphere, Rgb(40, 36, 40), {x, 1.615f, 0.115f}, {0.035f, 0.04f, 0.02f});
            Draw(body, S::Sphere, f.skin, {x * 2.35f, 1.6f, 0.f}, {0.04f, 0.07f, 0.05f});
            if (f.female)
                Draw(body, S::Sphere, Rgb(250, 200, 60), {x * 2.4f, 1.54f, 0.f},
                     {0.025f, 0.025f, 0.025f});
        }
        Draw(body, S::Box, Rgb(170, 80, 70), {0, 1.53f, 0.118f}, {0.06f, 0.014f, 0.01f});
        Draw(body, S::Sphere, f.skin * glm::vec4(0.95f, 0.92f, 0.92f, 1.f), {0, 1.575f, 0.125f},
             {0.04f, 0.05f, 0.04f});

        auto& store = root.AddComponent<CharacterStore>();
        store.isPlayer = isPlayer;
        if (auto* wallet = EconomySystemManager::instance.get()) store.Items = wallet->Economy;
        if (!store.Items)
            store.Items = w.engine().resources().LoadAsset<StoreItemsScriptableObject>(
                "StoreItemsScriptableObject");

        // Part groups, each with its variants.
        GameObject& hair = Child(root, "Hair");
        auto hairGroup = Group("Hair");
        for (const char* id : kHair) {
            BuildHair(hair, f, id);
            hairGroup.gameObjectDetail.push_back(Variant(id, hair.Find(id)));
        }
        auto shirts = Group("Shirts");
        for (const auto& s : kShirts) {
            auto v = Variant(s.id, nullptr);
            v.ObjectTexture = TexturePath(s.id);
            v.MainMaterial = kShirtMaterial;
            shirts.gameObjectDetail.push_back(std::move(v));
        }
        auto pants = Group("Pants");
        for (const auto& p : kPants) {
            auto v = Variant(p.id, nullptr);
            v.MainMaterial = kPantsMaterial;
            v.MaterialObject = MaterialPath(p.id);
            pants.gameObjectDetail.push_back(std::move(v));
        }
        GameObject& shoes = Child(root, "Shoes");
        auto shoeGroup = Group("Shoes");
        for (const auto& s : kShoes) {
            BuildShoes(shoes, s);
            shoeGroup.gameObjectDetail.push_back(Variant(s.id, shoes.Find(s.id)));
        }
        GameObject& glasses = Child(root, "Accessories");
        auto glassGroup = Group("Accessories");
        glassGroup.gameObjectDetail.push_back(Variant(kGlasses[0], nullptr));
        for (size_t i = 1; i < std::size(kGlasses); ++i) {
            BuildGlasses(glasses, kGlasses[i]);
            glassGroup.gameObjectDetail.push_back(Variant(kGlasses[i], glasses.Find(kGlasses[i])));
        }
        GameObject& bags = Child(root, "Bags");
        auto bagGroup = Group(CharacterStore::kBags);
        bagGroup.gameObjectDetail.push_back(Variant(kBags[0], nullptr));
        for (size_t i = 1; i < std::size(kBags); ++i) {
            BuildBag(bags, kBags[i]);
            bagGroup.gameObjectDetail.push_back(Variant(kBags[i], bags.Find(kBags[i])));
        }

        // The authored looks until a choice is applied.
        for (const auto& c : hair.children())
            c->SetActive(c->name() == (f.female ? "HairLong" : "HairShort"));
        for (const auto& c : shoes.children()) c->SetActive(c->name() == kShoes.front().id);
        for (const auto& c : glasses.children()) c->SetActive(false);
        for (const auto& c : bags.children()) c->SetActive(false);

        store.bodyObjects = {std::move(hairGroup), std::move(shirts),     std::move(pants),
                             std::move(shoeGroup), std::move(glassGroup), std::move(bagGroup)};
        if (isPlayer) root.AddComponent<WornBag>().Bags = engine::Handle<GameObject>(&bags);
    });
    return *rootPtr;
}

void BuildCharacterPreview(engine::World& w, GameObject& camera) {
    w.Construct([&] {
        GameObject& root = w.CreateObject("CharacterPreview");
        // A little corner of the store behind the character.
        GameObject& stage = Child(root, "Stage");
        Draw(stage, S::Box, Rgb(214, 210, 200), {0, -0.05f, 1.f}, {12.f, 0.1f, 10.f});
        Draw(stage, S::Cylinder, Rgb(255, 138, 61), {0, 0.02f, 0}, {1.5f, 0.04f, 1.5f});
        Draw(stage, S::Cylinder, Rgb(255, 255, 255), {0, 0.03f, 0}, {1.3f, 0.04f, 1.3f});
        Draw(stage, S::Box, Rgb(236, 228, 210), {0, 2.f, 3.2f}, {12.f, 4.f, 0.2f});
        Draw(stage, S::Box, Rgb(60, 130, 90), {0, 0.15f, 3.08f}, {12.f, 0.3f, 0.04f});
        const glm::vec4 goods[] = {Rgb(214, 52, 52), Rgb(250, 200, 30), Rgb(60, 120, 200),
                                   Rgb(76, 170, 96), Rgb(250, 140, 20)};
        for (float x : {-2.2f, 2.2f}) {
            Draw(stage, S::Box, Rgb(235, 240, 245), {x, 1.f, 2.85f}, {1.9f, 2.f, 0.5f});
            for (int row = 0; row < 3; ++row)
                for (int i = 0; i < 5; ++i)
                    Draw(stage, S::Box, goods[(i + row) % 5],
                         {x - 0.72f + 0.36f * static_cast<float>(i),
                          0.45f + 0.55f * static_cast<float>(row), 2.7f},
                         {0.24f, 0.3f, 0.18f});
        }

        GameObject& turntable = Child(root, "Turntable");
        turntable.transform().setLocalEulerAngles({0.f, 180.f, 0.f});  // facing the camera
        GameObject& male = BuildCharacterModel(turntable, false, true);
        GameObject& female = BuildCharacterModel(turntable, true, true);
        const bool isFemale = FemaleChosen(w.engine());
        male.SetActive(!isFemale);
        female.SetActive(isFemale);

        // The kept character store screen works on the models of this scene.
        auto* maleStore = male.GetComponent<CharacterStore>();
        auto* femaleStore = female.GetComponent<CharacterStore>();
        engine::Handle<GameObject> m(&male), fe(&female);
        for (auto* screen : w.FindObjectsOfType<StoreUIManager>(true)) {
            if (!screen->PlayerStore) continue;
            screen->UseItemAction.AddPersistentListener(maleStore, &CharacterStore::Change);
            screen->UseItemAction.AddPersistentListener(femaleStore, &CharacterStore::Change);
            for (auto* model : {&male, &female})
                if (auto* bag = model->GetComponent<WornBag>())
                    screen->UseItemAction.AddPersistentListener(bag, &WornBag::Refresh);
            screen->PlayerStoreCamera = engine::Handle<GameObject>(&camera);
            for (const bool wantFemale : {false, true}) {
                auto* button =
                    screen->gameObject().Find(wantFemale ? "Gender/Female" : "Gender/Male");
                auto* b = button ? button->GetComponent<engine::ui::Button>() : nullptr;
                if (!b) continue;
                b->onClick.AddPersistentListener(turntable.weak_from_this(), [m, fe, wantFemale] {
                    if (auto* x = m.get()) x->SetActive(!wantFemale);
                    if (auto* x = fe.get()) x->SetActive(wantFemale);
                });
            }
        }
        root.AddComponent<PreviewFraming>().Camera = engine::Handle<GameObject>(&camera);
        for (auto* show : w.FindObjectsOfType<CharacterPreviewSwitch>(true)) {
            show->Preview = engine::Handle<GameObject>(&root);
            root.SetActive(show->isActiveAndEnabled());
        }
        for (auto* turn : w.FindObjectsOfType<CharacterRotationInStore>(true)) {
            turn->character = engine::Handle<GameObject>(&turntable);
            turn->initialRotation = {0.f, 180.f, 0.f};
        }
    });
}

void AddPlayerBody(GameObject& player, GameObject& camera) {
    auto& w = player.world();
    const bool female = FemaleChosen(w.engine());
    // A step behind the eye, so the head stays out of the first-person view while the body,
    // the feet and the shadow are seen.
    BuildCharacterModel(player, female, true).transform().setLocalPosition({0.f, 0.f, -0.22f});
    w.Construct([&] {
        // The arm that holds what the player carries, seen at the lower right.
        GameObject& arm = Child(camera, "FirstPersonArm");
        const glm::vec4 skin = female ? Rgb(238, 192, 158) : Rgb(226, 176, 138);
        Draw(arm, S::Capsule, glm::vec4(1.f), {0.34f, -0.37f, 0.48f}, {0.2f, 0.42f, 0.2f},
             {80.f, -8.f, 0.f}, kShirtMaterial)
            .castShadows = false;
        Draw(arm, S::Sphere, skin, {0.31f, -0.33f, 0.7f}, {0.11f, 0.1f, 0.13f}).castShadows = false;
    });
}

}  // namespace game::content
