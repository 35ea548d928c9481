// The content checker: loads every table with the game's own loader, then
// checks what the code assumes across tables (ids walked by position, texts
// and sounds that must exist, lists that must line up). Collects one line per
// fault; never changes content.
#pragma once
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "game/tables/Table.h"
#include "game/tables/TableRules.h"

// A text id the code shows, with what its text must look like.
struct TextIdRule {
    int32_t id = 0;
    bool percent = false;   // holds "%"
    bool oneLink = false;   // holds exactly one "%s"
    bool sprite = false;    // a sprite name: no blanks
};
// Reads the id list (see code_text_ids.txt); bad lines are reported.
std::vector<TextIdRule> ParseTextIdRules(std::string_view text, std::string_view file, Faults& faults);

// Each check reads the loaded tables and adds what it finds.
void CheckMembers(const std::string& contentDir, Faults& faults);  // unknown or missing key members
void CheckLevelFlow(Faults& faults);   // LevelMG, Basic, Something
void CheckHero(Faults& faults);        // Player, Killmod, Weapon, Skill
void CheckEnemies(Faults& faults);     // Enemy, BOSSAI
void CheckEffects(Faults& faults);     // EffectCfg, EffectBuffCfg
void CheckDraft(Faults& faults);       // RougueLike
void CheckEconomy(Faults& faults);     // Talent, Store, Account, Award1, Award2
void CheckOffers(Faults& faults);      // Ads, Daily, Achievement, storage keys
void CheckGuide(Faults& faults);       // OperationGuide
void CheckTexts(const std::vector<TextIdRule>& codeIds, Faults& faults);
void CheckSounds(const std::string& contentDir, Faults& faults);

// Card descriptions have every "d" replaced by the amount: the first word
// that holds the letter d, or empty when every d stands alone.
std::string WordWithLetterD(const std::string& text);

struct CheckOptions {
    std::string contentDir;
    std::string textIdsFile;
};
// Loads and checks everything; prints the fault lines and a summary. Returns
// the process exit code: 0 clean, 1 faults found, 2 bad arguments or files.
int RunContentCheck(const CheckOptions& options, std::ostream& out);
