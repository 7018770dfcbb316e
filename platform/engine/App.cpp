/*
 * Vets and records web links before handing them to an optional opener, keeps the quality level in
 * range, gives local time, and announces pause changes.
 */
#include "platform/engine/App.h"

#include "platform/engine/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {

bool App::IsWebAddress(const std::string& url) {
    auto lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    bool scheme = lower.rfind("https://", 0) == 0 || lower.rfind("http://", 0) == 0;
    if (!scheme || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;  // no spaces or control characters
    auto hostStart = url.find("//") + 2;
    return hostStart < url.size() && url[hostStart] != '/';
}

bool App::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        log_->Info("Refused to open \"{}\": only http and https addresses are opened", url);
        return false;
    }
    // Recorded before the opener runs, so the entry stays even if that returns false.
    opened_.push_back(url);
    log_->Info("Open URL {}", url);
    if (urlOpener) return urlOpener(url);
    return true;
}

void App::SetQualityLevel(int level) {
    qualityLevel = std::clamp(level, 0, kQualityLevels - 1);
}

std::tm App::LocalNow() const {
    std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm out{};
    localtime_r(&t, &out);
    return out;
}

void App::SetPaused(bool p) {
    // Repeating the current state does not invoke onPause again.
    if (p == paused_) return;
    paused_ = p;
    onPause.Invoke(p);
}

}  // namespace engine
