// Checks of the tables between and around runs: the upgrade draft, talents,
// prices, settlement, chests, offers, sign-in, tasks and the tutorial.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "game/tables/EffectCfgUtil.h"
#include "tools/content_check/CheckUtil.h"

using check::kSword;
using check::kWeaponCount;
using check::Num;

namespace {

// Keys the game already writes to persistent storage.
const std::set<std::string> kReservedKeys = {
    "userdata", "settingdata", "LocalDataInfo", "adcount", "isopened", "playerpower",
    "免费重随日期", "免费重随数值", "免费重随能力", "当日重随数值vip", "当日重随能力vip",
    "kor294", "jum317", "bradmox152", "4wolvar", "pimcorub", "dravintupek"};

// The cast matters because isalpha is undefined for negative values, and bytes of UTF-8 Chinese
// text can be negative as plain char. In the default "C" locale those bytes are not letters, so
// they end a word.
bool IsAsciiLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

}  // namespace

// Card descriptions have every "d" replaced by the card's amount, so a "d"
// inside a word would be replaced too. Returns the first offending word.
std::string WordWithLetterD(const std::string& text) {
    // Looks for a lower-case d that touches another ASCII letter. In "+d add" the first d stands
    // alone and is passed over; the d at position 4 has neighbours, the range grows to positions
    // 3-5 and "add" is returned. A capital D is not considered.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != 'd') continue;
        const bool before = i > 0 && IsAsciiLetter(text[i - 1]);
        const bool after = i + 1 < text.size() && IsAsciiLetter(text[i + 1]);
        if (!before && !after) continue;
        // a and b are the first and last positions of the word, both inclusive, hence the + 1 in
        // the length below.
        std::size_t a = i, b = i;
        while (a > 0 && IsAsciiLetter(text[a - 1])) --a;
        while (b + 1 < text.size() && IsAsciiLetter(text[b + 1])) ++b;
        return text.substr(a, b - a + 1);
    }
    return {};
}

// Checks each card on its own first, then asks for each weapon whether the whole table leaves it
// something to draw.
void CheckDraft(Faults& f) {
    using T = RougueLikeTable;
    const auto& cards = T::list;
    check::CheckIdsRunFromOne<T>(f);
    check::CheckMinRows<T>(f, 32, "rows 31 and 32 are the video-unlock and locked-slot cards");
    // A missing row is passed over here because the row count check above covers it. The weight is
    // compared after truncation to an integer, so 0.5 counts as 0. IndexOf works by pointer
    // distance and needs the row inside the table's list, not a copy.
    for (int32_t reserved : {31, 32})
        if (const RougueLike* r = T::Find(reserved); r && static_cast<int64_t>(r->Weights) != 0)
            f.Row<T>(check::IndexOf<T>(*r), "Weights must be 0: this reserved card must never be dealt at random");

    for (std::size_t i = 0; i < cards.size(); ++i) {
        const RougueLike& c = cards[i];
        if (c.Taype < 1 || c.Taype > 30) f.Row<T>(i, "Taype " + std::to_string(c.Taype) + " is not 1-30");
        if (c.Taype == 11 && c.Quantity < 100)
            f.Row<T>(i, "a rage-gain card (Taype 11) needs Quantity of at least 100 to change anything, has " + Num(c.Quantity));
        if (c.LimitTime < 1) f.Row<T>(i, "LimitTime (maximum stacks) must be at least 1");
        // The ids are stored as doubles, so a fraction such as 2.5 must be ruled out as well as
        // values outside the range.
        for (double w : c.WeaponTaype)
            if (w < 1 || w > kWeaponCount || w != std::floor(w))
                f.Row<T>(i, "WeaponTaype " + Num(w) + " is not a weapon id 1-8");
        if (c.Taype == 15 && std::find(c.WeaponTaype.begin(), c.WeaponTaype.end(), kSword) != c.WeaponTaype.end())
            f.Row<T>(i, "split shots (Taype 15) on the sword only cut its attack");
        // An empty list and a list starting with 0 both mean "no preconditions". In the second
        // case the entries after the 0 are not looked up.
        const bool none = c.Preconditions.empty() || c.Preconditions[0] == 0;
        if (!none)
            for (int32_t p : c.Preconditions)
                if (!T::Find(p)) f.Row<T>(i, "Preconditions names card " + std::to_string(p) + ", which has no row");
        // Only emptiness is tested here. CheckOffers checks the key for clashes, since it knows
        // the keys the offers take.
        if (c.Id == 31 && c.Name.empty())
            f.Row<T>(i, "Name must hold the storage key of the slot unlock");
        // A LanguageID2 without a text row is passed over here; only texts that exist are
        // searched. Both languages are tested, as the amount is put into either.
        if (const Language* text = LanguageTable::Find(c.LanguageID2)) {
            for (auto [cell, value] : {std::pair{"English", &text->English}, std::pair{"Chinese", &text->Chinese}}) {
                const std::string word = WordWithLetterD(*value);
                if (!word.empty())
                    f.Row<T>(i, std::string("description text ") + std::to_string(c.LanguageID2) + " (" + cell +
                                    ") has \"d\" in \"" + word + "\": every d is replaced by the amount");
            }
        }
    }

    // Every weapon must always be able to draw something.
    for (int w = 1; w <= kWeaponCount; ++w) {
        // A single card must meet all the conditions at once: no preconditions, a weight of at
        // least 1 after truncation, a stack limit of at least 1, and this weapon in its list. A
        // card for weapons 1 and 6 can serve both.
        const bool any = std::any_of(cards.begin(), cards.end(), [w](const RougueLike& c) {
            const bool none = c.Preconditions.empty() || c.Preconditions[0] == 0;
            return none && static_cast<int64_t>(c.Weights) > 0 && c.LimitTime >= 1 &&
                   std::find(c.WeaponTaype.begin(), c.WeaponTaype.end(), w) != c.WeaponTaype.end();
        });
        // An empty table is already reported by the row count check, so it does not add eight more
        // faults.
        if (!any && !cards.empty())
            f.Table<T>("weapon " + std::to_string(w) + " has no card without preconditions and with a weight: its draft would be empty");
    }
}

