// The laser gun's beam: stands where it was fired for one second and, 0.1 s
// after launch, hits once every enemy between its two edge lines within its
// length and in front of it. Pooled under kind 0, id 2; neither moves nor
// meets walls.
#pragma once
#include "game/combat/Bullet.h"
#include "game/framework/GRes.h"

class LaserBullet : public Bullet {
public:
    static constexpr double kLifetime = 1.0;
    static constexpr double kStrikeAt = 0.9;  // lifetime left when it strikes

    void Bind() override;
    void Idle() override;
    void SetRange(float r, float m) override;
    void Update() override;

    void HitEnemy();
    // p is within the beam's length of its start and in front of it.
    bool Normalize(const engine::Vec3& p) const;
    // Cosine of the angle between a and b on the ground plane (0 for a zero vector).
    static double getVector2Angle(const engine::Vec3& a, const engine::Vec3& b);

    engine::ObjectRef startpos0, startpos1, endpos0, endpos1;
    float size = 0.5f;
    engine::ObjectRef model;  // the beam visual, stretched to the range
    Math_Ex::LineInfo line, line2;
    bool hit = false;

private:
    // World place of an edge point, from its child or from the beam itself.
    engine::Vec3 Edge(const engine::ObjectRef& child, const engine::Vec3& local) const;
};
