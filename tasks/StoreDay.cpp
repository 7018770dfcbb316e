/*
 * Runs a store day from opening to summary and keeps its accounts. Update moves the clock, sends
 * extra customers and polls the wallet, while the sale and lost-customer events feed Books. Once
 * the sign reads Closed and no customer is left, EndDay settles the figures, the rating and the
 * saved history, and NextDay starts over. OnDestroy saves the day under way and Start picks it up
 * again. The HUD part is reached through DayBoard::instance, which may be absent, and its button
 * leads back to NextDay.
 */
#include "tasks/StoreDay.h"

#include "art/UiStyle.h"
#include "checkout/CashierStation.h"
#include "checkout/ItemScanner.h"
#include "checkout/Sale.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "customers/NpcSystem.h"
#include "economy/EconomySystemManager.h"
#include "market/MarketManager.h"
#include "market/StockLedger.h"
#include "ordering/OrderBook.h"

#include "platform/engine/Engine.h"
#include "platform/engine/SavedText.h"
#include "platform/engine/World.h"
#include "platform/engine/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kWalletPollSeconds = 0.25f;

// A bell curve worth 1 at centre and about 0.37 one width away on either side; width must not be
// 0.
float DayBump(float hour, float centre, float width) {
    const float d = (hour - centre) / width;
    return std::exp(-d * d);
}

void DayLabel(const engine::Handle<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.get()) t->text = text;
}

std::string DayUnits(money::Cents c) {
    return "$" + money::Plain(c);
}

}  // namespace

float DayShape(float hour) {
    return 0.15f + DayBump(hour, 12.5f, 1.f) + 0.9f * DayBump(hour, 18.f, 1.f);
}