// Covers talents, shop prices, settlement rows and the two chest tables in turn. The blocks share
// no state, so a fault in one table does not affect the checks of the next.
void CheckEconomy(Faults& f) {
    using TT = TalentTable;
    check::CheckIdsRunFromOne<TT>(f);
    int type12 = 0;
    for (std::size_t i = 0; i < TT::list.size(); ++i) {
        const Talent& t = TT::list[i];
        if (t.Quality < 1 || t.Quality > 4) f.Row<TT>(i, "Quality must be 1-4");
        if (t.Type < 1 || t.Type > 12) f.Row<TT>(i, "Type must be 1-12");
        // The counter only moves on Type 12 rows, because the left side is tested first. The fault
        // is raised at exactly the second such row; a third adds no further line.
        if (t.Type == 12 && ++type12 == 2) f.Row<TT>(i, "a second Type 12 talent: only one extra-card talent may exist");
        if (t.Probability < 0) f.Row<TT>(i, "Probability must not be negative");
        if (t.Increase.empty()) f.Row<TT>(i, "Increase is empty: there is no value to roll");
        // The two lists are read in parallel: entry k of IncreaseProb belongs to entry k of
        // Increase.
        if (t.IncreaseProb.size() != t.Increase.size())
            f.Row<TT>(i, "IncreaseProb has " + std::to_string(t.IncreaseProb.size()) + " entries for " +
                             std::to_string(t.Increase.size()) + " in Increase");
        if (t.Increase.size() > 31) f.Row<TT>(i, "Increase has more than 31 levels");
        // Equal neighbours are allowed. Only the first drop is reported: 0.5, 0.3, 0.2 gives one
        // fault, at entry 1. Starting at 1 also makes empty and one-entry lists pass.
        for (std::size_t k = 1; k < t.IncreaseProb.size(); ++k)
            if (t.IncreaseProb[k] < t.IncreaseProb[k - 1]) {
                f.Row<TT>(i, "IncreaseProb is not ascending at entry " + std::to_string(k));
                break;
            }
        // A Type 12 talent has no value to show.
        if (const Language* d = LanguageTable::Find(t.DescribeID); d && t.Type != 12)
            if (d->English.find('%') == std::string::npos || d->Chinese.find('%') == std::string::npos) {
                f.Row<TT>(i, "DescribeID text " + std::to_string(t.DescribeID) + " must hold \"%\" in both languages for the value");
            }
    }

    // These rows are looked up by id, so their order in the file does not matter and rows beyond
    // 18 are allowed.
    for (int32_t id = 1; id <= 18; ++id)
        if (!StoreTable::Find(id))
            f.Table<StoreTable>("has no row " + std::to_string(id) + " (rows 1-18 are the gene slot, re-roll and refresh prices)");
    for (std::size_t i = 0; i < StoreTable::list.size(); ++i)
        if (StoreTable::list[i].Scoins < 0 || StoreTable::list[i].Gcoins < 0)
            f.Row<StoreTable>(i, "prices must not be negative");

    using A = AccountTable;
    check::CheckIdsRunFromOne<A>(f);
    // Remembers the last Quantity for each Type, so rows of the two types may be mixed. Type 1
    // with 10, Type 2 with 5, Type 1 with 20 passes, because 20 is compared with 10 and not with
    // 5.
    std::map<int32_t, int32_t> lastQuantity;
    for (std::size_t i = 0; i < A::list.size(); ++i) {
        const Account& a = A::list[i];
        if (a.Type != 1 && a.Type != 2) f.Row<A>(i, "Type must be 1 (rage kills) or 2 (time without damage)");
        if (a.Multiple <= 0) f.Row<A>(i, "Multiple must be above 0");
        auto it = lastQuantity.find(a.Type);
        if (it != lastQuantity.end() && a.Quantity < it->second)
            f.Row<A>(i, "Quantity must ascend within Type " + std::to_string(a.Type) + ": the last applying row wins");
        // Updated even after a fault, so the next row is compared with its direct predecessor. For
        // 10, 5, 7 only the 5 is reported.
        lastQuantity[a.Type] = a.Quantity;
    }

    // The tag argument only carries the table type; its value is unused, since the rows are in the
    // static list. The tolerance absorbs floating-point rounding but not a rounded share: three
    // rows of 0.33 add up to 0.99 and are reported.
    auto sumsToOne = [&](auto tag, const char* what) {
        using X = decltype(tag);
        double sum = 0;
        for (const auto& r : X::list) sum += r.Probability;
        if (!X::list.empty() && std::fabs(sum - 1.0) > 1e-6)
            f.Table<X>(std::string(what) + " Probability values add up to " + Num(sum) + ", not 1");
    };
    check::CheckRowCount<Award1Table>(f, 3, "three chest grades");
    check::CheckIdsRunFromOne<Award1Table>(f);
    sumsToOne(Award1Table{}, "chest kind");
    check::CheckRowCount<Award2Table>(f, 6, "three gold and three diamond packs");
    check::CheckIdsRunFromOne<Award2Table>(f);
    sumsToOne(Award2Table{}, "chest item");
    for (std::size_t i = 0; i < Award2Table::list.size(); ++i) {
        const Award2& a = Award2Table::list[i];
        // Ids 1-3 must be gold and 4-6 diamonds. This relies on the ids running from 1, which is
        // checked above.
        const int32_t want = a.Id <= 3 ? 1 : 2;
        if (a.Type != want) f.Row<Award2Table>(i, "Type must be " + std::to_string(want) + (want == 1 ? " (gold)" : " (diamonds)"));
    }
}

