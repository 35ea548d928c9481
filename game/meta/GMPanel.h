// The developer panel ("GMPanel"): currency, a wiped save, invulnerability,
// a level to start from, extra attack, a chest draw and the sign-in day
// shift. The menu opens it only when Config::isShowGM is on, which shipped
// settings never do. Owns nothing but its element handles.
#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/ObjectRef.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/HudBase.h"

class GMPanel : public HudBase {
public:
    void BindElement() override;
    void InitListener() override;
    void Show() override;
    void Close() override;

    void OnClickClear();
    void OnClickAddCoin();
    void OnClickAddDiamond();
    void OnClickExpand();
    void OnClickTempCommand();
    void OnClickGod();
    void OnClickSetLevel();
    void OnClickSetAttackAdd();
    void OnClickSetSignInOffset();

    // Parsers of the input fields: 0 when the text is not a number.
    static int32_t ParseSigned(const std::string& text);
    static uint32_t ParseUnsigned(const std::string& text);
    // The level jump: the first n Basic rows count as passed, LevelMG row
    // n + 1 (row 1 for 0) and its map are where the next run starts.
    static void SetLevel(uint32_t n);

    engine::ObjectRef commandList;
    engine::ComponentRef<engine::Text> txtGod;

private:
    std::string InputText(const char* field);
    void RefreshGodLabel();
    bool m_bound = false;
};
