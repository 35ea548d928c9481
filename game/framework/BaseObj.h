// Base of every pooled game object: a plain object bound to a scene object
// made from a template. Parked objects are inactive, out of sight and
// flagged `exit`; a live one is registered with MonoBase by its AddUpdate.
#pragma once
#include <string>

#include "engine/scene/ObjectRef.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace BaseObjType {
inline constexpr int bullet = 0;
inline constexpr int enemy = 1;
inline constexpr int item = 2;
inline constexpr int blood = 3;
inline constexpr int bulletfx = 4;
inline constexpr int diefx = 5;
inline constexpr int angryfx = 6;
inline constexpr int enemybullet = 7;
inline constexpr int skillstatus = 8;
inline constexpr int enemyboom = 9;
inline constexpr int enemyBoss = 10;
inline constexpr int enemyBossBullet = 11;
inline constexpr int enemyEffectFx = 12;

inline constexpr const char* bullets = "bullet";
inline constexpr const char* enemys = "e";
inline constexpr const char* items = "itembox";
inline constexpr const char* bloods = "blood";
inline constexpr const char* bulletfxs = "bulletfx";
inline constexpr const char* diefxs = "diefx";
inline constexpr const char* angrtfxs = "fx_angry";
inline constexpr const char* enemybullets = "atke";
inline constexpr const char* skillstatuss = "skillstatus";
inline constexpr const char* enemybooms = "enemybooms";
inline constexpr const char* enemyBosss = "enemyBosss";
inline constexpr const char* enemyBossBullets = "enemyBossBullets";
inline constexpr const char* wallfxs = "wallfx";

inline constexpr const char* enemyEffectFxs[] = {
    "fx_Alert", "fx_e18_boom_alert", "fx_e18_boom", "fx_e19_addHp", "fx_e20_death",
    "fx_e20_angry", "fx_e21_alert", "fx_e21_splitGround", "fx_tyrants"};
inline constexpr int enemyEffectFxCount = 9;
}  // namespace BaseObjType

namespace ObjTag {
inline constexpr const char* emeny = "enemy";
inline constexpr const char* Collide = "障碍";
inline constexpr const char* itembox = "itembox";
}  // namespace ObjTag

class BaseObj {
public:
    // Leaves the frame loops: a pool may be torn down while its objects are
    // still registered there.
    virtual ~BaseObj();

    // Stores the kind and binds the scene object (under "gamebase"), then Bind.
    void Init(int type, int id, engine::SceneObject* obj);

    virtual void Bind() {}
    virtual void Idle();
    virtual void Exit();
    virtual void AddUpdate() {}
    virtual void Update() {}

    // False once the bound scene object has been destroyed (e.g. with a scene).
    bool SceneObjectAlive() const { return objectRef.IsAlive(); }

    engine::SceneObject* gameObject = nullptr;
    engine::Transform* transform = nullptr;
    engine::ObjectRef objectRef;
    int _id = 0;
    int _type = 0;
    bool exit = true;
};