// The first loop gathers the count of each offer kind and all storage keys. The checks after it
// depend on those totals, so they must stay below the loop.
void CheckOffers(Faults& f) {
    using T = AdsTable;
    check::CheckIdsRunFromOne<T>(f);
    std::map<int32_t, int> kinds;
    std::set<std::string> keys;
    // A reserved key is reported and not added to the set. For a key shared by two offers, the
    // later row gets the fault, as the first one has already claimed it.
    auto claimKey = [&](std::size_t i, const std::string& key) {
        if (kReservedKeys.count(key))
            f.Row<T>(i, "storage key \"" + key + "\" is already used by the game");
        else if (!keys.insert(key).second)
            f.Row<T>(i, "storage key \"" + key + "\" is used twice");
    };
    for (std::size_t i = 0; i < T::list.size(); ++i) {
        const Ads& a = T::list[i];
        ++kinds[a.Taype];
        if (a.Name.empty()) {
            f.Row<T>(i, "Name (the storage key of its daily count) is empty");
        } else {
            // Each offer takes two keys, its Name and the Name with "Days" added. An offer named
            // "gold" therefore clashes with another named "goldDays".
            claimKey(i, a.Name);
            claimKey(i, a.Name + "Days");
        }
        if (a.EfcID > 4) f.Row<T>(i, "EfcID must be 0-4, or negative for none");
        if (a.LimitTimes < 0) f.Row<T>(i, "LimitTimes must not be negative (0 is unlimited)");
    }
    // The slot unlock card stores under its Name too, so it must avoid both the reserved keys and
    // those the offers claimed. An empty Name is left to CheckDraft.
    if (const RougueLike* unlock = RougueLikeTable::Find(31); unlock && !unlock->Name.empty()) {
        if (kReservedKeys.count(unlock->Name) || keys.count(unlock->Name))
            f.Row<RougueLikeTable>(check::IndexOf<RougueLikeTable>(*unlock),
                                   "storage key \"" + unlock->Name + "\" is already used");
    }
    // Being the only offer of its kind is not enough: the half-price offers must also have ids 3
    // and 4. Reading kinds for a kind with no offer gives 0, so a missing offer fails the count as
    // well.
    const Ads* three = T::Find(3);
    const Ads* four = T::Find(4);
    if (!three || three->Taype != 6 || kinds[6] != 1)
        f.Table<T>("row 3 must be the only Taype 6 offer (half-price refresh)");
    if (!four || four->Taype != 7 || kinds[7] != 1)
        f.Table<T>("row 4 must be the only Taype 7 offer (half-price re-roll)");
    // These kinds may have any id but must occur exactly once. The gold and diamond kinds below
    // need at least one offer and may have more.
    for (int k : {9, 10, 11})
        if (kinds[k] != 1)
            f.Table<T>("needs exactly one Taype " + std::to_string(k) + " offer, has " + std::to_string(kinds[k]));
    for (int k : {1, 2})
        if (kinds[k] < 1) f.Table<T>("needs a Taype " + std::to_string(k) + (k == 1 ? " (gold)" : " (diamond)") + " offer");

    using D = DailyTable;
    check::CheckRowCount<D>(f, 7, "one per sign-in day");
    check::CheckIdsRunFromOne<D>(f);
    bool weapon7 = false, weapon8 = false;
    for (std::size_t i = 0; i < D::list.size(); ++i) {
        const Daily& d = D::list[i];
        if (d.Taype < 1 || d.Taype > 5) f.Row<D>(i, "Taype must be 1-5");
        // The rule holds in both directions: a gene slot on another day is a fault, and so is day
        // 3 or 6 without one.
        const bool slotDay = d.Id == 3 || d.Id == 6;
        if (d.Taype == 3 && !slotDay) f.Row<D>(i, "a gene slot (Taype 3) works only on days 3 and 6");
        if (slotDay && d.Taype != 3) f.Row<D>(i, "day " + std::to_string(d.Id) + " must give its gene slot (Taype 3)");
        if (d.Taype2 != 1 && d.Taype2 != 2) f.Row<D>(i, "Taype2 must be 1 (gold) or 2 (diamonds)");
        weapon7 = weapon7 || d.Taype == 4;
        weapon8 = weapon8 || d.Taype == 5;
    }
    // Weapons 7 and 8 may fall on any day that is not a slot day. An empty table is left to the
    // row count check.
    if (!D::list.empty() && !weapon7) f.Table<D>("no day gives weapon 7 (Taype 4), and the shop sends players here for it");
    if (!D::list.empty() && !weapon8) f.Table<D>("no day gives weapon 8 (Taype 5), and the shop sends players here for it");

    using C = AchievementTable;
    check::CheckIdsRunFromOne<C>(f);
    for (std::size_t i = 0; i < C::list.size(); ++i) {
        const Achievement& a = C::list[i];
        if (a.Type != 1 && a.Type != 2) f.Row<C>(i, "Type must be 1 (kills) or 2 (levels reached)");
        // MonsterType 0 is required for levels tasks. A kills task may also use 0, and then no
        // Enemy row is looked up.
        if (a.Type == 2 && a.MonsterType != 0) f.Row<C>(i, "a levels task (Type 2) must have MonsterType 0 or it is never counted");
        if (a.Type == 1 && a.MonsterType != 0 && !EnemyTable::Find(a.MonsterType))
            f.Row<C>(i, "MonsterType " + std::to_string(a.MonsterType) + " has no Enemy row");
        if (a.AchLevel < 1 || a.AchLevel > 3) f.Row<C>(i, "AchLevel must be 1-3");
        if (a.quantity <= 0) f.Row<C>(i, "quantity (the target) must be above 0");
    }
}

