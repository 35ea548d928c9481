// A queue of delayed steps on the game clock, stepped by TweenCore inside the
// gameplay frame (so it only advances while play runs). Step i runs its delay
// after step i-1 ran; the weapon's reload is one of these.
#pragma once
#include <functional>
#include <vector>

class MonoTween {
public:
    using Action = std::function<void()>;

    void DelayCall(Action a, float dt);
    void Start();
    bool IsPlaying() const { return isplay; }
    void Kill();
    void Update();

    float calltime = 0;
    float actiontime = 0;
    Action action;
    bool isplay = false;

private:
    struct Step {
        Action action;
        float delay = 0;
    };
    void CheckNext();

    // Steps still to run, from m_next on. A vector with a read position
    // rather than a queue: it keeps its capacity when emptied, so a reload
    // every few shots never touches the heap (a deque frees and takes nodes).
    std::vector<Step> m_steps;
    size_t m_next = 0;
};

struct TweenCore {
    // Never destroyed: weapons holding queues may be deleted at exit after it.
    static std::vector<MonoTween*>& monoTweens;
    static int tweencount;

    static void AddUpdate(MonoTween* t);
    static void RemoveUpdate(MonoTween* t);
    static void Clear();
    static void Update();
};
