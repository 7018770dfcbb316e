/*
 * Passes the engine's type registry to both registration functions in turn.
 */
#include "ads/RegisterAds.h"

#include "ads/AdsTypes.h"
#include "ads/PromotionTypes.h"

namespace game {

void RegisterAds(engine::Engine& eng) {
    RegisterAdsTypes(eng.types());
    RegisterPromotionTypes(eng.types());
}

}  // namespace game
