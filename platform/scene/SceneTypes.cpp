// Setting the scene layer up on an engine.

#include "platform/scene/Scene.h"

namespace engine {

// Each service is looked up before it is added, so a second call, or a call after the host has
// added its own instance, keeps the existing service and its state.
void AddSceneServices(Engine& e) {
    if (!e.GetService<PhysicsService>()) e.AddService<PhysicsService>();
    if (!e.GetService<NavigationService>()) e.AddService<NavigationService>();
    if (!e.GetService<PathRegistry>()) e.AddService<PathRegistry>();
}

// Each Op pairs the name scripts call with a member function. The string is separate from the C++
// name, so renaming a method leaves scripts working while changing the string breaks them.
void RegisterSceneTypes(TypeRegistry& r) {
    r.Type<BoxCollider>();
    r.Type<SphereCollider>();
    r.Type<CapsuleCollider>();
    r.Type<MeshCollider>();
    r.Type<BoxCollider2D>();
    r.Type<CircleCollider2D>();
    r.Type<PolygonCollider2D>();
    // The force and impulse operations bind to the XYZ variants, not to methods named like the
    // strings.
    r.Type<Rigidbody>()
        .Op("AddForce", &Rigidbody::AddForceXYZ)
        .Op("AddImpulse", &Rigidbody::AddImpulseXYZ)
        .Op("SetKinematic", &Rigidbody::SetKinematic)
        .Op("WakeUp", &Rigidbody::WakeUp);
    r.Type<WheelCollider>();
    r.Type<VehicleController>()
        .Op("StartDriving", &VehicleController::StartDriving)
        .Op("StopDriving", &VehicleController::StopDriving);
    r.Type<NavMeshSurface>().Op("Bake", &NavMeshSurface::Bake);
    r.Type<NavMeshObstacle>();
    r.Type<NavMeshAgent>()
        .Op("SetDestination", &NavMeshAgent::SetDestinationXYZ)
        .Op("ResetPath", &NavMeshAgent::ResetPath)
        .Op("Stop", &NavMeshAgent::Stop)
        .Op("Resume", &NavMeshAgent::Resume);
    r.Type<WaypointPath>();
    r.Type<Waypoint>();
    r.Type<PathFollower>().Op("SetPath", &PathFollower::SetPath).Op("Stop", &PathFollower::Stop);
    // The names cross over here: "Play" runs PlayState, while "PlayAt" runs the method called
    // Play.
    r.Type<Animator>()
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("ResetTrigger", &Animator::ResetTrigger)
        .Op("Play", &Animator::PlayState)
        .Op("PlayAt", &Animator::Play)
        .Op("SetBool", &Animator::SetBool)
        .Op("SetFloat", &Animator::SetFloat)
        .Op("SetInteger", &Animator::SetInteger);
    r.Type<MeshRenderer>();
    r.Type<LineRenderer>();
    r.Type<TextMesh>();
    // Outline may already be registered by the time this runs, so it is added only when its type
    // name is unknown.
    if (!r.Known(Outline::kTypeName)) r.Type<Outline>().Op("SetOn", &Outline::SetOn);
}

}  // namespace engine
