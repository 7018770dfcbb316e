// A small UI scene driven end to end by a script: taps, drags, waits, fields, store and log.
#include "platform/engine/script/ScriptRunner.h"
#include "platform/engine/ui/Ui.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace engine;
using namespace engine::script;

namespace {

struct Till : Component {
    SM_COMPONENT(Till, total, lastDrop)
    int total = 0;
    std::string lastDrop;
    // Reads total after the wait, not when it is started. Two quick taps start two routines, and
    // both store 2.
    Routine SaveLater() {
        co_await WaitForSeconds(0.5f);
        engine().settings().SetInt("Total", total);
        engine().log().Info("Total saved: {}", total);
    }
    void Add() {
        ++total;
        StartCoroutine(SaveLater());
    }
};

// A drop target that records what was dropped on it.
struct Bin : Component, ui::IDropHandler {
    SM_COMPONENT(Bin)
    void OnDrop(ui::PointerEventData& e) override {
        // Relies on the scene having an object named Till that carries the component; there is no
        // null check.
        auto* till = world().Find("Till")->GetComponent<Till>();
        auto* dragged = e.pointerDrag.get();
        // An empty drag handle clears lastDrop instead of leaving the previous name.
        till->lastDrop = dragged ? dragged->name() : "";
    }
};

// The handlers do nothing, so the object stays in place during a drag; having the interfaces is
// enough for Bin to receive it as the dragged object.
struct Draggable : Component, ui::IBeginDragHandler, ui::IDragHandler, ui::IEndDragHandler {
    SM_COMPONENT(Draggable)
    void OnBeginDrag(ui::PointerEventData&) override {}
    void OnDrag(ui::PointerEventData&) override {}
    void OnEndDrag(ui::PointerEventData&) override {}
};

// The button callbacks hold a reference to the Till component, so it has to live as long as the
// buttons can be pressed.
void BuildShop(World& w) {
    auto& till = w.CreateObject("Till").AddComponent<Till>();
    auto& canvas = ui::MakeCanvas(w, "Canvas");
    ui::MakeButton(canvas, "AddButton", "Add one", ui::RectSpec::Centered({300, 120}, {0, 200}),
                   [&till] { till.Add(); });
    auto& off = ui::MakeButton(canvas, "OffButton", "Locked", ui::RectSpec::Centered({300, 120}, {0, 0}),
                               [&till] { till.total += 100; });
    // A tap that got through would add 100, which the script's later check for a total of 2 would
    // reveal.
    off.interactable = false;
    ui::Panel(canvas, "Crate", ui::RectSpec::At(ui::kLeft, {100, 0}, {150, 150}), Color::White())
        .AddComponent<Draggable>();
    ui::Panel(canvas, "Bin", ui::RectSpec::At(ui::kRight, {-100, 0}, {200, 200}), Color::White())
        .AddComponent<Bin>();
}

TEST(ScriptedUi, TapWaitAndCheckEndToEnd) {
    Host h;
    h.boot = [](Engine& e) {
        // The event system and the UI types are set up before the scene loads; the script's taps,
        // drag and `call AddButton Button.Press` rely on them.
        e.AddService<ui::EventSystem>(e);
        ui::RegisterUiTypes(e.types());
        e.world().RegisterScene(0, "Shop", BuildShop);
        e.world().LoadSceneAsync(0);
    };
    std::vector<Line> lines;
    std::string perr;
    // The wait of 0.6 s outlasts the 0.5 s delay in SaveLater, whereas `nostore` is checked before
    // it. The later press brings the total to 3, and `waitfor` gives its save up to 2 s to arrive.
    ASSERT_TRUE(Parse(R"(
start
expect text AddButton "Add one"
tap text:"Add one"
tap AddButton
expect field Till Till/total 2
expect nostore Total
wait 0.6
expect store Total 2
expect log "Total saved: 2"
tap text:"Locked"
expect field Till Till/total 2
call AddButton Button.Press
waitfor store Total 3 2
drag Crate Bin
expect field Till Till/lastDrop Crate
)",
                      lines, perr))
        << perr;
    std::ostringstream out, err;
    Runner r(h, out, err);
    EXPECT_EQ(r.Run(lines), 0) << err.str();
}

}  // namespace
