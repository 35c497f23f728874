#pragma once

#include <gtest/gtest.h>

#include "platform/engine.h"

// A component to start frame tasks on.
class AnimationHost : public platform::Component {};

// A quiet engine with a host object; frames step by a fixed delta.
class AnimationTest : public ::testing::Test {
  protected:
    platform::Engine engine{{.seed = 3, .echoLog = false}};
    AnimationHost& host = engine.CreateObject("Host").AddComponent<AnimationHost>();

    void Frames(int count, float delta) {
        for (int i = 0; i < count; ++i) {
            engine.Step(delta);
        }
    }

    bool LoggedError() { return !engine.Log().Lines(platform::LogLevel::Error).empty(); }
};
