#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/task.h"

// Animation controllers: named triggers that play authored clips. A clip moves a few properties
// of the animator's object or of objects below it with one eased value tween (platform::Tween),
// and may end with an animation event, a by-name call on the animator's object.
namespace platform {

enum class AnimatedProperty {
    // The alpha of the target's CanvasGroup (x of the values).
    Alpha,
    LocalScale,
    LocalPosition,
    // Whether the target's CanvasGroup takes input (interactable and blocks ray casts): set to
    // from.x > 0.5 when the clip starts and to to.x > 0.5 when it ends.
    Interactable,
};

struct AnimationTrack {
    AnimatedProperty property = AnimatedProperty::Alpha;
    // None: the animator's own object.
    Ref<SceneObject> target;
    Vec3 from;
    Vec3 to;
};

struct AnimationClip {
    // Scaled seconds from the first to the last pose; 0 or less ends on the next frame.
    float seconds = 0;
    std::vector<AnimationTrack> tracks;
    // The animation event: sent as SceneObject::SendMessage(endEvent) to the animator's object
    // once the clip has reached its last pose. Empty: none.
    std::string endEvent;
};

// Plays the clip of a trigger from its first pose, in place of whatever clip was playing.
// The entry clip, if any, plays before the first frame; until a clip moves them, the objects
// keep the look their template gave them.
class Animator : public Component {
  public:
    std::optional<AnimationClip> entry;

    void AddTrigger(std::string trigger, AnimationClip clip);
    // A trigger the animator does not know is a warning; the trigger of the clip playing or
    // last played changes nothing.
    void SetTrigger(std::string_view trigger);
    // The trigger of the clip playing or last played; empty before the first.
    const std::string& State() const { return state_; }

  protected:
    void OnStart() override;

  private:
    void Play(const AnimationClip& clip);
    Task PlayTask(AnimationClip clip);

    std::map<std::string, AnimationClip, std::less<>> clips_;
    std::string state_;
};

}  // namespace platform
