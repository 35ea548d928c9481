// Checks of texts and sounds: every text id the code or a table column names
// exists with both languages filled, and every sound row has its clip.
#include <charconv>
#include <filesystem>
#include <set>
#include <string>

#include "tools/content_check/CheckUtil.h"

namespace fs = std::filesystem;

namespace {

// The row count must match exactly. The sets below hold zero-based positions in the same table, so
// inserting or removing a sound in the middle shifts the meaning of each later number.
constexpr std::size_t kSoundRows = 152;
// Positions the game plays as music; they must loop.
const std::set<std::size_t> kMusic = {1, 2, 3, 4, 6, 7, 8, 91, 92, 93, 94, 95, 96, 97, 108, 114};
// Effects the code stops itself, so looping them is harmless.
const std::set<std::size_t> kStoppedEffects = {11, 14, 17, 115, 117, 118, 119, 120, 148, 150};

// T is the table that holds the reference, not LanguageTable, so the fault points at the row to be
// edited. The column is passed as text because it serves only the message.
template <class T>
void Ref(Faults& f, std::size_t row, const std::string& column, int32_t id) {
    if (!LanguageTable::Find(id))
        f.Row<T>(row, column + " names text " + std::to_string(id) + ", which has no Language row");
}

// Counts matches that don't overlap, as the search resumes behind each one: "%s or %s" gives 2.
// The needle must not be empty, or the position would never advance.
int CountOf(const std::string& text, const std::string& needle) {
    int n = 0;
    for (std::size_t p = text.find(needle); p != std::string::npos; p = text.find(needle, p + needle.size())) ++n;
    return n;
}

}  // namespace

// Reads one entry per line: an id or a range, then optional rule words. "100-102 percent # note"
// yields three rules, 100, 101 and 102, each with percent set. A bad line is reported and adds
// nothing, and reading goes on with the next. An id listed twice yields two rules, and CheckTexts
// applies both.
std::vector<TextIdRule> ParseTextIdRules(std::string_view text, std::string_view file, Faults& faults) {
    std::vector<TextIdRule> rules;
    std::size_t lineNo = 0;
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        // Without a newline nl is npos, so substr takes the whole rest and the next statement
        // empties text, which ends the loop.
        std::string line(text.substr(0, nl));
        text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
        // Counted before blank and comment lines are skipped, so the number in a fault matches the
        // file.
        ++lineNo;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::vector<std::string> words;
        // Two separators in a row give q == p, an empty word that is dropped. The carriage return
        // counts as a separator so that files with Windows line ends don't leave it stuck to the
        // last word.
        for (std::size_t p = 0; p < line.size();) {
            const std::size_t q = line.find_first_of(" \t\r", p);
            if (q != p) words.push_back(line.substr(p, q == std::string::npos ? std::string::npos : q - p));
            if (q == std::string::npos) break;
            p = q + 1;
        }
        if (words.empty()) continue;
        const std::string where = "line " + std::to_string(lineNo);
        int32_t first = 0, last = 0;
        const std::string& range = words[0];
        // Splits at the first dash; a single id becomes a range of one. "-5" and "5-" each leave
        // one side empty, which fails to parse and is reported.
        const auto dash = range.find('-');
        const std::string a = range.substr(0, dash);
        const std::string b = dash == std::string::npos ? a : range.substr(dash + 1);
        auto parse = [](const std::string& s, int32_t& out) {
            const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
            // Both tests are needed: from_chars stops quietly at the first foreign character, so
            // "12x" is caught only by the pointer, while a number too big for int32_t is caught by
            // the error code.
            return r.ec == std::errc() && r.ptr == s.data() + s.size();
        };
        if (!parse(a, first) || !parse(b, last) || first > last) {
            faults.Add(file, where, "\"" + range + "\" is not an id or a range a-b");
            continue;
        }
        TextIdRule rule;
        bool good = true;
        for (std::size_t k = 1; k < words.size(); ++k) {
            if (words[k] == "percent") rule.percent = true;
            else if (words[k] == "one-%s") rule.oneLink = true;
            else if (words[k] == "sprite") rule.sprite = true;
            else {
                faults.Add(file, where, "unknown rule \"" + words[k] + "\"");
                // The loop goes on so that each unknown word on the line is reported, but the line
                // is dropped as a whole afterwards.
                good = false;
            }
        }
        if (!good) continue;
        for (int32_t id = first; id <= last; ++id) {
            rule.id = id;
            rules.push_back(rule);
        }
    }
    return rules;
}

