// Every shown text by its Language id in the current language, and the
// registry of text and image bindings that a language switch redraws.
// Owns the bindings (they live for the whole process); never owns widgets,
// and a binding whose widget is gone is skipped, never touched.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class LanguageText;
class LanguageImg;

struct LocalizeCore {
    static std::vector<std::unique_ptr<LanguageText>> languageTexts;
    static std::vector<std::unique_ptr<LanguageImg>> languageImgs;

    // The row's text for the current language; "t_{id}" without a row (or
    // for an unknown language), "k_{id}" for an empty cell.
    static std::string Get(int32_t key);

    static LanguageText* AddText(std::unique_ptr<LanguageText> text);
    static LanguageImg* AddImg(std::unique_ptr<LanguageImg> img);

    // Redraws every text, then every image, then says "OnRefreshText" once.
    static void OnRefresh();

    static bool IsEnglish();
    // A number (or any word) glued to a word: with a blank in English only.
    static std::string Glue(std::string_view a, std::string_view b);

    // Drops every binding (tests).
    static void Clear();
};
