/*
 * Passes the game's advertising calls to a replaceable backend and hands what the backend reports
 * to a scene object as messages. Start has to come first: until then, and again after SetBackend,
 * calls that act on placements throw InvalidOperationError. The backend, the target's name and the
 * started flag belong to the current engine and are shared by the bridge's update and the free
 * functions.
 */
#include "platform/ads.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "engine/backend_slot.h"
#include "engine/headless/headless_ads.h"
#include "platform/ads_backend.h"
#include "platform/engine.h"
#include "platform/errors.h"
#include "platform/log.h"

namespace platform {

namespace {

struct AdsState {
    BackendSlot<AdsBackend> backend{"Ads", std::make_shared<HeadlessAds>()};
    bool started = false;
    // Kept as a name and looked up for each notification, so the object may appear after Start or
    // be replaced later.
    std::string target;
    // Several bridges may be loaded; the backend moves on once a frame.
    std::uint64_t updatedFrame = 0;
    // Tells "never updated" from "updated in frame 0": updatedFrame starts at 0, so on its own it
    // would skip an update at frame count 0.
    bool updatedOnce = false;
};

AdsState& State() {
    return Engine::Current().Local<AdsState>();
}

AdsBackend& Started() {
    AdsState& state = State();
    if (!state.started) {
        throw InvalidOperationError("The advertising SDK is not started");
    }
    return *state.backend;
}

}  // namespace

void AdsBridge::OnUpdate() {
    AdsState& state = State();
    Engine& engine = GetEngine();
    if (!state.started || (state.updatedOnce && state.updatedFrame == engine.FrameCount())) {
        return;
    }
    state.updatedOnce = true;
    state.updatedFrame = engine.FrameCount();
    for (const AdsNotification& notification : state.backend->Update(engine.DeltaTime())) {
        SceneObject* target = engine.FindObject(state.target);
        if (!target) {
            Log::Warning("Ads: no object '" + state.target + "' takes " + notification.handler);
            continue;
        }
        // A handler that throws is logged here, so the notifications after it still arrive.
        try {
            target->SendMessage(notification.handler, notification.argument);
        } catch (...) {
            engine.LogException("the ads notification " + notification.handler,
                                std::current_exception());
        }
    }
}

namespace Ads {

void Start(std::string targetObject, const AdsConfiguration& configuration) {
    AdsState& state = State();
    // Runs before the state changes: if it throws, the earlier target and started flag stay.
    state.backend->Start(configuration);
    state.target = std::move(targetObject);
    state.started = true;
}

void Reconfigure(const AdsConfiguration& configuration) {
    Started().Reconfigure(configuration);
}

Vec2 CreatePlacement(std::string_view placement, AdsPlacementSize size) {
    return Started().CreatePlacement(placement, size);
}

void StartAutomaticReload(std::string_view placement) {
    Started().StartAutomaticReload(placement);
}

void SetAlignment(std::string_view placement, AdsAlignment alignment) {
    Started().SetAlignment(placement, alignment);
}

bool HasAd(std::string_view placement) {
    return Started().HasAd(placement);
}

bool ShowPlacement(std::string_view placement) {
    return Started().Show(placement);
}

void RemovePlacement(std::string_view placement) {
    Started().Remove(placement);
}

// Gives none before Start, where the placement calls throw.
std::optional<double> NextChangeIn() {
    const AdsState& state = State();
    return state.started ? state.backend->NextChangeIn() : std::nullopt;
}

std::string Version() {
    return State().backend->Version();
}

void SetBackend(std::shared_ptr<AdsBackend> backend) {
    AdsState& state = State();
    // Install throws on a null backend before started is cleared, so the one in place keeps
    // running.
    state.backend.Install(std::move(backend));
    // The new backend has not been started.
    state.started = false;
}

AdsBackend& Backend() {
    return *State().backend;
}

}  // namespace Ads

}  // namespace platform
