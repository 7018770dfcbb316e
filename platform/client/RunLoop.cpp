// The desktop's frame loop: the client owns the thread and paces it.
#include "platform/client/WindowClient.h"

#include <algorithm>
#include <thread>

namespace engine::client {

void WindowClient::AdjustForPlatform(sdl::WindowOptions&) {}

int WindowClient::Run(std::function<void()> finished) {
    auto last = Clock::now();
    float dt = 1.f / 60.f;
    while (engine_ && !closed_ && !engine_->app().quitRequested()) {
        engine_->Frame(dt);
        const auto now = Clock::now();
        if (options_.fixedStep) {
            // Keep to real time: wait out what is left of the sixtieth.
            const auto next = last + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(dt));
            if (now < next) std::this_thread::sleep_until(next);
            last = std::max(next, now - std::chrono::milliseconds(100));
            continue;
        }
        dt = std::clamp(std::chrono::duration<float>(now - last).count(), 1e-4f,
                        options_.maxFrameSeconds);
        last = now;
    }
    if (finished) finished();
    return 0;
}

void WindowClient::Pace() {
    // A script plays at its own 60 frames a second; play is capped well above the display
    // so a machine without vertical sync does not spin.
    const double target = mode_ == ClientMode::Script ? 1.0 / 60.0 : 1.0 / 240.0;
    const auto due = lastPace_ + std::chrono::duration_cast<Clock::duration>(
                                     std::chrono::duration<double>(target));
    if (Clock::now() < due) std::this_thread::sleep_until(due);
    lastPace_ = Clock::now();
}

}  // namespace engine::client
