/*
 * Registers both groups of component types before either group of templates, all on the engine
 * passed in by the caller.
 */
#include "customers/RegisterCustomers.h"

#include "customers/CustomerContent.h"
#include "customers/CustomerTypes.h"
#include "customers/StreetContent.h"
#include "customers/TrafficTypes.h"

namespace game {

void RegisterCustomers(engine::Engine& eng) {
    RegisterCustomerTypes(eng.types());
    RegisterTrafficTypes(eng.types());
    content::AddCustomerTemplates(eng);
    content::AddStreetTemplates(eng);
}

}  // namespace game
