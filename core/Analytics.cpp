/*
 * Looks up the engine's analytics service on each call and drops the event without one.
 */
#include "core/Analytics.h"

#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"

namespace game {

void DesignEvent(engine::Engine& eng, const std::string& name) {
    if (auto* c = engine::services::Analytics::Of(eng)) c->AddDesignEvent(name);
}

}  // namespace game
