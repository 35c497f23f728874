#pragma once

namespace platform {

// Game time of the current engine. Waits of frame tasks and per-frame progress use scaled time.
namespace Time {
// Scaled seconds since the previous frame.
float DeltaTime();
// Scaled seconds since the engine started, including this frame's delta.
float SinceStart();
float Scale();
void SetScale(float scale);
}  // namespace Time

}  // namespace platform
