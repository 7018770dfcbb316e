#pragma once
// The store's day. A clock runs from opening to closing (StoreDaySettings in the economy asset:
// 8:00 to 20:00 in 480 s of game time) while the store is open; the sign at the door flips
// Open / Closed by Action (FlipSign). While open, customers come as the level sends them and,
// beyond those, with the day's shape: a morning trickle, a peak at lunch and one in the evening,
// more of them the better the store's rating. At closing time (or when the sign is turned to
// Closed) nobody else comes in; the customers inside finish, and when the last has left the
// day's summary opens. "Next day" (NextDay) advances the saved day counter
// (EconomySystemManager::DayCount(true)), saves the day in the history and opens the store at
// the opening hour. Level missions go on across days.
//
// The day's books (DayBooks): revenue and cost of goods of every paid sale, the day's other
// costs (stock bought, bills), customers served and lost by reason, the pieces sold per good,
// sales per opening hour. Profit = revenue - costs, where costs are what left the wallet
// for the store during the day; revenue - the wallet's spending equals the wallet's change
// over the day when nothing else paid in or out. The history of days (DayHistory, the last
// 14 days' profit and rating) is saved under "StoreDayHistory"; a record that is not JSON
// or is cut short starts a fresh history with one log line.
//
// The rating (1 to 5 stars) follows the day's customers: served ones raise it, lost ones
// lower it; tomorrow's rating is the mean of today's and the day's result, and it sets how
// many extra customers come.

#include "data/Money.h"

#include "platform/engine/EngineLocal.h"
#include "platform/engine/Object.h"
#include "platform/engine/ui/UiButton.h"
#include "platform/engine/ui/UiGraphics.h"
#include "platform/scene/WorldLabel.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace game {

struct Sale;

struct DayBooks {
    int32_t Day = 1;
    money::Cents Revenue = 0;
    money::Cents CostOfGoods = 0;  // what the goods sold had cost the store
    money::Cents Costs = 0;        // cash spent during the day (stock, bills, shop)
    money::Cents Rewards = 0;      // cash earned beyond the sales (mission rewards, ads)
    int32_t Served = 0;
    std::map<std::string, int32_t> Lost;  // by reason
    std::map<std::string, int32_t> Sold;  // pieces per good
    std::vector<int32_t> SalesPerHour;    // one entry per opening hour
    int32_t WalletStart = 0;
    money::Cents Wages = 0;  // the staff's wages paid at the day's end (part of Costs)
    SM_RECORD(DayBooks, Day, Revenue, CostOfGoods, Costs, Rewards, Served, Lost, Sold, SalesPerHour,
              WalletStart, Wages)

    money::Cents Profit() const { return Revenue - Costs; }
    int LostCount() const {
        int n = 0;
        for (const auto& [reason, count] : Lost) n += count;
        return n;
    }
    // The goods sold most, most first (ties by name), at most `n`.
    std::vector<std::pair<std::string, int32_t>> BestSellers(size_t n) const;
};

// The day under way, kept when the store's scene goes (a level restarted or the next level
// goes on with the same day) under "StoreDayNow".
struct DayUnderWay {
    int32_t Day = 0;
    float Minute = 0.f;
    bool Open = true;
    bool Ended = false;
    DayBooks Books;
    float ArrivalsDue = 0.f;
    SM_RECORD(DayUnderWay, Day, Minute, Open, Ended, Books, ArrivalsDue)
    static constexpr const char* kKey = "StoreDayNow";
};

struct PastDay {
    int32_t Day = 0;
    money::Cents Profit = 0;
    float Rating = 3.f;
    SM_RECORD(PastDay, Day, Profit, Rating)
};

struct DayHistory {
    std::vector<PastDay> Days;  // oldest first, at most kKept
    SM_RECORD(DayHistory, Days)
    static constexpr size_t kKept = 14;
    static constexpr const char* kKey = "StoreDayHistory";
};

// The day's share of customers at a time of day (hours, e.g. 12.5): a trickle in the
// morning, peaks at lunch and in the evening.
float DayShape(float hour);

