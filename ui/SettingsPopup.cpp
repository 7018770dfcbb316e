/*
 * Builds the settings popup and the consent card as trees of interface objects, then gives them
 * their behaviour. Each builder makes its panels, labels and buttons first and keeps references to
 * the buttons. It then adds the component inside world.Construct and connects the clicks there.
 * The builders neither read nor store a setting: clicks go to SettingHandler, ConcentForm or
 * UIManager.
 */
#include "ui/SettingsPopup.h"

#include "audio/AudioManager.h"
#include "art/UiStyle.h"
#include "ui/ButtonListener.h"
#include "ui/SettingHandler.h"
#include "ui/UIManager.h"

namespace game::content {

using namespace engine::ui;
using engine::GameObject;
namespace pal = palette;

namespace {

// One line of the settings list: its caption on the left, its control area on the right.
GameObject& OptionLine(GameObject& list, const char* name, glm::vec2 pos) {
    GameObject& line =
        RoundPanel(list, name, RectSpec::At(kTop, pos, {1000.f, 112.f}), pal::kPanelSoft, 28.f);
    BoldLabel(line, "Text", name, RectSpec::Fill(40.f, 0.f, 600.f, 0.f), 48.f, pal::kInk,
              TextAnchor::MiddleLeft);
    return line;
}

// A switch button with its two looks: a green "On" and a coral "Off" face, one shown at a time.
struct Switch {
    // Plain pointers serve just during the build; BuildSettingsPopup copies them into handles on
    // SettingHandler.
    Button* button = nullptr;
    GameObject* on = nullptr;
    GameObject* off = nullptr;
};

// Derives the object names from `name`: "Music" gives a button Music with the children OnMusic and
// OffMusic.
Switch MakeSwitch(GameObject& line, const std::string& name) {
    Switch s;
    // Empty caption and zero alpha: the button itself stays invisible, so the face laid over it is
    // all the player sees.
    s.button = &MakeButton(line, name, "", RectSpec::At(kRight, {-24.f, 0.f}, {220.f, 84.f}), {},
                           engine::Color{0.f, 0.f, 0.f, 0.f});
    GameObject& face = s.button->gameObject();
    s.on = &RoundPanel(face, "On" + name, RectSpec::Fill(), pal::kGreen, 42.f);
    BoldLabel(*s.on, "Text", "On", RectSpec::Fill(), 40.f, pal::kWhite);
    s.off = &RoundPanel(face, "Off" + name, RectSpec::Fill(), pal::kCoral, 42.f);
    BoldLabel(*s.off, "Text", "Off", RectSpec::Fill(), 40.f, pal::kWhite);
    // Both faces fill the same rectangle, so one has to be hidden; a new switch starts with its On
    // look.
    s.off->SetActive(false);
    return s;
}

}  // namespace

GameObject& BuildSettingsPopup(GameObject& popups) {
    auto& world = popups.world();
    auto p = PopupScreen(popups, "Settings", "Settings", {1160.f, 820.f}, pal::kBlue);
    GameObject& list = Element(*p.content, "Options", RectSpec::Fill());
    // Rows are 112 high and start 136 apart (0, -136, -272), which leaves a gap of 24 between
    // them.
    Switch music = MakeSwitch(OptionLine(list, "Music", {0.f, 0.f}), "Music");
    Switch sound = MakeSwitch(OptionLine(list, "Sound", {0.f, -136.f}), "Sound");

    GameObject& quality = OptionLine(list, "Quality", {0.f, -272.f});
    // Three buttons 194 wide at steps of 210 start at 0, 210 and 420, so the last ends at 614,
    // inside the 620 width.
    GameObject& levels =
        Element(quality, "Levels", RectSpec::At(kRight, {-24.f, 0.f}, {620.f, 84.f}));
    Button* buttons[3] = {};
    // The index is the quality level: names, buttons and the presets below must keep the order Low
    // 0, Medium 1, High 2 of Quality::Type.
    const char* names[3] = {"Low", "Medium", "High"};
    for (int i = 0; i < 3; ++i)
        buttons[i] =
            &StyledButton(levels, names[i], names[i],
                          RectSpec::At(kLeft, {static_cast<float>(i) * 210.f, 0.f}, {194.f, 80.f}),
                          pal::kBlue, 36.f);

    Button& privacy = RowButton(p, "PrivacyPolicy", "Privacy Policy", pal::kPurple, 360.f);
    Button& close = RowButton(p, "Close", "Close", pal::kCoral);

    world.Construct([&] {
        auto& screen = p.root->AddComponent<SettingHandler>();
        screen.Music = engine::Handle<Button>(music.button);
        screen.OnMusic = engine::Handle<GameObject>(music.on);
        screen.OffMusic = engine::Handle<GameObject>(music.off);
        screen.Sound = engine::Handle<Button>(sound.button);
        screen.OnSound = engine::Handle<GameObject>(sound.on);
        screen.OffSound = engine::Handle<GameObject>(sound.off);
        SettingHandler::Quality* presets[3] = {&screen.lowQuality, &screen.mediumQuality,
                                               &screen.highQuality};
        for (int i = 0; i < 3; ++i) {
            presets[i]->QualityButton =
                engine::Handle<Image>(buttons[i]->gameObject().GetComponent<Image>());
            // Captured by value, so each button keeps its own level: a click on Medium calls
            // SetQuality(1).
            const int32_t level = i;
            buttons[i]->onClick.AddPersistentListener(
                screen.weak_from_this(), [&screen, level] { screen.SetQuality(level); });
        }
        // The manager is looked up at click time, so the popup can be built before one exists;
        // without one the click does nothing.
        privacy.onClick.AddPersistentListener(screen.weak_from_this(), [] {
            if (auto ui = UIManager::instance) ui->OpenPrivacy();
        });
        close.gameObject().AddComponent<CloseOnClick>();
        popups.AddComponent<SavedQuality>();
    });
    p.root->SetActive(false);
    return *p.root;
}

GameObject& BuildConsentForm(GameObject& mainMenu) {
    auto& world = mainMenu.world();
    // A card at the left edge, clear of the menu's buttons and links: the menu stays usable.
    GameObject& card = RoundPanel(mainMenu, "ConcentForm",
                                  RectSpec::At(kLeft, {36.f, 10.f}, {420.f, 580.f}), pal::kPanel);
    GameObject& band = RoundPanel(card, "Header", RectSpec::TopStrip(110.f), pal::kPurple);
    BoldLabel(band, "Title", "User Agreement", RectSpec::Fill(12.f, 0.f, 12.f, 0.f), 40.f,
              pal::kWhite);
    // The insets keep the text clear of its neighbours: 126 at the top for the 110-high header,
    // 250 at the bottom for the two buttons.
    Text& body =
        Label(card, "Message",
              "We use your data to show ads and to learn how the game is played. "
              "Please read our privacy policy and accept to continue.",
              RectSpec::Fill(28.f, 250.f, 28.f, 126.f), 32.f, pal::kInk, TextAnchor::MiddleCenter);
    body.wrap = true;
    Button& privacy =
        StyledButton(card, "PrivacyPolicy", "Privacy Policy",
                     RectSpec::At(kBottom, {0.f, 140.f}, {360.f, 90.f}), pal::kPurple, 38.f);
    Button& accept =
        StyledButton(card, "Accept", "Accept", RectSpec::At(kBottom, {0.f, 30.f}, {360.f, 96.f}),
                     pal::kGreen, 44.f);
    world.Construct([&] {
        auto& form = card.AddComponent<ConcentForm>();
        privacy.onClick.AddPersistentListener(&form, &ConcentForm::GoToPrivacyPolicy);
        // Saving is registered ahead of the listener that destroys the card and the form with it.
        accept.onClick.AddPersistentListener(&form, &ConcentForm::SaveData);
        // The accept button's other listeners close the card.
        engine::Handle<GameObject> self(&card);
        // Captures a handle instead of the card itself, so a card that is already gone is skipped.
        accept.onClick.AddPersistentListener(form.weak_from_this(), [self] {
            if (auto a = AudioManager::instance) a->TapSound();
            if (auto* go = self.get()) go->world().Destroy(go);
        });
    });
    return card;
}

}  // namespace game::content
