/*
 * Fills the type registry first, then adds the templates of the ordering screens.
 */
#include "ordering/RegisterOrdering.h"

#include "ordering/OrderingContent.h"
#include "ordering/OrderingTypes.h"

namespace game {

void RegisterOrdering(engine::Engine& eng) {
    RegisterOrderingTypes(eng.types());
    content::AddOrderingTemplates(eng);
}

}  // namespace game
