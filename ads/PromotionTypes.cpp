/*
 * Puts the countdown and the cross promotion in the type registry, the first without named
 * operations.
 */
#include "ads/PromotionTypes.h"

#include "ads/CountingAds.h"
#include "ads/CrossPromotionManager.h"
#include "platform/engine/TypeRegistry.h"

namespace game {

void RegisterPromotionTypes(engine::TypeRegistry& r) {
    r.Type<CountingAds>();
    using C = CrossPromotionManager;
    // The names are strings apart from the methods, so renaming a method keeps them.
    r.Type<C>()
        .Op("ShowInterstitalCp", &C::ShowInterstitalCp)
        .Op("ShowBannerCp", &C::ShowBannerCp)
        .Op("HideBannerCp", &C::HideBannerCp)
        .Op("OpenURL", &C::OpenURL);
}

}  // namespace game
