// Builds a level scene once it has loaded: the hero from his template, the
// spawn points, the in-run panels. Holds the scene root and the hero's
// object by handle only; the scene owns both.
#pragma once
#include "engine/scene/ObjectRef.h"

struct LevelScene {
    static engine::ObjectRef sceneObj;
    static engine::ObjectRef playobj;

    static void InitScene();
    // Drops the running step queues and the hero.
    static void QuitGame();
};
