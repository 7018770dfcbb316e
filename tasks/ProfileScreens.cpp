#include "tasks/ProfileScreens.h"

#include "art/UiStyle.h"
#include "tasks/PlayerProfileManager.h"
#include "tasks/RankManager.h"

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

// The ladder panel: one rung per rank of the authored ladder, each a marker (white when it is
// the reached rung, black otherwise) with the rank's name and threshold.
GameObject& BuildRankPanel(GameObject& parent, RankManager& ranks) {
    auto p = PopupScreen(parent, "RankPanel", "Ranks", {1000.f, 760.f}, pal::kSkyDeep, false);
    const auto ladder = ranks.PlayerRanks ? ranks.PlayerRanks->CurrentRankSystem.PlayerRanksList
                                          : std::vector<PlayerRanks>{};
    for (size_t i = 0; i < ladder.size(); ++i) {
        // The first rung at the bottom: the ladder climbs.
        const float y = 10.f + 92.f * static_cast<float>(i);
        GameObject& rung = RoundPanel(*p.content, "Rung" + std::to_string(i + 1),
                                      RectSpec::At(kBottom, {0.f, y}, {820.f, 80.f}),
                                      pal::kPanelSoft, 28.f);
        // A dark ring around the marker, so a white one reads on the light rung.
        GameObject& ring = RoundPanel(rung, "Ring", RectSpec::At(kLeft, {14.f, 0.f}, {68.f, 68.f}),
                                      pal::kInk, 34.f);
        GameObject& marker =
            RoundPanel(ring, "Marker", RectSpec::Centered({48.f, 48.f}), engine::Color{0.f, 0.f, 0.f, 1.f}, 24.f);
        BoldLabel(rung, "Name", ladder[i].RankName, RectSpec::Fill(110.f, 0.f, 240.f, 0.f), 44.f,
                  pal::kInk, TextAnchor::MiddleLeft);
        BoldLabel(rung, "XP", std::to_string(ladder[i].XPRequiredToReach) + " XP",
                  RectSpec::At(kRight, {-24.f, 0.f}, {220.f, 80.f}), 40.f, pal::kOrange,
                  TextAnchor::MiddleRight);
        ranks.RanksUIElements.emplace_back(&marker);
    }
    Text& xp = BoldLabel(*p.content, "Experience", "", RectSpec::At(kTop, {0.f, 0.f}, {900.f, 56.f}),
                         36.f, pal::kInk);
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

    auto p = PopupScreen(mainMenu, "PlayerProfile", "Profile", {1160.f, 820.f}, pal::kBlue);
    auto& profile = p.root->AddComponent<PlayerProfileManager>();
    GameObject& c = *p.content;
    profile.PlayerLevel = BoldLabel(c, "PlayerLevel", "Rank - 0",
                                    RectSpec::At(kTop, {0.f, -10.f}, {1000.f, 80.f}), 60.f,
                                    pal::kOrange);
    profile.StoryLevel = BoldLabel(c, "StoryLevel", "Missions : 0/0",
                                   RectSpec::At(kTop, {0.f, -100.f}, {1000.f, 64.f}), 46.f, pal::kInk);
    profile.TrainingLevel = BoldLabel(c, "TrainingLevel", "Trainings : 0/0",
                                      RectSpec::At(kTop, {0.f, -170.f}, {1000.f, 64.f}), 46.f,
                                      pal::kInk);
    for (int i = 0; i < 3; ++i) {
        // An empty slot stays where a badge is not earned yet.
        GameObject& slot = RoundPanel(c, "Slot" + std::to_string(i + 1),
                                      RectSpec::At(kTop, {-300.f + 300.f * i, -270.f}, {220.f, 180.f}),
                                      pal::kPanelSoft, 90.f);
        BoldLabel(slot, "Text", "?", RectSpec::Fill(), 64.f, pal::kLock);
        GameObject& badge = RoundPanel(c, "Batch" + std::to_string(i + 1),
                                       RectSpec::At(kTop, {-300.f + 300.f * i, -270.f}, {220.f, 180.f}),
                                       kBadgeColors[i], 90.f);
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
    BuildRankPanel(*p.panel, ranks);
    p.root->SetActive(false);
    return *p.root;
}

}  // namespace game::content
