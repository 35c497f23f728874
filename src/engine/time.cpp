/*
 * Each call asks the engine current at that moment, so no time is kept here between calls.
 */
#include "platform/time.h"

#include "platform/engine.h"

namespace platform::Time {

float DeltaTime() {
    return Engine::Current().DeltaTime();
}
float SinceStart() {
    return static_cast<float>(Engine::Current().SinceStart());
}
float Scale() {
    return Engine::Current().TimeScale();
}
void SetScale(float scale) {
    Engine::Current().SetTimeScale(scale);
}

}  // namespace platform::Time
