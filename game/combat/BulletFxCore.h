// Hit and wall effects of the hero's projectiles: one ring of ten per
// weapon id ("fx/bulletfx" + id) and three wall rings ("fx/wallfx" + 0..2),
// handed out in turn, the oldest reused. The caller only places the effect;
// it plays when handed out. Rings never register for updates.
#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/ObjectRef.h"
#include "game/framework/BaseObj.h"
#include "game/framework/ObjPool.h"

class BulletFx : public BaseObj {
public:
    void Bind() override;
    void Idle() override;

    std::vector<engine::ComponentRef<engine::ParticleSystem>> fx;
};

struct BulletFxCore {
    static constexpr int kRing = 10;
    static constexpr int kWallKinds = 3;

    static std::map<int32_t, ObjPoolRound> fxpool;
    static std::vector<ObjPoolRound> wallfxpool;

    static void Init();
    // Null when that ring has no template.
    static BaseObj* GetObj(int32_t id);
    static BaseObj* GetWallFx(int32_t id);
    static void Clear();
};
