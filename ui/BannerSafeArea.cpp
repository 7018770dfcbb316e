/*
 * Measures each frame where the ad banner lies, turns that into free space in canvas units at the
 * top or bottom edge, and lays the screens out again when it changes. LateUpdate does the
 * measuring and stores the two insets; Apply reads them to stretch the containers, lift the pinned
 * keys and place the strip. With no network, ads manager, canvas or banner rectangle both insets
 * are 0, which gives the space back.
 */
#include "ui/BannerSafeArea.h"

#include "ads/AdsManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiRect.h"
#include "platform/services/AdNetwork.h"

#include <cmath>

namespace game {

void BannerSafeArea::LateUpdate() {
    float bottom = 0.f, top = 0.f;
    auto* network = engine::services::AdNetwork::Of(engine());
    AdsManager* ads = AdsManager::instance.get();
    const auto* canvas = gameObject().GetComponent<engine::ui::Canvas>();
    if (network && ads && canvas) {
        const float screenH = static_cast<float>(engine().screen().height);
        // Kept above zero because the insets below are divided by it.
        const float scale = std::max(canvas->currentScale(), 1e-4f);
        if (auto r = network->ViewRect(ads->bannerAdUnitId())) {
            // Whichever edge the banner sits on; a small margin keeps keys off its border.
            const float margin = 12.f;
            // The banner's centre decides the edge. On a 2000 px screen at scale 2, a 100 px
            // banner at y 1900 has its centre at 1950, so bottom = (2000 - 1900) / 2 + 12 = 62.
            if (r->y + r->h * 0.5f > screenH * 0.5f)
                bottom = (screenH - r->y) / scale + margin;
            else
                top = (r->y + r->h) / scale + margin;
        }
    }
    // The screen's own strip (the one with the bar under the banner) tells the window.
    if (Strip && canvas)
        engine().app().bottomInset = bottom * std::max(canvas->currentScale(), 1e-4f);
    // Changes under half a canvas unit are dropped, so a steady banner does not cause a new layout
    // each frame.
    if (std::abs(bottom - bottomInset) < 0.5f && std::abs(top - topInset) < 0.5f) return;
    bottomInset = bottom;
    topInset = top;
    Apply();
}

void BannerSafeArea::Apply() {
    for (auto& area : Areas)
        if (auto* go = area.get())
            if (auto* rect = go->GetComponent<engine::ui::RectTransform>())
                rect->Stretch(0.f, bottomInset, 0.f, topInset);
    // The keys' own heights are taken before any lift and reused later, so insets do not add up: a
    // key at 40 goes to 102 for an inset of 62 and returns to 40. A missing key gets 0 to keep the
    // indexes aligned.
    if (raisedFrom_.size() != Raised.size()) {
        raisedFrom_.clear();
        for (auto& key : Raised) {
            auto* go = key.get();
            auto* rect = go ? go->GetComponent<engine::ui::RectTransform>() : nullptr;
            raisedFrom_.push_back(rect ? rect->anchoredPosition.y : 0.f);
        }
    }
    for (size_t i = 0; i < Raised.size(); ++i)
        if (auto* go = Raised[i].get())
            if (auto* rect = go->GetComponent<engine::ui::RectTransform>())
                rect->anchoredPosition.y = raisedFrom_[i] + bottomInset;
    auto* strip = Strip.get();
    if (!strip) return;
    strip->SetActive(bottomInset > 0.f || topInset > 0.f);
    if (auto* rect = strip->GetComponent<engine::ui::RectTransform>()) {
        const bool atBottom = bottomInset > 0.f;
        // Equal y anchors pin the bar to one edge, so sizeDelta.y is its whole height, while x
        // runs across the full width.
        rect->anchorMin = {0.f, atBottom ? 0.f : 1.f};
        rect->anchorMax = {1.f, atBottom ? 0.f : 1.f};
        rect->pivot = {0.5f, atBottom ? 0.f : 1.f};
        rect->anchoredPosition = {0.f, 0.f};
        rect->sizeDelta = {0.f, atBottom ? bottomInset : topInset};
    }
}

}  // namespace game
