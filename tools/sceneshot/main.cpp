// sceneshot: draws a level scene offscreen with the real renderer and writes
// a PNG, so maps and characters can be looked at without the game running.
//
//   sceneshot SCENE OUT.png [--camera NAME] [--width W] [--height H]
//             [--cast] [--lineup] [--place PATH]... [--overview] [--at X,Z] [--frames N] [--distance K] [--aim DEG]
//
// --cast places the hero and a ring of enemy kinds in front of the camera;
// --lineup stands every enemy kind in rows with the hero and the boss;
// --place PATH (repeatable) stands templates in a row and plays their effects;
// --overview looks down on the whole map from high above; --at moves the
// run camera as if the hero stood at (X, 0, Z); --distance K brings the
// camera K times its usual offset from him; --aim turns the hero.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/LightComponents.h"
#include "engine/render/RenderScene.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/World.h"
#include "tools/sceneshot/SceneKit.h"

using namespace engine;

namespace {

struct Options {
    std::string scene, out, camera = "PlayerCamera";
    int width = 1280, height = 720, frames = 45;
    bool cast = false, overview = false, lineup = false;
    float atX = 0, atZ = 0;
    float distance = 1;  // times the run camera's offset
    float heroYaw = 0;   // the way the hero aims, degrees
    std::vector<std::string> place;  // templates to stand in a row and play
};

int Usage() {
    std::fprintf(stderr,
                 "usage: sceneshot SCENE OUT.png [--camera NAME] [--width W] [--height H] [--cast] [--overview] "
                 "[--at X,Z] [--frames N] [--distance K] [--aim DEG]\n");
    return 2;
}

bool Parse(int argc, char** argv, Options& o) {
    std::vector<std::string> pos;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--camera") {
            if (!next(o.camera)) return false;
        } else if (a == "--width") {
            if (!next(v)) return false;
            o.width = std::atoi(v.c_str());
        } else if (a == "--height") {
            if (!next(v)) return false;
            o.height = std::atoi(v.c_str());
        } else if (a == "--frames") {
            if (!next(v)) return false;
            o.frames = std::atoi(v.c_str());
        } else if (a == "--at") {
            if (!next(v) || std::sscanf(v.c_str(), "%f,%f", &o.atX, &o.atZ) != 2) return false;
        } else if (a == "--distance") {
            if (!next(v)) return false;
            o.distance = float(std::atof(v.c_str()));
        } else if (a == "--aim") {
            if (!next(v)) return false;
            o.heroYaw = float(std::atof(v.c_str()));
        } else if (a == "--cast") {
            o.cast = true;
        } else if (a == "--place") {
            if (!next(v)) return false;
            o.place.push_back(v);
        } else if (a == "--lineup") {
            o.lineup = true;
        } else if (a == "--overview") {
            o.overview = true;
        } else if (!a.empty() && a[0] == '-') {
            return false;
        } else {
            pos.push_back(a);
        }
    }
    if (pos.size() != 2 || o.width < 16 || o.height < 16) return false;
    o.scene = pos[0];
    o.out = pos[1];
    return true;
}

// The hero at the look point and a loose ring of enemy kinds around him.
void PlaceCast(const Options& o) {
    const Vec3 centre(o.atX, 0, o.atZ);
    if (SceneObject* hero = Templates::Instantiate("prefab/player")) {
        hero->transform().SetPosition(centre);
        // The controller turns the hero to the aim plus 30 degrees.
        hero->transform().SetLocalEulerAngles(Vec3(0, o.heroYaw + 30, 0));
        if (auto* a = hero->FindChild("anim") ? hero->FindChild("anim")->GetComponent<Animator>() : nullptr) {
            a->SetInteger("Run", 1);
            a->SetLayerWeight(a->GetLayerIndex("Atk"), 1);
        }
    }
    if (SceneObject* boss = Templates::Instantiate("prefab/player_Boss")) {
        boss->transform().SetPosition(centre + Vec3(-5, 0, 9));
        boss->transform().SetRotation(LookRotation(Vec3(5, 0, -9)));
    }
    const int kinds[] = {0, 1, 2, 3, 4, 5, 7, 8, 10, 13, 15, 17, 18, 20};
    const int n = int(sizeof(kinds) / sizeof(kinds[0]));
    for (int i = 0; i < n; ++i) {
        SceneObject* e = Templates::Instantiate("enemy/e" + std::to_string(kinds[i]));
        if (!e) continue;
        const float a = -1.2f + 2.4f * float(i) / float(n - 1);
        const float r = 4.5f + 2.0f * float(i % 3);
        const Vec3 p = centre + Vec3(std::sin(a) * r, 0, std::cos(a) * r);
        e->transform().SetPosition(p);
        e->transform().SetRotation(LookRotation(centre - p));
        if (SceneObject* anim = e->FindChild("anim"))
            if (auto* an = anim->GetComponent<Animator>()) an->SetBool("run", i % 4 != 0);
    }
}