std::vector<std::pair<std::string, int32_t>> DayBooks::BestSellers(size_t n) const {
    std::vector<std::pair<std::string, int32_t>> out(Sold.begin(), Sold.end());
    // The map hands the goods over in name order, and the stable sort keeps that order among equal
    // counts.
    std::stable_sort(out.begin(), out.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (out.size() > n) out.resize(n);
    return out;
}

// ---- StoreDay ----

void StoreDay::Awake() {
    instance = engine::Handle<StoreDay>(this);
    if (auto wallet = EconomySystemManager::instance; wallet && wallet->Economy) {
        const StoreDaySettings& s = wallet->Economy->StoreDay;
        OpenHour = s.OpenHour;
        // The lower limits here and on DaySeconds matter because Update divides by both the
        // opening hours and the day's length.
        CloseHour = std::max(s.OpenHour + 1.f, s.CloseHour);
        DaySeconds = std::max(10.f, s.DaySeconds);
        ExtraCustomers = std::max(0.f, s.ExtraCustomers);
        Rating = std::clamp(s.StartRating, 1.f, 5.f);
    }
    Minute = OpenHour * 60.f;
    const DayHistory past = History();
    if (!past.Days.empty()) Rating = std::clamp(past.Days.back().Rating, 1.f, 5.f);
    EventsManager::OnCustomerLost.Add(this, &StoreDay::CustomerLost);
}

void StoreDay::Start() {
    // Comes before the kept day is read: the test below needs Books.Day, and lastCash_ must hold
    // the wallet as it is now. That reading stays when Books is replaced, so money moved while the
    // store was gone is not booked.
    StartBooks();
    // The same day goes on in a store built again (a level restarted, the next level).
    DayUnderWay now;
    engine::SavedValue kept(engine().settings(), &engine().log(), DayUnderWay::kKey,
                            "day under way");
    // The kept record counts only for the same day and a clock within the present opening hours;
    // otherwise the fresh books stand.
    if (!kept.Text().empty() && kept.Read(now) && now.Day == Books.Day &&
        now.Minute >= OpenHour * 60.f && now.Minute <= CloseHour * 60.f) {
        Minute = now.Minute;
        // Minute has to be set first, since IsOpenHours reads it.
        Open = now.Open && IsOpenHours();
        ArrivalsDue = now.ArrivalsDue;
        Books = now.Books;
        // The opening hours may differ from those in the record, so the list is cut or padded with
        // zeros: 8 to 20 gives 12 entries, 8 to 20.5 gives 13.
        Books.SalesPerHour.resize(static_cast<size_t>(std::ceil(CloseHour - OpenHour)), 0);
        Ended = now.Ended;  // the summary was up: it is again (the day is already in the history)
        if (Ended)
            if (auto board = DayBoard::instance) board->ShowSummary(*this);
    }
    Show();
}

void StoreDay::Keep() {
    DayUnderWay now;
    now.Day = Books.Day;
    now.Minute = Minute;
    now.Open = Open;
    now.Ended = Ended;
    now.Books = Books;
    now.ArrivalsDue = ArrivalsDue;
    engine().settings().SetString(DayUnderWay::kKey, engine::ToJsonText(now));
}

void StoreDay::OnDestroy() {
    Keep();
    EventsManager::OnCustomerLost.Remove(this, &StoreDay::CustomerLost);
    if (auto* s = dynamic_cast<ItemScanner*>(scanner_.get())) s->SaleEnded.Remove(this, nullptr);
    // A newer StoreDay may already have taken the instance in its Awake; that one must not be
    // cleared.
    if (instance.get() == this) instance.reset();
}

void StoreDay::StartBooks() {
    Books = DayBooks{};
    if (const PlayerPrefData* d = GameManager::Data()) Books.Day = d->DayCount;
    Books.SalesPerHour.assign(static_cast<size_t>(std::ceil(CloseHour - OpenHour)), 0);
    auto wallet = EconomySystemManager::instance;
    lastCash_ = wallet ? wallet->Coin_Change() : 0;
    Books.WalletStart = lastCash_;
    ArrivalsDue = 0.f;
}

// Called on each Update because the scanner may turn up later or be replaced. Once scanner_
// matches the current one it returns early, so a sale is not booked twice.
void StoreDay::Listen() {
    ItemScanner* s = ItemScanner::instance.get();
    if (!s || scanner_.get() == s) return;
    scanner_ = engine::Handle<engine::Component>(s);
    engine::Handle<StoreDay> self(this);
    s->SaleEnded.Add(this, nullptr, [self](const Sale& sale) {
        if (StoreDay* d = self.get()) d->SaleEnded(sale);
    });
}

void StoreDay::Update() {
    Listen();
    if (Ended) return;
    MarketManager* market = MarketManager::instance.get();
    if (market && !market->IsOpen()) return;  // the morning starts when the doors open
    const float dt = engine().time().deltaTime;
    const float hours = CloseHour - OpenHour;
    if (IsOpenHours()) {
        const float before = Minute / 60.f;
        // With 12 opening hours in 480 seconds, one second moves the clock 12 * 60 / 480 = 1.5
        // minutes. The min stops it at closing time, where IsOpenHours turns false.
        Minute = std::min(CloseHour * 60.f, Minute + dt * hours * 60.f / DaySeconds);
        // The day's shape, integrated over the step, gives the extra customers owed.
        if (Open && ExtraCustomers > 0.f) {
            constexpr int kSamples = 48;
            // The area under DayShape from 8:00 to 20:00, summed once from 48 midpoints an hour.
            // Dividing by it makes the shares of such a day add up to about 1, so perDay is the
            // day's number of extra customers.
            static const float total = [] {
                float sum = 0.f;
                for (int i = 0; i < kSamples * 12; ++i)
                    sum += DayShape(8.f + (static_cast<float>(i) + 0.5f) / kSamples) / kSamples;
                return sum;
            }();
            const float scale = hours / 12.f;
            // With ExtraCustomers at 12, a rating of 1 gives 7.2 customers, 3 gives 12 and 5 gives
            // 16.8.
            const float perDay = ExtraCustomers * (0.4f + 0.2f * Rating);
            // The shape's height at the step's start times the hours passed. scale fits other
            // opening lengths onto the 12-hour shape: 6 hours give 0.5, so the shape is run
            // through twice as fast.
            ArrivalsDue += perDay * DayShape(OpenHour + (before - OpenHour) / scale) *
                           (Minute / 60.f - before) / scale / total;
        }
        if (!IsOpenHours() && Open) {
            Open = false;  // closing time: the sign turns by itself
            engine().log().Info("Closing time: the store closes for the day");
        }
    }
    NpcSystem* npcs = NpcSystem::instance.get();
    if (npcs) npcs->Closed = !Open;
    while (ArrivalsDue >= 1.f && Open && npcs) {
        // The fraction stays owed: 2.3 sends two customers and leaves 0.3 for later.
        ArrivalsDue -= 1.f;
        npcs->NpcInit();
    }
    // The wallet's spending during the day: what left it beyond the sales' income.
    if ((sincePoll_ += dt) >= kWalletPollSeconds) {
        sincePoll_ = 0.f;
        BookWallet();
    }
    // Runs on unscaled time, so the warning is still refreshed while game time stands still.
    if ((sinceStock_ += engine().time().unscaledDeltaTime) >= 1.f) {
        sinceStock_ = 0.f;
        CheckStock();
    }
    // Turning the sign to Closed in an empty store therefore ends the day at once, even at noon.
    if (!Open && (!npcs || npcs->LiveCount() == 0)) EndDay();
    Show();
}

void StoreDay::CheckStock() {
    auto board = DayBoard::instance;
    StockLedger* books = StockLedger::Current(false);
    if (!board || !books) return;
    const OrderBookData orders = OrderBook::Load(engine().settings());
    std::string low;
    for (const auto& [key, line] : books->Goods) {
        const std::string& name = key;  // a plain name the lambda below can capture
        // One piece left counts as low, and so does none. The search stops at the first such good
        // without an order, so one name is shown at a time.
        if (line.OnShelves > 1) continue;
        const bool ordered =
            std::any_of(orders.Lines.begin(), orders.Lines.end(),
                        [&](const DeliveryLine& l) { return l.Name == name && l.Count > 0; });
        if (ordered) continue;
        low = name;
        break;
    }
    // At the till the sale has the player's eyes (the register's displays stand where the
    // notice does): it waits until the player steps away.
    for (auto* till : world().LiveComponents<CashierStation>())
        if (till->PlayerAtCounter()) low.clear();
    if (engine::GameObject* w = board->LowStock.get()) w->SetActive(!low.empty());
    if (!low.empty()) DayLabel(board->LowStockText, "Low stock: " + low + " - order more");
}

void StoreDay::BookWallet() {
    auto wallet = EconomySystemManager::instance;
    if (!wallet) return;
    const int cash = wallet->Coin_Change();
    // What the sales do not explain: a wallet going from 100 to 70 with 20 of sales income gives
    // 70 - 100 - 20 = -50, a cost of 50. Gains and spending between two reads are netted before
    // booking.
    const int change = cash - lastCash_ - incomeSincePoll_;
    if (change < 0) Books.Costs += money::FromUnits(-change);
    if (change > 0) Books.Rewards += money::FromUnits(change);
    lastCash_ = cash;
    incomeSincePoll_ = 0;
}

void StoreDay::FlipSign() {
    if (Ended) return;
    if (!Open && !IsOpenHours()) return;  // after hours the sign stays Closed
    Open = !Open;
    engine().log().Info("The sign now reads {}", Open ? "Open" : "Closed");
    if (NpcSystem* npcs = NpcSystem::instance.get()) {
        npcs->Closed = !Open;
        // With customers still inside, only the Closed flag changes.
        if (Open && npcs->LiveCount() == 0) npcs->OpenDoors();
    }
    Show();
}

void StoreDay::SaleEnded(const Sale& sale) {
    if (sale.State != SaleState::Paid) return;
    const int income = sale.Income();
    // BookWallet subtracts this, so sales money is not booked again as a reward.
    incomeSincePoll_ += income;
    Books.Revenue += money::FromUnits(income);
    Books.CostOfGoods += sale.CostOfGoods();
    ++Books.Served;
    for (const auto& l : sale.Goods) ++Books.Sold[l.Good.Name];
    // A sale at 12:30 with opening at 8 gives 4.5, so entry 4. Customers may still pay once the
    // clock stands at 20:00; that gives 12, which the clamp puts into the last entry, 11.
    const int hour = static_cast<int>(Minute / 60.f - OpenHour);
    if (!Books.SalesPerHour.empty())
        ++Books.SalesPerHour[static_cast<size_t>(
            std::clamp(hour, 0, static_cast<int>(Books.SalesPerHour.size()) - 1))];
}

void StoreDay::CustomerLost(const std::string& reason) {
    if (Ended) return;
    ++Books.Lost[reason];
}

// Maps the served share onto 1 to 5: 9 served and 1 lost give 1 + 4 * 0.9 = 4.6. A day without
// customers counts as 3, which also avoids dividing by zero.
float StoreDay::DayResult(int served, int lost) {
    if (served + lost == 0) return 3.f;
    return 1.f + 4.f * static_cast<float>(served) / static_cast<float>(served + lost);
}

void StoreDay::EndDay() {
    if (Ended) return;
    // Set first, so a second call, even from inside payWages, stops at the guard and wages are not
    // paid twice.
    Ended = true;
    // Wages go out first, so the day's costs and profit carry them.
    if (payWages) Books.Wages = money::FromUnits(payWages());
    // The last wallet change of the day is booked before the figures are shown.
    BookWallet();
    Open = false;
    Rating =
        std::clamp(0.5f * Rating + 0.5f * DayResult(Books.Served, Books.LostCount()), 1.f, 5.f);
    DayHistory h = History();
    // Has to be saved before ShowSummary, whose profit chart reads the history back from the
    // settings. A fifteenth day pushes out the oldest.
    h.Days.push_back({Books.Day, Books.Profit(), Rating});
    if (h.Days.size() > DayHistory::kKept)
        h.Days.erase(h.Days.begin(), h.Days.begin() + static_cast<std::ptrdiff_t>(
                                                          h.Days.size() - DayHistory::kKept));
    engine().settings().SetString(DayHistory::kKey, engine::ToJsonText(h));
    engine().log().Info("Day {} ends: revenue {}, costs {}, profit {}, served {}, lost {}",
                        Books.Day, money::Plain(Books.Revenue), money::Plain(Books.Costs),
                        money::Plain(Books.Profit()), Books.Served, Books.LostCount());
    if (auto board = DayBoard::instance) board->ShowSummary(*this);
}

void StoreDay::NextDay() {
    // A second press of the button stops here, so it cannot skip a day.
    if (!Ended) return;
    // Must come before StartBooks, which copies the day number from the player data into the new
    // books.
    if (auto wallet = EconomySystemManager::instance) wallet->DayCount(true);
    Ended = false;
    Open = true;
    Minute = OpenHour * 60.f;
    StartBooks();
    if (staffNextDay) staffNextDay();
    if (auto board = DayBoard::instance)
        if (engine::GameObject* s = board->Summary.get()) s->SetActive(false);
    if (NpcSystem* npcs = NpcSystem::instance.get()) npcs->OpenDoors();
    Show();
}

DayHistory StoreDay::History() const {
    DayHistory h;
    engine::SavedValue text(engine().settings(), &engine().log(), DayHistory::kKey,
                            "store's day history");
    if (text.Text().empty()) return h;
    // Whatever a failed read left in h is dropped for an empty history.
    if (!text.Read(h)) return DayHistory{};
    if (h.Days.size() > DayHistory::kKept)
        h.Days.erase(h.Days.begin(), h.Days.begin() + static_cast<std::ptrdiff_t>(
                                                          h.Days.size() - DayHistory::kKept));
    return h;
}

std::string StoreDay::ClockText() const {
    const int m = static_cast<int>(Minute);
    const int mm = m % 60;
    return std::to_string(m / 60) + (mm < 10 ? ":0" : ":") + std::to_string(mm);
}

std::string StoreDay::Stars(float rating) {
    const int full = std::clamp(static_cast<int>(std::lround(rating)), 1, 5);
    std::string s;
    for (int i = 0; i < 5; ++i) s += i < full ? "\u2605" : "\u2606";
    return s;
}

void StoreDay::Show() {
    // Handled before the board is looked up, so the door sign stays right without a HUD.
    if (engine::WorldLabel* sign = DoorSign.get()) {
        sign->text = Open ? "OPEN" : "CLOSED";
        sign->color = Open ? glm::vec4(0.1f, 0.45f, 0.2f, 1.f) : glm::vec4(0.7f, 0.15f, 0.15f, 1.f);
    }
    auto board = DayBoard::instance;
    if (!board) return;
    DayLabel(board->ClockText, ClockText());
    DayLabel(board->DayText, "Day " + std::to_string(Books.Day));
    DayLabel(board->SignText, Open ? "OPEN" : "CLOSED");
    if (engine::ui::Text* sign = board->SignText.get())
        sign->color = Open ? content::palette::kGreen : content::palette::kCoral;
    DayLabel(board->StarsText, Stars(Rating));
}

// ---- PausesTime ----

void PausesTime::OnEnable() {
    // Remembers that this component stopped the time; without it OnDisable leaves the time scale
    // alone.
    Paused = true;
    engine().time().timeScale = 0.f;
}

void PausesTime::OnDisable() {
    if (!Paused) return;
    Paused = false;
    engine().time().timeScale = 1.f;
}

// ---- DayBoard ----

void DayBoard::Awake() {
    instance = engine::Handle<DayBoard>(this);
    if (engine::ui::Button* next = NextDayButton.get())
        next->onClick.AddPersistentListener(this, &DayBoard::NextDay);
}

void DayBoard::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void DayBoard::NextDay() {
    if (auto day = StoreDay::instance) day->NextDay();
}

// Fills the panel first and shows it last. Cost of goods and rewards are for information: profit
// is revenue minus costs, so 200 taken and 150 spent give 50 whatever those two come to.
void DayBoard::ShowSummary(const StoreDay& day) {
    const DayBooks& b = day.Books;
    DayLabel(Figures,
             "Revenue  " + DayUnits(b.Revenue) + "\nCost of goods sold  " +
                 DayUnits(b.CostOfGoods) + "\nStock, bills and other costs  " + DayUnits(b.Costs) +
                 (b.Wages > 0 ? "\n  of which wages  " + DayUnits(b.Wages) : std::string()) +
                 "\nRewards  " + DayUnits(b.Rewards) + "\nProfit  " + DayUnits(b.Profit()));
    std::string lost;
    for (const auto& [key, n] : b.Lost) {
        std::string reason = key;
        std::replace(reason.begin(), reason.end(), '_', ' ');  // "waited_too_long"
        lost += "\n  " + reason + ": " + std::to_string(n);
    }
    DayLabel(Customers, "Served  " + std::to_string(b.Served) + "\nLost  " +
                            std::to_string(b.LostCount()) + lost + "\nRating  " +
                            StoreDay::Stars(day.Rating));
    std::string best = "Best sellers";
    for (const auto& [name, n] : b.BestSellers(3)) best += "\n  " + name + " x" + std::to_string(n);
    DayLabel(BestSellers, best);
    // Bars: sales per opening hour, scaled to the busiest hour.
    int most = 1;
    // Starting from 1 avoids dividing by zero on a day without sales. If the busiest hour has 5
    // sales, an hour with 2 gets 6 + 154 * 2 / 5 = 67.6; one with none keeps a stub of 6.
    for (int n : b.SalesPerHour) most = std::max(most, n);
    for (size_t i = 0; i < HourBars.size(); ++i) {
        engine::GameObject* bar = HourBars[i].get();
        auto* rt = bar ? bar->GetComponent<engine::ui::RectTransform>() : nullptr;
        if (!rt) continue;
        const int n = i < b.SalesPerHour.size() ? b.SalesPerHour[i] : 0;
        rt->sizeDelta.y = 6.f + 154.f * static_cast<float>(n) / static_cast<float>(most);
    }
    // The profit line of the kept days, scaled to the largest profit or loss.
    const DayHistory h = day.History();
    money::Cents span = 1;
    for (const auto& d : h.Days) span = std::max(span, d.Profit < 0 ? -d.Profit : d.Profit);
    for (size_t i = 0; i < ProfitDots.size(); ++i) {
        engine::GameObject* dot = ProfitDots[i].get();
        if (!dot) continue;
        // With fewer dots than days the latest days win: 14 days on 10 dots start at index 4. Dots
        // without a day are switched off.
        const size_t first =
            h.Days.size() > ProfitDots.size() ? h.Days.size() - ProfitDots.size() : 0;
        const size_t k = first + i;
        dot->SetActive(k < h.Days.size());
        if (k >= h.Days.size()) continue;
        if (auto* rt = dot->GetComponent<engine::ui::RectTransform>())
            rt->anchoredPosition.y =
                70.f * static_cast<float>(h.Days[k].Profit) / static_cast<float>(span);
    }
    if (engine::GameObject* s = Summary.get()) s->SetActive(true);
}

}  // namespace game
