/*
 * Hands the engine's type registry to RegisterMarketTypes, its whole job.
 */
#include "market/RegisterMarket.h"

#include "market/MarketTypes.h"

namespace game {

void RegisterMarket(engine::Engine& eng) {
    RegisterMarketTypes(eng.types());
}

}  // namespace game
