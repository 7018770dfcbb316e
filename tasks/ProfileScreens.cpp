#include "tasks/ProfileScreens.h"

#include "art/Pictures.h"
#include "art/UiStyle.h"
#include "tasks/PlayerProfileManager.h"
#include "tasks/RankManager.h"

#include <cmath>

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
namespace pal = palette;

namespace {

constexpr engine::Color kBadgeColors[3] = {pal::kBlue, pal::kPurple, pal::kOrange};
constexpr const char* kBadgeNames[3] = {"Story", "Trainer", "Expert"};

// The player's experience above the ladder, and the next rung to reach.
class RankProgress : public engine::Component {
    SM_COMPONENT(RankProgress, ranks, label)
  public:
    engine::Handle<RankManager> ranks;
    engine::Handle<Text> label;

    void Update() override {
        RankManager* r = ranks.get();
        Text* t = label.get();
        if (!r || !t || !r->loaded()) return;
        const auto& rec = r->CurrentRanks;
        const PlayerRanks* next = nullptr;
        for (const auto& rung : rec.PlayerRanksList)
            if (rung.XPRequiredToReach > rec.currentXp &&
                (!next || rung.XPRequiredToReach < next->XPRequiredToReach))
                next = &rung;
        std::string text = std::to_string(rec.currentXp) + " XP";
        if (next)
            text += " - next rank: " + next->RankName + " at " +
                    std::to_string(next->XPRequiredToReach) + " XP";
        t->text = text;
    }
};

// A gold star with a bright edge. The rank check tints the markers white (the rank the player
// holds: the star in its own colours) or black (a dark star: not the rank held now).
std::shared_ptr<Sprite> StarPicture() {
    Painter p(96, 96);
    auto star = [](float u, float v, float outer) {
        const float x = u - 0.5f, y = 0.5f - v;
        const float r = std::hypot(x, y);
        const float a = std::atan2(y, x) - 1.5707963f;  // a point straight up
        const float k = std::fmod(std::fabs(a) + 6.2831853f, 1.2566371f) / 1.2566371f;  // 72 deg
        const float edge = outer * (0.5f + 0.5f * std::fabs(2.f * k - 1.f));
        return r <= edge;
    };
    p.Fill([&](float u, float v) { return star(u, v, 0.48f); }, glm::vec4(1.f, 0.93f, 0.6f, 1.f));
    p.Fill([&](float u, float v) { return star(u, v, 0.40f); }, glm::vec4(1.f, 0.76f, 0.2f, 1.f));
    return std::move(p).ToSprite("UI/RankStar");
}

// The ladder panel over the profile: one rung per rank of the authored ladder, each a marker
// (the held rank's star in gold, the others dark) with the rank's name and threshold.
GameObject& BuildRankPanel(GameObject& parent, RankManager& ranks) {
    // As wide as the profile below it, so nothing of that shows round its edges.
    auto p = PopupScreen(parent, "RankPanel", "Ranks", {1160.f, 700.f}, pal::kSkyDeep, true);
    const auto star = StarPicture();
    const auto ladder = ranks.PlayerRanks ? ranks.PlayerRanks->CurrentRankSystem.PlayerRanksList
                                          : std::vector<PlayerRanks>{};
    for (size_t i = 0; i < ladder.size(); ++i) {
        // The first rung at the bottom: the ladder climbs.
        const float y = 6.f + 76.f * static_cast<float>(i);
        GameObject& rung =
            RoundPanel(*p.content, "Rung" + std::to_string(i + 1),
                       RectSpec::At(kBottom, {0.f, y}, {820.f, 68.f}), pal::kPanelSoft, 28.f);
        // A light disc behind the star, so a dark one still reads on the rung.
        GameObject& ring = RoundPanel(rung, "Ring", RectSpec::At(kLeft, {14.f, 0.f}, {60.f, 60.f}),
                                      pal::kWhite, 30.f);
        Image& markerImage = MakeImage(ring, "Marker", RectSpec::Centered({54.f, 54.f}), star,
                                       engine::Color{0.f, 0.f, 0.f, 1.f});
        GameObject& marker = markerImage.gameObject();
        BoldLabel(rung, "Name", ladder[i].RankName, RectSpec::Fill(100.f, 0.f, 240.f, 0.f), 40.f,
                  pal::kInk, TextAnchor::MiddleLeft);
        BoldLabel(rung, "XP", std::to_string(ladder[i].XPRequiredToReach) + " XP",
                  RectSpec::At(kRight, {-24.f, 0.f}, {220.f, 68.f}), 38.f, pal::kOrange,
                  TextAnchor::MiddleRight);
        ranks.RanksUIElements.emplace_back(&marker);
    }
    Text& xp = BoldLabel(*p.content, "Experience", "",
                         RectSpec::At(kTop, {0.f, 0.f}, {900.f, 44.f}), 36.f, pal::kInk);
    auto& progress = p.root->AddComponent<RankProgress>();
    progress.ranks = engine::Handle<RankManager>(&ranks);
    progress.label = engine::Handle<Text>(&xp);
    ranks.Back = RowButton(p, "Back", "Back", pal::kCoral);
    ranks.RankPanel = engine::Handle<GameObject>(p.root);
    p.root->SetActive(false);
    return *p.root;
}

}  // namespace

