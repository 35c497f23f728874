#pragma once

#include <mutex>
#include <string>

#include "platform/engine.h"
#include "platform/log.h"
#include "platform/type_name.h"

// Base of app-lifetime components found or created on first use. Once the application quits or
// a T is destroyed, Instance() only warns and returns none for the rest of the run.
template <class T>
class Singleton : public platform::Component {
  public:
    static platform::Ref<T> Instance() {
        Statics& statics = Current();
        if (statics.m_ShuttingDown) {
            platform::Log::Warning("[Singleton] Instance '" + platform::TypeName<T>() +
                                   "' already destroyed. Returning null.");
            return {};
        }
        std::lock_guard lock(statics.m_Lock);
        platform::Engine& engine = platform::Engine::Current();
        if (!statics.m_Instance) {
            statics.m_Instance = engine.FindFirst<T>();
        }
        if (!statics.m_Instance) {
            // Named before T exists, so T's creation hook can hand its object's name on.
            platform::SceneObject& object =
                engine.CreateObject(platform::TypeName<T>() + " (Singleton)");
            statics.m_Instance = object.AddComponent<T>();
            engine.KeepAcrossLoads(object);
        }
        return statics.m_Instance;
    }

  protected:
    // Derived components that override these must call them.
    void OnQuit() override { Current().m_ShuttingDown = true; }
    void OnDestroy() override { Current().m_ShuttingDown = true; }

  private:
    // The statics of T, per engine.
    struct Statics {
        bool m_ShuttingDown = false;
        std::mutex m_Lock;
        platform::Ref<T> m_Instance;
    };

    static Statics& Current() { return platform::Engine::Current().Local<Statics>(); }
};