class StoreDay : public engine::Component {
    SM_COMPONENT(StoreDay, instance, OpenHour, CloseHour, DaySeconds, ExtraCustomers, Minute, Open,
                 Ended, Rating, Books, ArrivalsDue, DoorSign)
  public:
    static inline engine::Instance<StoreDay> instance;
    float OpenHour = 8.f;
    float CloseHour = 20.f;
    float DaySeconds = 480.f;
    float ExtraCustomers = 12.f;
    float Minute = 480.f;  // the clock, minutes after midnight
    bool Open = true;      // the sign
    bool Ended = false;    // the summary is up
    float Rating = 3.f;    // stars, 1 to 5
    DayBooks Books;
    float ArrivalsDue = 0.f;                      // extra customers owed by the day's shape so far
    engine::Handle<engine::WorldLabel> DoorSign;  // the board at the door: OPEN / CLOSED
    // The staff (set by the content that builds them): their wages paid as the day ends (the
    // amount paid returned), and who comes in the next morning.
    std::function<int()> payWages;
    std::function<void()> staffNextDay;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The sign at the door.
    void FlipSign();
    // Ends the day now (the summary), whatever the clock says.
    void EndDay();
    // The next morning: day counter, history, clock at opening, doors open.
    void NextDay();

    // "9:05".
    std::string ClockText() const;
    static std::string Stars(float rating);
    // The rating a day's customers give: 1 with nobody served, 5 with nobody lost.
    static float DayResult(int served, int lost);

    // A sale ended at the counter.
    void SaleEnded(const Sale& sale);
    // A customer left without buying.
    void CustomerLost(const std::string& reason);

    DayHistory History() const;
    bool IsOpenHours() const { return Minute < CloseHour * 60.f; }

  private:
    void Listen();
    void Keep();
    // The HUD's warning: the first good on the shelves down to its last piece with none on
    // order ("" when none), hidden while the player stands at the till.
    void CheckStock();
    float sinceStock_ = 0.f;
    // Books what the wallet gained or lost since it was last read, beyond the sales.
    void BookWallet();
    void StartBooks();
    void Show();
    engine::Handle<engine::Component> scanner_;  // the checkout whose sales are booked
    int lastCash_ = 0;
    int incomeSincePoll_ = 0;  // sales paid in since the wallet was last read
    float sincePoll_ = 0.f;
    bool summaryShown_ = false;  // the ended day's summary is on the board
};

// The day's pieces on the HUD: the clock, the day, the sign's state and the stars; and the
// summary panel with its figures, bars and "Next day".
class DayBoard : public engine::Component {
    SM_COMPONENT(DayBoard, instance, ClockText, DayText, SignText, StarsText, Summary, Figures,
                 Customers, BestSellers, HourBars, ProfitDots, NextDayButton, LowStock,
                 LowStockText)
  public:
    static inline engine::Instance<DayBoard> instance;
    engine::Handle<engine::ui::Text> ClockText;
    engine::Handle<engine::ui::Text> DayText;
    engine::Handle<engine::ui::Text> SignText;
    engine::Handle<engine::ui::Text> StarsText;
    engine::Handle<engine::GameObject> Summary;
    engine::Handle<engine::ui::Text> Figures;
    engine::Handle<engine::ui::Text> Customers;
    engine::Handle<engine::ui::Text> BestSellers;
    std::vector<engine::Handle<engine::GameObject>> HourBars;    // one per opening hour
    std::vector<engine::Handle<engine::GameObject>> ProfitDots;  // one per kept day
    // Where the profit chart's zero line stands in its panel, and how far the biggest profit or
    // loss of the kept days goes from it.
    static constexpr float kProfitZeroY = -20.f, kProfitSpanY = 70.f;
    engine::Handle<engine::ui::Button> NextDayButton;
    engine::Handle<engine::GameObject> LowStock;  // the warning, shown while a good runs low
    engine::Handle<engine::ui::Text> LowStockText;

    void Awake() override;
    void OnDestroy() override;
    void ShowSummary(const StoreDay& day);
    void NextDay();
};

}  // namespace game
