/*
 * Keeps the back receivers in order of registration and hands each back action to at most one of
 * them. The key passes the cooldown check in OnUpdate before it reaches Rise, whereas a direct
 * call to Rise skips that check.
 */
#include "shell/back_manager.h"

#include <algorithm>

#include "platform/errors.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace BranticInc {

namespace {
platform::Component& Owner(IBackCallback& callback) {
    // The interface is unrelated to Component, so only a dynamic cast can get from one to the
    // other.
    auto* component = dynamic_cast<platform::Component*>(&callback);
    if (!component) {
        throw platform::ArgumentError("Back receivers must be components");
    }
    return *component;
}
}  // namespace

void BackManager::Register(IBackCallback& callback) {
    platform::Component& owner = Owner(callback);
    const bool listed =
        std::any_of(callbacks.begin(), callbacks.end(),
                    [&owner](const Entry& entry) { return entry.owner.Get() == &owner; });
    // A receiver listed already keeps its old place; to become the last one it must unregister
    // first.
    if (!listed) {
        callbacks.push_back({owner, &callback});
    }
}

void BackManager::Unregister(IBackCallback& callback) {
    platform::Component& owner = Owner(callback);
    const auto found =
        std::find_if(callbacks.begin(), callbacks.end(),
                     [&owner](const Entry& entry) { return entry.owner.Get() == &owner; });
    if (found != callbacks.end()) {
        callbacks.erase(found);
    }
}

void BackManager::Rise() {
    if (IBackCallback* receiver = LastInFront()) {
        receiver->OnBackAction();
    }
    // Restarts even when no receiver was found, so an unanswered press also begins the quiet time.
    time = cooldown;
}

void BackManager::OnUpdate() {
    // With frames of 0.15 s, 0.2 falls to 0.05 and then to -0.1, so the second frame reads the key
    // again.
    time -= platform::Time::DeltaTime();
    if (time > 0) {
        return;
    }
    if (platform::Input::GetKeyDown(platform::Key::Backspace)) {
        Rise();
    }
}

IBackCallback* BackManager::LastInFront() {
    // Must come before the search, which dereferences the owner of each entry it visits.
    std::erase_if(callbacks, [](const Entry& entry) { return !entry.owner; });
    // A receiver under another screen is not what the player sees, though it may have been
    // registered after the one in front (a scene's own, under a notice shown at start).
    const auto found = std::find_if(callbacks.rbegin(), callbacks.rend(), [](const Entry& entry) {
        return platform::UI::InFront(entry.owner->Object());
    });
    return found == callbacks.rend() ? nullptr : found->callback;
}

}  // namespace BranticInc
