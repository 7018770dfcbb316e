/*
 * Registers the checkout's component types on the engine, then adds its object templates.
 */
#include "checkout/RegisterCheckout.h"

#include "checkout/CheckoutContent.h"
#include "checkout/CheckoutTypes.h"

namespace game {

void RegisterCheckout(engine::Engine& eng) {
    RegisterCheckoutTypes(eng.types());
    content::AddCheckoutTemplates(eng);
}

}  // namespace game
