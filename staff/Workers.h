#pragma once
// The staff at work: people in the store's uniform who walk the navigation mesh (stopping for
// a customer or the player in their way) and play the store's loop at a person's pace.
//
//  - CashierWorker: stands behind the counter and serves the queue while the player is not
//    there: taps each good the customer lays out (one every ScanSeconds / Speed), and when the
//    register waits for the amount, types the total on the terminal and presses OK, as the
//    player does; a cash customer's change is counted out of the drawer a note or coin at a
//    time. The player stepping behind the counter takes over; the cashier steps aside.
//  - StockerWorker: carries delivered pieces from the delivery point to the first rack of their
//    class with a free cell, an armful (CarryPieces of one class) at a time, shelving them one by
//    one, and reorders goods the player marked "keep stocked" when they run low, within the
//    day's restocking budget (StaffRoster).
//
// The skills are the autoplay bot's (staff/StockSkills.h), played by a character.

#include "staff/StaffRecords.h"

#include "platform/engine/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class NavMeshAgent;
}

namespace game {

class StaffWorker : public engine::Component {
    SM_COMPONENT(StaffWorker, Role, WorkerName, Speed, WalkSpeed, Yielding)
  public:
    StaffRole Role = StaffRole::Cashier;
    std::string WorkerName;
    float Speed = 1.f;       // work pace (1: a person's)
    float WalkSpeed = 1.6f;  // metres a second at Speed 1
    bool Yielding = false;   // stopped for someone in the way

    // Walks towards `target` (world); true once within reach of it.
    bool GoTo(const glm::vec3& target, float reach = 0.45f);
    // Leaving the store: drops whatever the worker holds where it stands.
    virtual void LetGo() {}

  protected:
    engine::NavMeshAgent* agent();
    void YieldToPeople();
    void StopYielding();

  private:
    glm::vec3 heading_{1e9f};
};

class CashierWorker : public StaffWorker {
    SM_COMPONENT(CashierWorker, Role, WorkerName, Speed, WalkSpeed, Yielding, ScanSeconds,
                 PaySeconds, CoinSeconds, Served, Takings, AtTill)
  public:
    float ScanSeconds = 0.9f;  // between two goods
    float PaySeconds = 1.6f;   // from the last good to the amount typed
    float CoinSeconds = 0.4f;  // between two notes or coins of a cash customer's change
    int Served = 0;            // sales this cashier ended
    int Takings = 0;           // what those sales paid into the wallet
    bool AtTill = false;       // behind the counter, serving

    void Update() override;
    // Gone home or fired: the till is the player's again.
    void OnDisable() override;

  private:
    float timer_ = 0.f;
    bool counting_ = false;        // counting a cash customer's change
    std::vector<int64_t> change_;  // the notes and coins still to count, in cents
    int income_ = 0;
};

class StockerWorker : public StaffWorker {
    SM_COMPONENT(StockerWorker, Role, WorkerName, Speed, WalkSpeed, Yielding, CarryPieces,
                 ShelveSeconds, Carried, Orders, Carrying, Holding)
  public:
    int CarryPieces = 4;         // pieces taken from the point in one trip, at most
    float ShelveSeconds = 0.6f;  // between two pieces put on a rack
    int Carried = 0;             // pieces put on the racks
    int Orders = 0;              // reorders placed
    engine::Handle<engine::GameObject> Carrying;  // the first piece in hand
    int Holding = 0;                              // pieces in hand

    // The rack class of a kind of goods (the store's content knows it).
    std::function<std::string(const std::string& goods)> classOf;

    void Update() override;
    void LetGo() override;
    // Looks at the goods kept stocked now and orders what runs low (scripts; Update does it
    // every few seconds).
    int Reorder();

  private:
    enum class Step { Idle, ToPiece, ToRack };
    // The pieces in hand (or, on the way to the point, those it means to take).
    std::vector<engine::GameObject*> Held();
    void Release(engine::GameObject* piece);
    Step step_ = Step::Idle;
    std::vector<engine::Handle<engine::GameObject>> armful_;
    engine::Handle<engine::GameObject> rack_;
    float sinceLook_ = 0.f, sinceOrder_ = 0.f, sinceShelved_ = 0.f;
};

}  // namespace game