// First checks that the texts are filled, then applies the rules from ParseTextIdRules, then
// follows the text ids in the other tables. A text that is both empty and ruled "percent" gets a
// fault from each of the first two steps.
void CheckTexts(const std::vector<TextIdRule>& codeIds, Faults& f) {
    using L = LanguageTable;
    for (std::size_t i = 0; i < L::list.size(); ++i) {
        const Language& t = L::list[i];
        if (t.Chinese.empty()) f.Row<L>(i, "the Chinese text is empty");
        if (t.English.empty()) f.Row<L>(i, "the English text is empty");
    }
    for (const TextIdRule& rule : codeIds) {
        const Language* t = L::Find(rule.id);
        if (!t) {
            f.Table<L>("has no text " + std::to_string(rule.id) + ", which the game shows");
            continue;
        }
        const std::size_t i = check::IndexOf<L>(*t);
        // Both languages must meet the rule, and each gets its own fault. The pairs hold pointers,
        // so the texts aren't copied.
        for (auto [cell, value] : {std::pair{"Chinese", &t->Chinese}, std::pair{"English", &t->English}}) {
            const std::string c(cell);
            if (rule.percent && value->find('%') == std::string::npos)
                f.Row<L>(i, "the " + c + " text needs \"%\" where the value goes");
            // None is as wrong as two: the count must be exactly 1.
            if (rule.oneLink && CountOf(*value, "%s") != 1)
                f.Row<L>(i, "the " + c + " text needs exactly one \"%s\" where the link goes, has " +
                                std::to_string(CountOf(*value, "%s")));
            if (rule.sprite && value->find_first_of(" \t\n") != std::string::npos)
                f.Row<L>(i, "the " + c + " text must be a sprite name, not a sentence");
        }
    }

    for (std::size_t i = 0; i < WeaponTable::list.size(); ++i)
        for (std::size_t k = 0; k < WeaponTable::list[i].LanguageID.size(); ++k)
            Ref<WeaponTable>(f, i, "LanguageID item " + std::to_string(k), WeaponTable::list[i].LanguageID[k]);
    for (std::size_t i = 0; i < TalentTable::list.size(); ++i) {
        Ref<TalentTable>(f, i, "NameID", TalentTable::list[i].NameID);
        Ref<TalentTable>(f, i, "DescribeID", TalentTable::list[i].DescribeID);
    }
    for (std::size_t i = 0; i < AchievementTable::list.size(); ++i) {
        Ref<AchievementTable>(f, i, "LangugageID1", AchievementTable::list[i].LangugageID1);
        Ref<AchievementTable>(f, i, "LanguageID2", AchievementTable::list[i].LanguageID2);
    }
    for (std::size_t i = 0; i < AdsTable::list.size(); ++i) {
        Ref<AdsTable>(f, i, "LanguageID", AdsTable::list[i].LanguageID);
        Ref<AdsTable>(f, i, "LanguageID2", AdsTable::list[i].LanguageID2);
    }
    for (std::size_t i = 0; i < DailyTable::list.size(); ++i)
        Ref<DailyTable>(f, i, "LanguageID1", DailyTable::list[i].LanguageID1);
    for (std::size_t i = 0; i < RougueLikeTable::list.size(); ++i) {
        Ref<RougueLikeTable>(f, i, "LanguageID1", RougueLikeTable::list[i].LanguageID1);
        Ref<RougueLikeTable>(f, i, "LanguageID2", RougueLikeTable::list[i].LanguageID2);
    }
    for (std::size_t i = 0; i < OperationGuideTable::list.size(); ++i) {
        const OperationGuide& g = OperationGuideTable::list[i];
        // The two columns mark "no text" differently: desId uses -1, so a desId of 0 is looked up,
        // while a tipId of 0 or below is skipped.
        if (g.desId != -1) Ref<OperationGuideTable>(f, i, "desId", g.desId);
        if (g.tipId > 0) Ref<OperationGuideTable>(f, i, "tipId", g.tipId);
    }
}

// Rows beyond or short of the expected count don't stop the loop; the rows that exist are still
// checked for looping and for their clip.
void CheckSounds(const std::string& contentDir, Faults& f) {
    using S = SoundTable;
    check::CheckRowCount<S>(f, kSoundRows, "the game plays sounds by position");
    const fs::path dir = fs::path(contentDir) / "sound";
    for (std::size_t i = 0; i < S::list.size(); ++i) {
        const Sound& s = S::list[i];
        if (kMusic.count(i) && !s.IsLoop) f.Row<S>(i, "music must loop (IsLoop true): nothing restarts a finished track");
        // A looping row must be in one of the two sets: at position 11 it passes, at position 5 it
        // is reported.
        if (!kMusic.count(i) && !kStoppedEffects.count(i) && s.IsLoop)
            f.Row<S>(i, "this effect loops but nothing ever stops it");
        if (s.Name.empty()) {
            f.Row<S>(i, "Name (the clip under sound/) is empty");
            // Without a name the search below would look for the folder itself or a file called
            // ".wav", so the row is finished here.
            continue;
        }
        bool found = false;
        std::error_code ec;
        // The empty extension lets Name carry its own. Once a file is found, the remaining ones
        // aren't tried. Passing ec makes a file system error count as "not found" instead of
        // throwing.
        for (const char* ext : {"", ".wav", ".ogg", ".mp3", ".flac"})
            found = found || fs::is_regular_file(dir / (s.Name + ext), ec);
        if (!found) f.Row<S>(i, "clip \"sound/" + s.Name + "\" not found");
    }
}
