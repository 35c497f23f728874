#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"

// A component that writes every hook it receives into a shared journal as "<name>.<Hook>".
class Recorder : public platform::Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    bool throwOnUpdate = false;

  protected:
    void OnCreate() override { Write("OnCreate"); }
    void OnEnable() override { Write("OnEnable"); }
    void OnStart() override { Write("OnStart"); }
    void OnUpdate() override {
        Write("OnUpdate");
        if (throwOnUpdate) {
            throw std::runtime_error("update failed");
        }
    }
    void OnDisable() override { Write("OnDisable"); }
    void OnQuit() override { Write("OnQuit"); }
    void OnDestroy() override { Write("OnDestroy"); }

  private:
    void Write(const char* hook) { journal_.push_back(name_ + "." + hook); }

    std::vector<std::string>& journal_;
    std::string name_;
};

// A recorder that also runs a test's action from some of its hooks, after recording the hook.
class Scripted : public Recorder {
  public:
    using Action = std::function<void(Scripted&)>;
    using Recorder::Recorder;

    Action onCreate;
    Action onDisable;
    Action onDestroy;

  protected:
    void OnCreate() override {
        Recorder::OnCreate();
        Run(onCreate);
    }
    void OnDisable() override {
        Recorder::OnDisable();
        Run(onDisable);
    }
    void OnDestroy() override {
        Recorder::OnDestroy();
        Run(onDestroy);
    }

  private:
    void Run(const Action& action) {
        if (action) {
            action(*this);
        }
    }
};

// Journal and a quiet seeded engine for every engine test.
class EngineTest : public ::testing::Test {
  protected:
    // Declared before the engine: hooks and tasks may still reach them while it tears down.
    std::vector<std::string> journal;
    std::array<bool, 3> freed{};
    platform::Engine engine{{.seed = 1, .echoLog = false}};

    Recorder& AddRecorder(platform::SceneObject& object, std::string name) {
        return object.AddComponent<Recorder>(journal, std::move(name));
    }

    Scripted& AddScripted(platform::SceneObject& object, std::string name) {
        return object.AddComponent<Scripted>(journal, std::move(name));
    }

    // A parent of the siblings "a", "b" and "c", where "b" destroys itself when it is disabled;
    // the journal starts empty.
    platform::SceneObject& ParentOfASelfDestroyingSibling() {
        platform::SceneObject& parent = engine.CreateObject("Parent");
        for (const char* name : {"a", "b", "c"}) {
            Scripted& sibling = AddScripted(engine.CreateObject(name, &parent), name);
            if (sibling.Object().Name() == "b") {
                sibling.onDisable = [this](Scripted& self) { engine.DestroyNow(self.Object()); };
            }
        }
        journal.clear();
        return parent;
    }

    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

    bool Logged(platform::LogLevel level, const std::string& fragment) {
        for (const auto& entry : engine.Log().Entries()) {
            if (entry.level == level && entry.text.find(fragment) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};
