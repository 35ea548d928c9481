// Main-thread delivery of the platform kits' answers: a kit posts a callback
// with a delay (from any thread), and the per-frame pump runs the ones that
// are due, in posting order, on the main thread. Owns only the queue; never
// runs a callback from inside Post.
#pragma once
#include <cstddef>
#include <functional>

namespace engine::KitQueue {

// Runs `fn` on the main thread once `delaySeconds` of real time have passed.
void Post(float delaySeconds, std::function<void()> fn);
// Advances the queue's clock and runs what is due; a callback posted during
// the pump with no delay waits for the next pump.
void Pump(float realSeconds);
// Hooks Pump into the engine's input stage (real, unscaled frame time).
void Attach();
size_t Pending();
// The queue's clock: real seconds pumped so far.
double Now();
// Drops everything queued (tests, shutdown).
void Clear();

}  // namespace engine::KitQueue