// An empty table is accepted without faults. Otherwise each step is checked on its own, then the
// chain of steps is followed from step 1.
void CheckGuide(Faults& f) {
    using T = OperationGuideTable;
    if (T::list.empty()) return;
    // A message name in the guide table is accepted only if it is in this set, so a name for a new
    // listener must be added here too.
    static const std::set<std::string> kListened = {"PauseGame", "ResumeGame", "EnemyShallMove", "EnemyShallNotMove",
                                                    "SpawnEnemy", "DontSpawnEnemy", "ChooseFiringMode"};
    if (!T::Find(1)) f.Table<T>("has no step 1: the tutorial starts there");
    for (std::size_t i = 0; i < T::list.size(); ++i) {
        const OperationGuide& g = T::list[i];
        // -1 marks the last step and needs no row.
        if (g.nextStep != -1 && !T::Find(g.nextStep))
            f.Row<T>(i, "nextStep " + std::to_string(g.nextStep) + " has no row");
        if (g.maskType != 0 && g.highLightNodeName.empty())
            f.Row<T>(i, "a mask with a hole needs highLightNodeName");
        if (g.waitTime < 0) f.Row<T>(i, "waitTime must not be negative");
        bool choice = false;
        for (auto [column, cell] : {std::pair{"beforeEvent", &g.beforeEvent}, std::pair{"afterEvent", &g.afterEvent}}) {
            std::size_t start = 0;
            // Splits the cell at semicolons. For "PauseGame;SpawnEnemy" the first pass finds the
            // semicolon at 9 and moves start to 10; the second finds none, takes the rest and
            // stops. After a trailing semicolon start equals the size, which substr allows, and
            // the empty name is ignored.
            while (start <= cell->size() && !cell->empty()) {
                const std::size_t semi = cell->find(';', start);
                const std::string name = cell->substr(start, semi == std::string::npos ? std::string::npos : semi - start);
                if (!name.empty() && !kListened.count(name))
                    f.Row<T>(i, std::string(column) + " message \"" + name + "\" has no listener");
                // The choice counts only in beforeEvent; the same message in afterEvent passes the
                // listener test but brings no branch checks.
                if (std::string(column) == "beforeEvent" && name == "ChooseFiringMode") choice = true;
                if (semi == std::string::npos) break;
                start = semi + 1;
            }
        }
        if (choice) {
            // Manual aim goes to id + 1, automatic to id + 2; they must reach steps 8 and 9.
            auto reaches = [&](int32_t step, int32_t goal) {
                // Accepts the goal itself or a step pointing straight at it. For a choice at step
                // 5, step 6 must have nextStep 8 and step 7 must have nextStep 9; a longer detour
                // is reported.
                if (step == goal) return true;
                const OperationGuide* s = T::Find(step);
                return s && s->nextStep == goal;
            };
            if (!reaches(g.id + 1, 8)) f.Row<T>(i, "the manual-aim branch (step " + std::to_string(g.id + 1) + ") must lead to step 8");
            if (!reaches(g.id + 2, 9)) f.Row<T>(i, "the automatic-aim branch (step " + std::to_string(g.id + 2) + ") must lead to step 9");
        }
    }
    // Walk from step 1: the tutorial must end.
    std::set<int32_t> seen;
    // Ends without a fault at a step whose nextStep is -1, or when the next row is missing, which
    // the loop above has already reported.
    for (const OperationGuide* s = T::Find(1); s && s->nextStep != -1;) {
        // insert fails when the id was visited before. For 1, 2, 3 and back to 2 the fault lands
        // on step 2, where the loop closes. The break is what ends the walk in that case.
        if (!seen.insert(s->id).second) {
            f.Row<T>(check::IndexOf<T>(*s), "the steps from step 1 loop back here and the tutorial never ends");
            break;
        }
        // The choice rewrites its next step at run time; its branches are checked above.
        if (s->beforeEvent.find("ChooseFiringMode") != std::string::npos) break;
        s = T::Find(s->nextStep);
    }
}