GameObject& BuildProfileScreens(GameObject& mainMenu) {
    auto& ranks = mainMenu.AddComponent<RankManager>();
    ranks.PlayerRanks =
        mainMenu.engine().resources().LoadAsset<RankScriptableObject>(RankManager::kAssetPath);

    Button& open = StyledButton(mainMenu, "Profile", "Profile",
                                RectSpec::At(kTopRight, {-36.f, -(kTopBarHeight + 30.f)}, {300.f, 96.f}),
                                pal::kSkyDeep, 44.f);

    // Below the top bar, and above the banner when one shows.
    auto p = PopupScreen(mainMenu, "PlayerProfile", "Profile", {1160.f, 690.f}, pal::kBlue);
    auto& profile = p.root->AddComponent<PlayerProfileManager>();
    GameObject& c = *p.content;
    profile.PlayerLevel =
        BoldLabel(c, "PlayerLevel", "Rank - 0", RectSpec::At(kTop, {0.f, 0.f}, {1000.f, 70.f}),
                  56.f, pal::kOrange);
    profile.StoryLevel =
        BoldLabel(c, "StoryLevel", "Missions : 0/0",
                  RectSpec::At(kTop, {0.f, -72.f}, {1000.f, 56.f}), 42.f, pal::kInk);
    profile.TrainingLevel =
        BoldLabel(c, "TrainingLevel", "Trainings : 0/0",
                  RectSpec::At(kTop, {0.f, -128.f}, {1000.f, 56.f}), 42.f, pal::kInk);
    for (int i = 0; i < 3; ++i) {
        // An empty slot stays where a badge is not earned yet.
        GameObject& slot =
            RoundPanel(c, "Slot" + std::to_string(i + 1),
                       RectSpec::At(kTop, {-300.f + 300.f * i, -190.f}, {220.f, 150.f}),
                       pal::kPanelSoft, 75.f);
        BoldLabel(slot, "Text", "?", RectSpec::Fill(), 64.f, pal::kLock);
        GameObject& badge =
            RoundPanel(c, "Batch" + std::to_string(i + 1),
                       RectSpec::At(kTop, {-300.f + 300.f * i, -190.f}, {220.f, 150.f}),
                       kBadgeColors[i], 75.f);
        BoldLabel(badge, "Text", kBadgeNames[i], RectSpec::Fill(), 40.f, pal::kWhite);
        profile.Batch.emplace_back(&badge);
    }
    ranks.RankButton = RowButton(p, "Ranks", "Ranks", pal::kGreen);
    Button& close = RowButton(p, "Close", "Close", pal::kCoral);
    engine::Handle<GameObject> root(p.root);
    open.onClick.AddPersistentListener(p.root->shared_from_this(), [root] {
        if (auto* r = root.get()) r->SetActive(true);
    });
    close.onClick.AddPersistentListener(p.root->shared_from_this(), [root] {
        if (auto* r = root.get()) r->SetActive(false);
    });
    // The ladder comes up over the whole profile, on a shade of its own.
    BuildRankPanel(*p.root, ranks);
    p.root->SetActive(false);
    return *p.root;
}

}  // namespace game::content
