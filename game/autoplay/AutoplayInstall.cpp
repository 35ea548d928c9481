#include "game/autoplay/AutoplayInstall.h"

#include "engine/input/Input.h"
#include "game/framework/Snapshot.h"

void InstallAutoplay(const AutoplayOptions& options) {
    AutoPlayer::Instance().Start(options);
    // Fed right after the frame's input reset, like a device: the panels and
    // the controls see every touch begin in the frame it was made.
    engine::Input::SetFrameFeeder([] { AutoPlayer::Instance().Frame(); });
    Snapshot::AddProvider({"autoplay"}, [](nlohmann::json& s) {
        const AutoplayStats& st = AutoPlayer::Instance().stats();
        s["autoplay"] = {{"runs", st.runs},   {"levelsPassed", st.levelsPassed}, {"bestLevel", st.bestLevel},
                         {"deaths", st.deaths}, {"picks", st.picks},             {"taps", st.taps},
                         {"skills", st.skills}, {"stall", st.stall},
                         {"givenUp", st.givenUp}};
        AutoPlayer::Instance().career().AddSnapshot(s["autoplay"]);
    });
}
