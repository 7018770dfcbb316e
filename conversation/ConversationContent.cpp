/*
 * Builds the store's talking characters and the player's chat display, and drives the prompt,
 * subtitles and gestures around them. Each character is put together from primitives and gets a
 * ChatSystem with a bubble, plus a ConversationPartner listing what the player can talk about. In
 * play, TalkPrompt finds a partner ahead of the player, takes that partner's next conversation
 * asset and calls Ask. The other two components watch rather than drive: Subtitles repeats bubbles
 * whose speaker is out of view, and TalkGestures moves arms and head while the animator is in
 * "Talk".
 */
#include "conversation/ConversationContent.h"
#include "art/Shapes.h"
#include "art/Colour.h"

#include "art/UiStyle.h"
#include "conversation/ChatSystem.h"
#include "conversation/PlayerChatSystem.h"
#include "conversation/SpeechBubble.h"
#include "core/Tags.h"
#include "platform/engine/Camera.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/Ui.h"
#include "platform/scene/LineRenderer.h"
#include "platform/scene/MeshRenderer.h"
#include "platform/scene/Physics.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game::content {

namespace {

using engine::GameObject;
using engine::PrimitiveShape;

// Asset paths for conversations the player starts. Each character below is given a pair, which
// TakeNext hands out in turn.
constexpr const char* kPlayerChatGreeter = "Conversations/PlayerWithGreeter";
constexpr const char* kPlayerChatGreeter2 = "Conversations/PlayerWithGreeter2";
constexpr const char* kPlayerChatSupplier = "Conversations/PlayerWithSupplier";
constexpr const char* kPlayerChatSupplier2 = "Conversations/PlayerWithSupplier2";

constexpr float kBubbleFont = 40.f;
// The card's full width, side padding included: with 40 on each side, a line of text has 1020 to
// itself.
constexpr float kBubbleMaxWidth = 1100.f;

glm::vec4 Vec(engine::Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Filled by position in BuildStoreCharacters, so reordering these fields would silently swap
// colours.
struct GreeterLook {
    glm::vec4 shirt, trousers, skin, hair;
    bool cap = false;
};

// A low-poly person facing +Z: legs, body, arms hung from the shoulders (so they can swing),
// a head with hair or a cap, an animator with the states the chat plays.
void BuildGreeter(GameObject& p, const GreeterLook& look) {
    engine::World& w = p.world();
    Draw(p, PrimitiveShape::Box, look.trousers, {-0.11f, 0.42f, 0.f}, {0.17f, 0.84f, 0.2f});
    Draw(p, PrimitiveShape::Box, look.trousers, {0.11f, 0.42f, 0.f}, {0.17f, 0.84f, 0.2f});
    Draw(p, PrimitiveShape::Box, Rgb(60, 52, 48), {-0.11f, 0.04f, 0.05f}, {0.18f, 0.08f, 0.3f});
    Draw(p, PrimitiveShape::Box, Rgb(60, 52, 48), {0.11f, 0.04f, 0.05f}, {0.18f, 0.08f, 0.3f});
    Draw(p, PrimitiveShape::Box, look.shirt, {0.f, 1.12f, 0.f}, {0.5f, 0.62f, 0.28f});
    auto& gestures = p.AddComponent<TalkGestures>();
    for (int side = -1; side <= 1; side += 2) {
        auto& arm = w.CreateObject(side < 0 ? "ArmL" : "ArmR", &p);
        // The object's origin is the shoulder. The sleeve runs from about 0.01 above it to 0.41
        // below, so turning the object swings the whole arm from its top end.
        arm.transform().setLocalPosition({0.32f * static_cast<float>(side), 1.38f, 0.f});
        Draw(arm, PrimitiveShape::Box, look.shirt, {0.f, -0.2f, 0.f}, {0.13f, 0.42f, 0.15f});
        Draw(arm, PrimitiveShape::Sphere, look.skin, {0.f, -0.5f, 0.f}, {0.12f, 0.12f, 0.12f});
        (side < 0 ? gestures.ArmL : gestures.ArmR) = engine::Handle<GameObject>(&arm);
    }
    auto& head = w.CreateObject("Head", &p);
    // The origin is at the base of the neck, so the rotations set by TalkGestures tilt neck, face
    // and hair together.
    head.transform().setLocalPosition({0.f, 1.5f, 0.f});
    Draw(head, PrimitiveShape::Box, look.skin, {0.f, 0.05f, 0.f}, {0.12f, 0.1f, 0.12f});  // neck
    Draw(head, PrimitiveShape::Sphere, look.skin, {0.f, 0.24f, 0.f}, {0.3f, 0.32f, 0.3f});
    Draw(head, PrimitiveShape::Sphere, Rgb(40, 40, 50), {-0.06f, 0.27f, 0.14f},
         {0.04f, 0.04f, 0.03f});
    Draw(head, PrimitiveShape::Sphere, Rgb(40, 40, 50), {0.06f, 0.27f, 0.14f},
         {0.04f, 0.04f, 0.03f});
    // A cap replaces the hair and takes its colour from the hair field; the thin box is the peak,
    // pushed forward along +Z.
    if (look.cap) {
        Draw(head, PrimitiveShape::Cylinder, look.hair, {0.f, 0.38f, 0.f}, {0.31f, 0.08f, 0.31f});
        Draw(head, PrimitiveShape::Box, look.hair, {0.f, 0.35f, 0.17f}, {0.24f, 0.03f, 0.14f});
    } else {
        Draw(head, PrimitiveShape::Sphere, look.hair, {0.f, 0.32f, -0.03f}, {0.31f, 0.22f, 0.3f});
    }
    gestures.Head = engine::Handle<GameObject>(&head);
    // Offsets the gesture clock by where the character stands, so two characters at different x do
    // not sway in step. The position must therefore be set before this function is called.
    gestures.phase = p.transform().localPosition.x;

    auto& anim = p.AddComponent<engine::Animator>();
    // The state names are a contract: ChatSystem plays them by name and TalkGestures tests for
    // "Talk". They hold just a name and a duration, as the visible movement comes from
    // TalkGestures.
    for (const char* state : {"Idle", "Talk", "Walk"}) {
        engine::AnimatorState s;
        s.name = state;
        s.duration = std::string(state) == "Talk" ? 0.8f : 3.f;
        anim.states.push_back(s);
    }
    // Spans the body from the ground to 1.8. Its centre, at 0.9, is also the point Subtitles tests
    // to decide whether the body is in view.
    auto& body = p.AddComponent<engine::CapsuleCollider>();
    body.setCenter({0.f, 0.9f, 0.f});
    body.setRadius(0.3f);
    body.setHeight(1.8f);
}

// The bubble over a character's head, hidden until it speaks.
GameObject& BuildBubble(GameObject& p, ChatSystem& chat) {
    engine::World& w = p.world();
    auto& box = w.CreateObject("DialogBox", &p);
    box.transform().setLocalPosition({0.f, 2.3f, 0.f});
    auto& label = box.AddComponent<engine::TextMesh>();
    label.characterSize = 0.13f;
    label.color = Vec(palette::kInk);
    auto& bubble = box.AddComponent<SpeechBubble>();
    // Set back 0.04 from the text, which lies at z = 0, so the two do not share a plane and the
    // lettering stays clear of the card.
    auto& card = Draw(box, PrimitiveShape::Box, Vec(palette::kPanel), {0.f, 0.f, -0.04f},
                      {1.f, 0.3f, 0.02f});
    card.castShadows = false;
    auto& tail = Draw(box, PrimitiveShape::Box, Vec(palette::kPanel), {0.f, -0.2f, -0.04f},
                      {0.12f, 0.12f, 0.02f});
    // Turned 45 degrees, the square points a corner downwards. It reaches from about -0.285 to
    // -0.115, overlapping the card's lower edge at -0.15, so no gap shows between them.
    tail.rotation = {0.f, 0.f, 45.f};
    tail.castShadows = false;
    bubble.Card = engine::Handle<engine::MeshRenderer>(&card);
    bubble.Tail = engine::Handle<engine::MeshRenderer>(&tail);
    chat.DialogBox = engine::Handle<GameObject>(&box);
    chat.DialogText = engine::Handle<engine::TextMesh>(&label);
    box.SetActive(false);
    return box;
}

// Order matters here. The transform comes before BuildGreeter, which reads the position, and
// ChatSystem needs its animator, ChatData and conversation type in place by the time it wakes,
// because Awake looks up the first and copies the matching lines from the asset.
GameObject& BuildCharacter(GameObject& parent, const std::string& name, glm::vec3 at, float yawDeg,
                           const GreeterLook& look, const char* chatAsset, DialogsType kind,
                           std::vector<std::string> conversations) {
    engine::World& w = parent.world();
    auto& p = w.CreateObject(name, &parent);
    p.tag = Tags::Npc;
    p.transform().setLocalPosition(at);
    p.transform().setLocalRotation(glm::angleAxis(glm::radians(yawDeg), glm::vec3(0, 1, 0)));
    BuildGreeter(p, look);
    auto& chat = p.AddComponent<ChatSystem>();
    chat.ChatData = w.engine().resources().LoadAsset<ChatScriptable>(chatAsset);
    chat.thisCharacterState.characterMovementType = CharacterMovementType::Idle;
    chat.thisCharacterState.CharacterConversationType = kind;
    // The look-ahead sees only the player's layer: walls and goods never hide the player.
    chat.DialogCollisionLayerMask = engine::LayerBit(engine::kIgnoreRaycastLayer);
    chat.DialogMaxDistance = 6.f;
    BuildBubble(p, chat);
    p.AddComponent<ConversationPartner>().Conversations = std::move(conversations);
    return p;
}

}  // namespace

// Hands out the conversations in rotation and wraps at the end: with two entries the calls give 0,
// 1, 0. An empty list gives an empty string, which TalkPrompt takes as "keep the current asset".
std::string ConversationPartner::TakeNext() {
    if (Conversations.empty()) return {};
    // Tolerates a stored index outside the list: a negative one counts as 0, and 5 with two
    // entries becomes 1.
    const size_t i = static_cast<size_t>(std::max(0, next)) % Conversations.size();
    next = static_cast<int32_t>((i + 1) % Conversations.size());
    return Conversations[i];
}

void TalkPrompt::Update() {
    auto* chat = gameObject().GetComponent<PlayerChatSystem>();
    if (!chat) return;
    // The look-ahead is a sphere cast: again as soon as the player moves or turns, and ten
    // times a second while it stands still (for a character walking into view).
    const glm::vec3 at = chat->transform().position(), facing = chat->transform().forward();
    const bool moved = at != lastAt_ || facing != lastFacing_;
    lastAt_ = at;
    lastFacing_ = facing;
    if (chat->isTalking) {
        partner_.reset();
        // Makes the look-ahead due at once, so the first frame after a conversation casts without
        // waiting out the interval.
        sinceCast_ = kCastEvery;
    } else if (moved || ++sinceCast_ >= kCastEvery) {
        sinceCast_ = 0;
        partner_ = engine::Handle<ChatSystem>(chat->PartnerInReach());
    }
    ChatSystem* partner = partner_.get();
    // The handle is kept between casts, so the partner may have been disabled since it was found;
    // this is checked every frame.
    if (partner && !partner->isActiveAndEnabled()) partner = nullptr;
    engine::SetActive(TalkButton, partner != nullptr);
    if (partner && engine().input().GetButtonDown("Talk")) {
        // The asset is swapped before Ask is called. A partner without a list leaves the previous
        // ChatData in place, and Ask still runs.
        if (auto* talks = partner->gameObject().GetComponent<ConversationPartner>()) {
            const std::string asset = talks->TakeNext();
            if (!asset.empty())
                chat->ChatData = engine().resources().LoadAsset<ChatScriptable>(asset);
        }
        chat->Ask();
    }
    // The bubble grows with its text, up to a width where the text wraps.
    engine::GameObject* box = chat->DialogBox.get();
    engine::GameObject* label = BubbleText.get();
    auto* text = label ? label->GetComponent<engine::ui::Text>() : nullptr;
    auto* rect = box ? box->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (!text || !rect) return;
    // The 80 here and the 50 below are the label's margins from AddPlayerChat (40 each side, 25
    // above and below); change them together.
    const float inner = kBubbleMaxWidth - 80.f;
    // An estimate of 0.58 font sizes per character, not a measurement. At size 40, 50 characters
    // give 1160, which needs two lines of 1020, so the card becomes 1100 by 154. Ten characters
    // give 232, one line and a card of 312 by 102.
    const float width = static_cast<float>(text->text.size()) * text->fontSize * 0.58f;
    const float lines = std::max(1.f, std::ceil(width / inner));
    rect->sizeDelta = {std::min(width, inner) + 80.f, lines * text->fontSize * 1.3f + 50.f};
}

namespace {

// Walks up from `go` itself, so a collider on any child of the speaker counts as the speaker. A
// null `go` gives false.
bool SpeakerOwns(const engine::GameObject* go, const engine::GameObject* root) {
    for (; go; go = go->parent())
        if (go == root) return true;
    return false;
}

// Whether the player's camera sees `point` of `speaker`: in front, inside the screen and with
// nothing but the speaker itself in between.
bool SeenByPlayer(engine::Engine& eng, const engine::GameObject& speaker, const glm::vec3& point) {
    engine::Camera* cam = engine::Camera::main(eng.world());
    // With no camera nobody counts as seen, so every shown bubble goes to the subtitles.
    if (!cam) return false;
    const glm::vec3 s = cam->WorldToScreenPoint(point);
    const glm::vec2 size = cam->screenSize();
    // The depth test is needed because a point behind the camera can still project to coordinates
    // inside the screen.
    if (s.z <= 0.f || s.x < 0.f || s.y < 0.f || s.x > size.x || s.y > size.y) return false;
    const glm::vec3 eye = cam->transform().position();
    const float distance = glm::distance(eye, point);
    engine::RaycastHit hit;
    // The distance check comes first to avoid dividing by almost zero. The ray ends at the point,
    // so objects beyond it do not count as blocking.
    if (distance < 1e-3f ||
        !engine::Physics::Raycast(eng, engine::Ray{eye, (point - eye) / distance}, hit, distance))
        return true;
    return SpeakerOwns(hit.gameObject, &speaker);
}

}  // namespace

void Subtitles::LateUpdate() {
    std::string line;
    for (ChatSystem* chat : world().LiveComponents<ChatSystem>()) {
        engine::GameObject* box = chat->DialogBox.get();
        engine::TextMesh* text = chat->DialogText.get();
        if (!box || !box->activeInHierarchy() || !text || text->text.empty()) continue;
        // The bubble or the body (its collider's middle) in view is the speaker in view.
        engine::GameObject& speaker = chat->gameObject();
        // Without a collider the test falls back to the object's origin.
        glm::vec3 body = speaker.transform().position();
        if (auto* c = speaker.GetComponent<engine::Collider>())
            body = speaker.transform().TransformPoint(c->center);
        if (SeenByPlayer(engine(), speaker, box->transform().position()) ||
            SeenByPlayer(engine(), speaker, body))
            continue;
        if (!line.empty()) line += "\n";
        // The object's name is shown to the player, as in "Greeter: ...", so the names given to
        // BuildCharacter are display text. Several unseen speakers get a line each.
        line += chat->gameObject().name() + ": " + text->text;
    }
    if (engine::ui::Text* t = LineText.get(); t && t->text != line) t->text = line;
    engine::SetActive(Line, !line.empty());
}

void TalkGestures::LateUpdate() {
    auto* anim = gameObject().GetComponent<engine::Animator>();
    const bool talking = anim && anim->IsInState("Talk");
    const float t = static_cast<float>(engine().time().time) + phase;
    // Talking swings the arm 22 degrees either way about every 0.9 s; otherwise it sways 2 degrees
    // over about 3.9 s. The angles are set outright each frame, so nothing accumulates.
    const float swing = talking ? 22.f * std::sin(t * 7.f) : 2.f * std::sin(t * 1.6f);
    if (GameObject* arm = ArmL.get()) arm->transform().setLocalEulerAngles({swing, 0.f, -6.f});
    if (GameObject* arm = ArmR.get())
        arm->transform().setLocalEulerAngles({talking ? -swing * 0.6f : -swing, 0.f, 6.f});
    // Nod and turn run at different rates so the motion does not look mechanical, and both return
    // to zero when the talking stops.
    if (GameObject* head = Head.get())
        head->transform().setLocalEulerAngles({talking ? 6.f * std::sin(t * 5.f) : 0.f,
                                               talking ? 8.f * std::sin(t * 2.3f) : 0.f, 0.f});
}

void AddPlayerChat(GameObject& player, const PlayerControls& controls) {
    using namespace engine::ui;
    auto& chat = player.AddComponent<PlayerChatSystem>();
    chat.CurrentConversationType = DialogsType::NormalConversation;
    chat.ChatData =
        player.world().engine().resources().LoadAsset<ChatScriptable>(kPlayerChatGreeter);
    auto& prompt = player.AddComponent<TalkPrompt>();
    prompt.TalkButton = engine::Handle<GameObject>(controls.talkButton);
    // Without a canvas the player can still find partners and ask; there is just no bubble or
    // subtitle line, and TalkPrompt stops before sizing the card.
    if (!controls.canvas) return;
    // The player's bubble: a card low in the view, above the banner.
    GameObject& box = RoundPanel(*controls.canvas, "PlayerBubble",
                                 RectSpec::At(kBottom, {0.f, 150.f}, {600.f, 110.f}),
                                 engine::Color{1.f, 1.f, 1.f, 0.95f}, 28.f);
    auto& rect = *box.GetComponent<RectTransform>();
    // Pivoting on the bottom edge makes the card grow upwards when TalkPrompt changes its height,
    // keeping it clear of what lies below.
    rect.pivot = {0.5f, 0.f};
    Text& text = Label(box, "DialogText", "", RectSpec::Fill(40.f, 25.f, 40.f, 25.f), kBubbleFont,
                       palette::kInk, TextAnchor::MiddleCenter);
    chat.DialogBox = engine::Handle<GameObject>(&box);
    chat.DialogText = engine::Handle<Text>(&text);
    prompt.BubbleText = engine::Handle<GameObject>(&text.gameObject());
    // Who speaks: the player (a tag over the card's corner).
    GameObject& tag =
        RoundPanel(box, "Speaker", RectSpec::At(kTopLeft, {24.f, 34.f}, {110.f, 44.f}),
                   palette::kSkyDeep, 18.f);
    BoldLabel(tag, "Name", "You", RectSpec::Fill(), 28.f, palette::kWhite);
    box.SetActive(false);

    // What a character out of view says, low on the screen above the tutorial's hints.
    GameObject& line = RoundPanel(*controls.canvas, "Subtitle",
                                  RectSpec::At(kBottom, {0.f, 350.f}, {1200.f, 90.f}),
                                  engine::Color{0.08f, 0.09f, 0.14f, 0.82f}, 24.f);
    Text& said = Label(line, "Text", "", RectSpec::Fill(30.f, 8.f, 30.f, 8.f), 36.f,
                       palette::kWhite, TextAnchor::MiddleCenter);
    // Sits on the player rather than on the line it shows and hides, so hiding the line does not
    // switch off the component that must show it again.
    auto& subtitles = player.AddComponent<Subtitles>();
    subtitles.Line = engine::Handle<GameObject>(&line);
    subtitles.LineText = engine::Handle<Text>(&said);
    line.SetActive(false);
}

// Positions are in the store's own space, with the door on the -Z side: a halfDepth of 10 puts the
// greeter at z = -5.8. A yaw of -90 faces -X, across the entrance from x = 2.3, and the supplier's
// 90 faces +X, away from the pallet. The supplier's NormalConversation type is what keeps
// DialogSphareCast from starting a greeting.
void BuildStoreCharacters(GameObject& store, float halfDepth, glm::vec3 pallet) {
    auto& people = store.world().CreateObject("People", &store);
    // The greeter stands just inside the door, to its right, looking across the way in.
    BuildCharacter(people, "Greeter", {2.3f, 0.f, -halfDepth + 4.2f}, -90.f,
                   {Rgb(60, 130, 90), Rgb(50, 56, 80), Rgb(245, 210, 180), Rgb(90, 60, 40)},
                   kGreeterChat, DialogsType::Greeting, {kPlayerChatGreeter, kPlayerChatGreeter2});
    // The supplier waits by the delivery pallet in overalls and a cap; only chats when asked.
    // He stands on the pallet's store side, clear of the delivery point beyond it.
    BuildCharacter(
        people, "Supplier", pallet + glm::vec3(1.8f, 0.f, 0.f), 90.f,
        {Rgb(240, 140, 50), Rgb(60, 90, 160), Rgb(190, 140, 100), Rgb(50, 90, 170), true},
        kSupplierChat, DialogsType::NormalConversation,
        {kPlayerChatSupplier, kPlayerChatSupplier2});
}

}  // namespace game::content
