// The settlement at the end of every run: counts the run's score up, pays
// gold and diamonds into the profile, offers to double both for one video,
// and leads to a new run or home. Owns this settlement's payout state;
// pays each amount exactly once, whichever way the player leaves.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/json/Decimal.h"
#include "engine/scene/ObjectRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Graphic.h"  // Toggle.h needs it first
#include "engine/ui/Toggle.h"
#include "game/ui/HudBase.h"

struct Account;

class DeadPanel : public HudBase {
public:
    // The run ended with the final boss beaten: the settlement marks the end
    // of the game. Set by the victory banner, cleared when the panel closes.
    static inline bool gameComplete = false;

    int32_t opentype = 1;
    bool m_AdAdditonCount = false;
    std::vector<const Account*> m_KillCountList, m_NoHarmCountList;
    bool m_IsRewarded = false;
    int32_t m_OpenCount = 0;
    bool IsAdDiaTrue = false, IsAdTrue = false;
    int32_t m_TextType = 0;

    void BindElement() override;
    void InitListener() override;
    void Show() override;
    void OnShow() override;
    void Close() override;

    void AddLangue();
    void LoadTabel();
    void ShowPanel();
    void ActiveFalseSet();

    // The count sequence.
    void TitleAndBgShow();
    void KillAndLevelShow();
    void AdditionShow();
    void ShowAdditionRow(const char* row, const char* value, const engine::Decimal& amount, void (DeadPanel::*next)());
    void KillAddShow();
    void NoHarmAddShow();
    void TalentAddShow();
    void AdAddShow();
    void AdTipsShow();
    void AllTextShow();
    void AllTextShow2();
    void AdditionDiaShow();
    void HighAddShow();
    void LevelTalentAddShow();
    void LevelAdAddShow();
    void LevelAllTextShow();
    void LevelAllTextShow2();

    // The sums.
    int32_t GetDiaCount() const;
    int32_t GetHighDiaCount() const;
    engine::Decimal GetKillAddition() const;
    engine::Decimal NoHarmAddition() const;
    engine::Decimal GetTalentAddition() const;
    engine::Decimal GetTalentAddCount() const;
    float GetAdAdditon() const { return IsAdTrue ? 2.0f : 1.0f; }
    float LevelAdAddition() const { return IsAdDiaTrue ? 2.0f : 1.0f; }
    // ceil(kills x K x T x N) and ceil((base + high) x D), undoubled.
    int64_t GoldEarned() const;
    int64_t DiamondsEarned() const;

    void TextAni(int64_t start, int64_t end, engine::Text* text, float time, std::function<void()> action);
    void ResetGame();

    void ClickRestart();
    void ClickHome();
    void OnClickCheckUpGene();
    void OnClickCheckUpWeapon();
    void OnClickPeloHome();
    void OnClickPeloDbReward();
    void OnClickPeloShare() {}
    void ShowRewardAD(std::function<void()> callback);
    bool CheckUpgradeWeapon() const;
    bool CheckUpgradeGene() const;
    void CheckWeaponAndGeneTip();

    // What this settlement has paid so far (tests and the snapshot).
    int64_t goldPaid() const { return m_GoldPaid; }
    int64_t diamondsPaid() const { return m_DiaPaid; }
    bool countDone() const { return m_CountDone; }
    // The profile went up by exactly what was paid, and the totals and the
    // wallet on screen say the same.
    bool PaidAsShown() const;

private:
    engine::Text* T(const char* name) const;
    void SetOn(const char* name, bool on);
    void Fade(const char* name, float seconds);
    void PayGold(int64_t amount);
    void PayDiamonds(int64_t amount);
    void PayOwed();
    void DoubleAll();
    void SetSpeed(float s);

    std::vector<engine::Tween> m_Tweens;
    std::array<double, 16> m_Values{};
    size_t m_NextValue = 0;
    // Owed this settlement: base amounts and the doubled extra, each paid once.
    bool m_GoldBasePaid = false, m_DiaBasePaid = false, m_GoldExtraPaid = false, m_DiaExtraPaid = false;
    int64_t m_GoldPaid = 0, m_DiaPaid = 0;
    bool m_CountDone = false;
    uint64_t m_GoldAtOpen = 0, m_DiaAtOpen = 0;
};
