#pragma once
// The analytics client: design, progression, ad and purchase events, queued in the settings
// store's outbox table in the order they were sent, each with its Unix time stamp. The outbox
// is what an uploader would send; nothing here talks to a network.
//
// Row kinds and payloads (JSON objects):
//   "design"      {"event": NAME}
//   "progression" {"status": "Start"|"Complete"|"Fail", "progression": NAME}
//   "ad"          {"action": ..., "type": ..., "sdk": ..., "placement": ..., "fields": {...}}
//   "purchase"    {"currency", "amount", "itemType", "itemId", "cartType", "receipt", "signature"}
// Every payload also carries "session" (the run that sent it), "initialized" (whether the
// client had been initialised when the event was sent) and "consent" (whether the player had
// accepted the user agreement by then).
//
// Consent: events are always queued on the device, but only those recorded after the player
// gave consent are ever sent (ReadyToSend); what was recorded before stays on the device.

#include "platform/engine/Engine.h"

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine::services {

enum class ProgressionStatus { Undefined, Start, Complete, Fail };
SM_ENUM(ProgressionStatus, Undefined, Start, Complete, Fail)

enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
SM_ENUM(AdAction, Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded)

enum class AdType {
    Undefined,
    Video,
    RewardedVideo,
    Playable,
    Interstitial,
    OfferWall,
    Banner,
    AppOpen
};
SM_ENUM(AdType, Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner, AppOpen)

// A custom field of an ad event: a number or a text.
using FieldValue = std::variant<double, std::string>;
using CustomFields = std::map<std::string, FieldValue>;

class Analytics : public Service {
  public:
    // At most this many events wait in the outbox; older ones are dropped first.
    static constexpr size_t kMaxQueued = 20000;

    explicit Analytics(Engine& engine);

    static Analytics* Of(Engine& e) { return e.GetService<Analytics>(); }

    // Starts the client (idempotent; every call is counted).
    void Initialize();
    bool initialized() const { return initialized_; }
    int initializeCalls() const { return initializeCalls_; }

    // The player's answer to the user agreement, passed on by the game.
    void SetConsent(bool granted);
    bool consented() const { return consent_; }
    // The queued rows an uploader may send: those recorded with consent, oldest first.
    std::vector<SettingsStore::OutboxRow> ReadyToSend() const;

    void AddDesignEvent(const std::string& eventName);
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression);
    void AddAdEvent(AdAction action, AdType type, const std::string& sdkName,
                    const std::string& placement);
    // With custom fields; `mergeFields` would merge them with global fields (none are kept).
    void AddAdEvent(AdAction action, AdType type, const std::string& sdkName,
                    const std::string& placement, const CustomFields& fields,
                    bool mergeFields = false);
    void AddPurchaseEvent(const std::string& currency, int amount, const std::string& itemType,
                          const std::string& itemId, const std::string& cartType,
                          const std::string& receipt = "", const std::string& signature = "");

    // Events of this run in the short form scripts check: "design|NAME",
    // "progression|start|NAME", "ad|ACTION|TYPE|PLACEMENT" (ACTION and TYPE as their enum
    // names, e.g. "ad|FailedShow|Interstitial|Image Interstitial"),
    // "purchase|CURRENCY|AMOUNT|ITEMTYPE".
    std::vector<std::string> EventsThisRun() const;
    // Short form of one outbox row ("" for rows that are not analytics events).
    static std::string ShortForm(const SettingsStore::OutboxRow& row);
    // The outbox id after which this run's events start.
    int64_t firstRowOfRun() const { return startAfter_; }

  private:
    void Append(const char* kind, Json payload);

    Engine* engine_;
    bool initialized_ = false;
    bool consent_ = false;
    int initializeCalls_ = 0;
    int64_t startAfter_ = 0;
    int64_t session_ = 0;
    size_t appended_ = 0;
};

}  // namespace engine::services
