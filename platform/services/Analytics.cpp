/*
 * Turns game events into JSON rows in the settings store's outbox and reads them back for sending
 * or for checks. The event methods build a payload and hand it to one shared append step, which
 * stamps it with the session, initialisation and consent state of that moment. Readers parse the
 * stored text again, so a later change of consent leaves queued rows as they were. The constructor
 * notes the last row id, which separates this run's events from those of earlier runs.
 */
#include "platform/services/Analytics.h"

#include <chrono>

namespace engine::services {

namespace {

double UnixSeconds(const App& app) {
    using namespace std::chrono;
    return duration<double>(app.Now().time_since_epoch()).count();
}

const char* StatusWord(ProgressionStatus s) {
    switch (s) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
        default:
            return "undefined";
    }
}

}  // namespace

Analytics::Analytics(Engine& engine) : engine_(&engine) {
    // Must run before this run appends anything. Outbox ids only grow, so every later row has an
    // id above this one; an empty outbox gives 0.
    auto rows = engine.settings().ReadOutbox();
    startAfter_ = rows.empty() ? 0 : rows.back().id;
    // The start time in milliseconds serves as the session id: 1700000000.25 s becomes
    // 1700000000250.
    session_ = static_cast<int64_t>(UnixSeconds(engine.app()) * 1000.0);
}

void Analytics::Initialize() {
    ++initializeCalls_;
    // The count above rises even on repeated calls. Events sent before the first call are queued
    // too, marked as not initialised.
    if (initialized_) return;
    initialized_ = true;
    engine_->log().Info("Analytics client initialised");
}

void Analytics::SetConsent(bool granted) {
    // Consent starts as false, so a first refusal changes nothing and logs nothing.
    if (consent_ == granted) return;
    consent_ = granted;
    engine_->log().Info("Analytics: user consent {}", granted ? "granted" : "withdrawn");
}

std::vector<SettingsStore::OutboxRow> Analytics::ReadyToSend() const {
    std::vector<SettingsStore::OutboxRow> out;
    for (auto& row : engine_->settings().ReadOutbox()) {
        // With exceptions off, a damaged payload parses to a discarded value, which is not an
        // object, so the row is skipped.
        auto payload = Json::parse(row.payload, nullptr, false);
        if (payload.is_object() && payload.value("consent", false)) out.push_back(std::move(row));
    }
    return out;
}

void Analytics::Append(const char* kind, Json payload) {
    payload["session"] = session_;
    payload["initialized"] = initialized_;
    payload["consent"] = consent_;
    auto& store = engine_->settings();
    // The replace handler swaps invalid UTF-8 in names for a replacement character; the default
    // handler would throw.
    store.AppendOutbox(UnixSeconds(engine_->app()), kind, payload.dump(-1, ' ', false, Json::error_handler_t::replace));
    // Without an uploader the queue would grow for ever: keep the newest kMaxQueued rows.
    if (++appended_ % 512 == 0) {
        auto rows = store.ReadOutbox();
        // Rows come oldest first. With 20100 rows the index is 99, so the 100 oldest go and 20000
        // stay. The size check also keeps the unsigned subtraction from wrapping.
        if (rows.size() > kMaxQueued) store.DeleteOutboxUpTo(rows[rows.size() - kMaxQueued - 1].id);
    }
}

void Analytics::AddDesignEvent(const std::string& eventName) {
    Append("design", Json{{"event", eventName}});
}

void Analytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
    Append("progression",
           Json{{"status", std::string(EnumName(status))}, {"progression", progression}});
}

void Analytics::AddAdEvent(AdAction action, AdType type, const std::string& sdkName,
                           const std::string& placement) {
    Append("ad", Json{{"action", std::string(EnumName(action))},
                      {"type", std::string(EnumName(type))},
                      {"sdk", sdkName},
                      {"placement", placement}});
}

void Analytics::AddAdEvent(AdAction action, AdType type, const std::string& sdkName,
                           const std::string& placement, const CustomFields& fields,
                           bool mergeFields) {
    // Starts as an object so that an empty field map is stored as {} and not null.
    Json f = Json::object();
    for (auto& [k, v] : fields) {
        if (auto* d = std::get_if<double>(&v))
            f[k] = *d;
        else
            f[k] = std::get<std::string>(v);
    }
    Append("ad", Json{{"action", std::string(EnumName(action))},
                      {"type", std::string(EnumName(type))},
                      {"sdk", sdkName},
                      {"placement", placement},
                      {"fields", std::move(f)},
                      {"merge", mergeFields}});
}

void Analytics::AddPurchaseEvent(const std::string& currency, int amount,
                                 const std::string& itemType, const std::string& itemId,
                                 const std::string& cartType, const std::string& receipt,
                                 const std::string& signature) {
    Append("purchase", Json{{"currency", currency},
                            {"amount", amount},
                            {"itemType", itemType},
                            {"itemId", itemId},
                            {"cartType", cartType},
                            {"receipt", receipt},
                            {"signature", signature}});
}

std::string Analytics::ShortForm(const SettingsStore::OutboxRow& row) {
    Json p = Json::parse(row.payload, nullptr, false);
    if (!p.is_object()) return {};
    auto str = [&](const char* k) {
        auto it = p.find(k);
        return it != p.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (row.kind == "design") return "design|" + str("event");
    if (row.kind == "progression") {
        // The payload holds the enum name, such as "Start", while the short form uses "start". An
        // unknown or missing name becomes "undefined".
        auto st =
            EnumFromName<ProgressionStatus>(str("status")).value_or(ProgressionStatus::Undefined);
        return std::string("progression|") + StatusWord(st) + "|" + str("progression");
    }
    if (row.kind == "ad") return "ad|" + str("action") + "|" + str("type") + "|" + str("placement");
    if (row.kind == "purchase") {
        auto it = p.find("amount");
        // The amount is a JSON number, so it is dumped rather than read as text: 199 gives
        // "purchase|USD|199|coins".
        std::string amount = it != p.end() ? it->dump() : "0";
        return "purchase|" + str("currency") + "|" + amount + "|" + str("itemType");
    }
    return {};
}

std::vector<std::string> Analytics::EventsThisRun() const {
    std::vector<std::string> out;
    for (auto& r : engine_->settings().ReadOutbox(startAfter_)) {
        auto s = ShortForm(r);
        if (!s.empty()) out.push_back(std::move(s));
    }
    return out;
}

}  // namespace engine::services
