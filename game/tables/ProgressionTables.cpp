// JSON layouts of the progression and content tables and their one instantiation each.
#include "game/tables/ProgressionRows.h"
#include "game/tables/TableOfImpl.h"

// clang-format off
LS_LAYOUT(Language, Id){
    // The second macro argument names the key member, which must also be in the list: Language has
    // three members and three entries, Id among them.
    LS_F(Id), LS_F(Chinese), LS_F(English)
} LS_LAYOUT_END(Language)

LS_LAYOUT(Sound, Id){
    // Id is a string here, so the key type of SoundTable must stay std::string to match.
    LS_F(Id), LS_F(Name), LS_F(IsLoop)
} LS_LAYOUT_END(Sound)

LS_LAYOUT(Talent, Id){
    LS_F(Id), LS_F(Name), LS_F(Describe), LS_F(NameID), LS_F(Quality), LS_F(Type),
    LS_F(Probability), LS_F(DescribeID), LS_F(IncreaseProb), LS_F(Increase)
} LS_LAYOUT_END(Talent)

LS_LAYOUT(Store, Id){
    LS_F(Id), LS_F(Name), LS_F(Scoins), LS_F(Gcoins)
} LS_LAYOUT_END(Store)

LS_LAYOUT(Account, Id){
    LS_F(Id), LS_F(Name), LS_F(Type), LS_F(Quantity), LS_F(Multiple)
} LS_LAYOUT_END(Account)

LS_LAYOUT(Achievement, Id){
    // The names are matched letter by letter, hence the lower-case quantity and the unusual
    // LangugageID1.
    LS_F(Id), LS_F(Name), LS_F(IconName), LS_F(AchLevel), LS_F(Type), LS_F(MonsterType),
    LS_F(quantity), LS_F(LangugageID1), LS_F(LanguageID2)
} LS_LAYOUT_END(Achievement)

LS_LAYOUT(Ads, Id){
    LS_F(Id), LS_F(Name), LS_F(Taype), LS_F(Quantity), LS_F(LimitTimes), LS_F(LanguageID),
    LS_F(LanguageID2), LS_F(IconName), LS_F(BGName), LS_F(EfcID)
} LS_LAYOUT_END(Ads)

LS_LAYOUT(Daily, Id){
    LS_F(Id), LS_F(Name), LS_F(Taype), LS_F(Quantity), LS_F(Taype2), LS_F(Quantity2),
    LS_F(LanguageID1)
} LS_LAYOUT_END(Daily)

LS_LAYOUT(RougueLike, Id){
    // WeaponTaype and Preconditions are JSON arrays of numbers, not ";"-separated strings as in
    // EffectCfg.
    LS_F(Id), LS_F(Name), LS_F(Weights), LS_F(WeaponTaype), LS_F(Preconditions),
    LS_F(LevelLimit), LS_F(Taype), LS_F(QuantityTaype), LS_F(Quantity), LS_F(LimitTime),
    LS_F(LanguageID1), LS_F(LanguageID2), LS_F(LanguageID3), LS_F(IconID), LS_F(BGIconID)
} LS_LAYOUT_END(RougueLike)

LS_LAYOUT(OperationGuide, id){
    // The key is lower-case id, so labels built from the key name read like "id 3" instead of "Id
    // 3".
    LS_F(id), LS_F(nextStep), LS_F(desId), LS_F(tipId), LS_F(isPause), LS_F(hasRole),
    LS_F(maskType), LS_F(highLightNodeName), LS_F(waitTime), LS_F(maskClickForward),
    LS_F(beforeEvent), LS_F(afterEvent)
} LS_LAYOUT_END(OperationGuide)

LS_LAYOUT(EffectCfg, Id){
    // Encoded cells are listed as ordinary strings. A new one also needs a line in
    // EffectCfgUtil::Decode, or CheckCells will never look at its content.
    LS_F(Id), LS_F(Name), LS_F(Triggers), LS_F(TriggerValues), LS_F(EffectType),
    LS_F(EffectPos), LS_F(RangeSelector), LS_F(SelectorData), LS_F(SelectorOffset),
    LS_F(Target), LS_F(TargetNum), LS_F(PreCastDur), LS_F(CastingDur), LS_F(CastingSpan),
    LS_F(AftCastDur), LS_F(EffectDur), LS_F(EffectSpan), LS_F(EffectCD),
    LS_F(SelfPropertyModifier), LS_F(SelfModifierValue), LS_F(TargetPropertyModifier),
    LS_F(TargetModifierValue), LS_F(AddEffectBuff), LS_F(AlertFx), LS_F(AlertFxOffset),
    LS_F(EffectFx), LS_F(EffectFxOffset), LS_F(EffectFxDur), LS_F(PreCastMotion),
    LS_F(CastMotion)
} LS_LAYOUT_END(EffectCfg)

LS_LAYOUT(EffectBuffCfg, Id){
    // PropertyModifier, ModifierValue and EffectBuffFxOffset are encoded. Another such member must
    // be added to both Decode and DecodeInto, which would otherwise give different results.
    LS_F(Id), LS_F(CompositionType), LS_F(PropertyModifier), LS_F(ModifierValue),
    LS_F(ModifierDur), LS_F(EffectBuffFx), LS_F(EffectBuffFxOffset)
} LS_LAYOUT_END(EffectBuffCfg)

LS_LAYOUT(PropertyModifierCfg, Id){
    LS_F(Id), LS_F(Des)
} LS_LAYOUT_END(PropertyModifierCfg)

LS_LAYOUT(Award1, Id){
    // Award1 and Award2 share their first three members but differ after them, so entries cannot
    // be copied across unchanged.
    LS_F(Id), LS_F(Des), LS_F(Probability), LS_F(ItemNum)
} LS_LAYOUT_END(Award1)

LS_LAYOUT(Award2, Id){
    LS_F(Id), LS_F(Des), LS_F(Probability), LS_F(Type), LS_F(Quantity)
} LS_LAYOUT_END(Award2)
// clang-format on