// Every enemy kind in rows facing the camera, the hero and the final boss in
// front, all standing, for comparing silhouettes.
void PlaceLineup(const Options& o) {
    const Vec3 centre(o.atX, 0, o.atZ);
    for (int j = 0; j < 21; ++j) {
        SceneObject* e = Templates::Instantiate("enemy/e" + std::to_string(j));
        if (!e) continue;
        const int row = j / 7, col = j % 7;
        e->transform().SetPosition(centre + Vec3((float(col) - 3) * 2.2f, 0, 3.0f + float(row) * 3.2f));
        e->transform().SetLocalEulerAngles(Vec3(0, 180, 0));
    }
    if (SceneObject* hero = Templates::Instantiate("prefab/player")) {
        hero->transform().SetPosition(centre + Vec3(-2, 0, 0));
        hero->transform().SetLocalEulerAngles(Vec3(0, o.heroYaw + 30, 0));
    }
    if (SceneObject* boss = Templates::Instantiate("prefab/player_Boss")) {
        boss->transform().SetPosition(centre + Vec3(2, 0, 0));
        boss->transform().SetLocalEulerAngles(Vec3(0, 180, 0));
    }
}

// Templates in a row across the look point, their particle effects started,
// for looking at projectiles and effects.
void PlaceTemplates(const Options& o) {
    const float n = float(o.place.size());
    for (size_t i = 0; i < o.place.size(); ++i) {
        SceneObject* t = Templates::Instantiate(o.place[i]);
        if (!t) {
            std::fprintf(stderr, "sceneshot: no template \"%s\"\n", o.place[i].c_str());
            continue;
        }
        t->transform().SetPosition(Vec3(o.atX + (float(i) - (n - 1) / 2) * 2.5f, 0.0f, o.atZ + 1));
        std::vector<ParticleSystem*> fx;
        t->GetComponentsInChildren(fx, true);
        for (ParticleSystem* p : fx) p->Play();
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return Usage();
    Paths::SetContentDir(Paths::FindContentDir(argv[0]));
    scenekit::RegisterComponents();

    WindowConfig wc;
    wc.mode = WindowMode::Offscreen;
    wc.width = o.width;
    wc.height = o.height;
    auto window = Window::Create(wc);
    if (!window || !window->hasGL()) {
        std::fprintf(stderr, "sceneshot: no offscreen GL context here\n");
        return 1;
    }
    Screen::SetSize(o.width, o.height);
    Renderer renderer;
    if (!renderer.Init(*window)) return 1;

    if (!scenekit::LoadScene(o.scene)) {
        std::fprintf(stderr, "sceneshot: no scene \"%s\"\n", o.scene.c_str());
        return 1;
    }
    if (o.cast) PlaceCast(o);
    if (o.lineup) PlaceLineup(o);
    PlaceTemplates(o);

    SceneObject* camObj = scenekit::FindAnywhere(o.camera);
    if (!camObj || !camObj->GetComponent<Camera>()) {
        std::fprintf(stderr, "sceneshot: no camera object \"%s\"\n", o.camera.c_str());
        return 1;
    }
    // Only the chosen camera draws.
    std::vector<Camera*> cams;
    for (SceneObject* r : World::Get().roots()) r->GetComponentsInChildren(cams, true);
    for (Camera* c : cams)
        if (c->gameObject() != camObj) c->SetEnabled(false);
    Camera* cam = camObj->GetComponent<Camera>();
    if (o.overview) {
        camObj->transform().SetPosition(Vec3(0, 95, -52));
        camObj->transform().SetRotation(LookRotation(Vec3(0, -95, 52)));
        cam->farClip = 260;
        std::vector<Fog*> fogs;
        for (SceneObject* r : World::Get().roots()) r->GetComponentsInChildren(fogs, true);
        for (Fog* f : fogs) {
            f->start = 400;
            f->end = 800;
        }
    } else {
        camObj->transform().SetPosition(Vec3(o.atX, 0, o.atZ) + o.distance * Vec3(0, 8, -8.6f));
    }
    scenekit::Step(o.frames);
    RenderScene(World::Get(), renderer);
    const RenderStats st = renderer.stats();
    // The frame's alpha is whatever blending left there; a picture of the
    // screen is opaque.
    std::vector<uint8_t> rgba;
    if (!window->ReadPixels(rgba)) return 1;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!WritePng(o.out, window->drawableWidth(), window->drawableHeight(), rgba.data())) return 1;
    std::printf("%s: %d objects, %d drawn, %d draw calls (%d shadow), %d instances -> %s\n", o.scene.c_str(),
                int(World::Get().objectCount()), st.submitted - st.culled, st.drawCalls, st.shadowDrawCalls,
                st.instances, o.out.c_str());
    World::Get().Reset();
    renderer.Shutdown();
    return 0;
}
