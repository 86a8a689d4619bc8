// Builds the sound part of the garden scene: the sound controller "SoundController"
// (once per game; it survives reloads of the garden) holding every effect clip of
// the content's audio folder, and "MainSound" with the two streamed ambient beds.
#pragma once

namespace engine {
class Engine;
}

namespace purrlox {

struct GardenParts;

// The ambient beds, streamed rather than decoded: they are long.
inline constexpr const char* kMountainBed = "ambient_mountain";
inline constexpr const char* kNatureBed = "ambient_nature";
// How many times the nature bed plays in a row in the garden's music cycle.
inline constexpr int kNatureLoopTimes = 2;

// Adds the sound objects to the scene being built.
void BuildSound(engine::Engine& engine, GardenParts& parts);

}  // namespace purrlox
