#pragma once

#include "engine_fixture.h"
#include "platform/engine.h"

// A component to start frame tasks on.
class AnimationHost : public platform::Component {};

// A quiet engine with a host object.
class AnimationTest : public EngineFixture {
  protected:
    AnimationTest() : EngineFixture(3) {}

    AnimationHost& host = engine.CreateObject("Host").AddComponent<AnimationHost>();
};
