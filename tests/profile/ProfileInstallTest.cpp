/*
 * Checks that the installed hook gives the boot object a profile which has loaded by the time the
 * hook returns, and that JsonCore answers absent input with an absent result.
 */
#include "engine/scene/World.h"
#include "game/framework/GameHooks.h"
#include "game/profile/ProfileInstall.h"
#include "tests/profile/ProfileFixture.h"

namespace {

TEST_F(ProfileTest, BootObjectGetsAProfileThatLoadsAtOnce) {
    // Stored before the attach, since the profile reads it at that moment.
    store().SetString("userdata", R"({"Gold":77})");
    GameHooks::Reset();
    InstallProfileHooks();
    ASSERT_TRUE(GameHooks::AttachProfile);
    engine::World::Get().Reset();
    engine::SceneObject* boot = engine::World::Get().CreateObject("boot", nullptr);
    GameHooks::AttachProfile(boot);
    ASSERT_NE(UserData::instance, nullptr);
    EXPECT_EQ(UserData::instance, boot->GetComponent<UserData>());
    EXPECT_EQ(UserData::instance->Gold(), 77u);
    engine::World::Get().Reset();
    // Clearing the world destroys the boot object's profile, which must not leave a dangling
    // instance.
    EXPECT_EQ(UserData::instance, nullptr);
    // The fixture's tear-down does not reset these hooks.
    GameHooks::Reset();
}

}  // namespace

#include "game/profile/JsonCore.h"

namespace {

TEST(JsonCore, AbsentInAbsentOut) {
    const WeaponData* none = nullptr;
    EXPECT_FALSE(JsonCore::ToJson(none).has_value());
    EXPECT_FALSE(JsonCore::ToJsondata("").has_value());
    EXPECT_FALSE(JsonCore::ToObject<WeaponData>("").has_value());
    auto tree = JsonCore::ToJsondata(R"({"isChosen": 2})");
    ASSERT_TRUE(tree);
    EXPECT_EQ((*tree)["isChosen"].get<int>(), 2);
    WeaponData w;
    w.UseWeaponList = {4};
    // An object argument is copied by way of JSON, whereas a string is parsed.
    auto copy = JsonCore::ToObject<WeaponData>(w);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->UseWeaponList, std::vector<int32_t>{4});
}

}  // namespace
