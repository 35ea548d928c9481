/*
 * Looks texts up by id for the current language and keeps the bindings that must follow a language
 * switch. Bindings register through AddText and AddImg; OnRefresh then has each one fetch its text
 * again through Get.
 */
#include "game/text/LocalizeCore.h"

#include "game/framework/GMsg.h"
#include "game/framework/Msger.h"
#include "game/profile/SettingCore.h"
#include "game/tables/Table.h"
#include "game/text/LanguageImg.h"
#include "game/text/LanguageText.h"

std::vector<std::unique_ptr<LanguageText>> LocalizeCore::languageTexts;
std::vector<std::unique_ptr<LanguageImg>> LocalizeCore::languageImgs;

// The fallbacks show the id on screen: 500 gives "t_500" without a row and "k_500" for an empty
// cell.
std::string LocalizeCore::Get(int32_t key) {
    const Language* row = LanguageTable::Find(key);
    const int32_t lang = SettingCore::langetype;
    if (row && (lang == 0 || lang == 1)) {
        const std::string& text = lang == 0 ? row->Chinese : row->English;
        if (!text.empty()) return text;
        return "k_" + std::to_string(key);
    }
    return "t_" + std::to_string(key);
}

// The binding lives on the heap, so this pointer survives growth of the vector.
LanguageText* LocalizeCore::AddText(std::unique_ptr<LanguageText> text) {
    languageTexts.push_back(std::move(text));
    return languageTexts.back().get();
}

LanguageImg* LocalizeCore::AddImg(std::unique_ptr<LanguageImg> img) {
    languageImgs.push_back(std::move(img));
    return languageImgs.back().get();
}

void LocalizeCore::OnRefresh() {
    // By index: a callback may bind more texts while we walk.
    for (size_t i = 0; i < languageTexts.size(); ++i) languageTexts[i]->Refresh();
    // Images added by text callbacks are already in this list and get redrawn too.
    for (size_t i = 0; i < languageImgs.size(); ++i) languageImgs[i]->Refresh();
    Msger::Broadcast(GMsg::OnRefreshText);
}

bool LocalizeCore::IsEnglish() { return SettingCore::langetype == 1; }

// "Lv" and "5" give "Lv 5" in English and "Lv5" otherwise; an empty side adds no blank.
std::string LocalizeCore::Glue(std::string_view a, std::string_view b) {
    std::string out;
    out.reserve(a.size() + b.size() + 1);
    out.append(a);
    if (IsEnglish() && !a.empty() && !b.empty()) out.push_back(' ');
    out.append(b);
    return out;
}

void LocalizeCore::Clear() {
    languageTexts.clear();
    languageImgs.clear();
}
