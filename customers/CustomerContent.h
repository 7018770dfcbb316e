#pragma once
// The customers of the store scenes: their object templates ("Customers/Shopper1" ...), the
// customer system on the store's "Npcs" object, the interaction zones at the racks and the
// counter, the queue paths "Que1".."QueN", the exit path and the exit trigger.
//
//  - AddCustomerTemplates(eng): the templates and the customer and checkout types.
//  - BuildCustomers(storeRoot, counter): inside the scene's construction, after the store and
//    the checkout counter are built. `counter` says where the queue forms.

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace game {
class RackSystem;
}

namespace game::content {

// Where the counter's customers stand: the head's spot, the direction the line grows, and
// the point customers look at while queueing.
struct QueueLine {
    glm::vec3 head{0.f};
    glm::vec3 back{0.f, 0.f, 1.f};  // unit step from one place to the next
    float spacing = 0.85f;
    int places = 6;
};

inline constexpr const char* kCustomerFolder = "Customers/";
inline constexpr const char* kExitPath = "Exit";

// The customer templates' paths.
const std::vector<std::string>& CustomerTemplates();

void AddCustomerTemplates(engine::Engine& eng);
void BuildCustomers(engine::GameObject& storeRoot, const QueueLine& line);
// A member of the staff's body (tag "Staff"): a person in the store's uniform (`uniform`
// shirt, white apron, cap and apron band in `trim`), swinging arms and legs as they walk.
void BuildStaffPerson(engine::GameObject& root, const std::string& name, glm::vec4 uniform,
                      glm::vec4 trim, bool longHair);
// A rack placed after the store was built gets (or moves) its customers' zone at its spot;
// a rack going away takes its zone along.
void PlaceRackZone(engine::GameObject& storeRoot, RackSystem& rack);
void RemoveRackZone(engine::GameObject& storeRoot, RackSystem& rack);

}  // namespace game::content
