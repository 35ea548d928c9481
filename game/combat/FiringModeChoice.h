// The tutorial's choice between manual and automatic aiming: what the two
// buttons of ChooseFiringModePanel and its closing do. The panel binds its
// widgets to these; the guide's step and the panel's opening and closing are
// hooks so the choice stands on its own.
#pragma once
#include <cstdint>
#include <functional>

class FiringModeChoice {
public:
    // Texts of the two choices (language rows).
    static constexpr int32_t kTxtManualFireName = 399, kTxtManualFireDes = 400;
    static constexpr int32_t kTxtAutoFireName = 397, kTxtAutoFireDes = 398;

    // The guide's current step id, and the step to go on with.
    static std::function<int32_t()> GuideId;
    static std::function<void(int32_t)> SetNextStepId;
    // Opens / closes the panel itself.
    static std::function<void()> Open;
    static std::function<void()> Close;

    // Listens for "ChooseFiringMode".
    static void BindEvent();
    static void UnbindEvent();

    static void OnBtnManualFire();
    static void OnBtnAutoFire();
    // Closing moves the guide on.
    static void OnClose();

private:
    static void Choose(int32_t stepOffset, bool automatic);
    static void OnChooseFiringMode();
};
