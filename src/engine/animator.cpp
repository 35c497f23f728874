// A clip is one tween from 0 to 1 on the animator's object; each frame every track takes the
// pose at the eased value, so all tracks of a clip move in step and end together.
#include "platform/animator.h"

#include <functional>
#include <utility>

#include "platform/errors.h"
#include "platform/log.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace platform {

namespace {

// t is not limited to 0 … 1: from 1 to 3, t = 0.5 gives 2 and t = 1.5 gives 4.
Vec3 Between(Vec3 from, Vec3 to, float t) {
    return from + (to - from) * t;
}

CanvasGroup& GroupOf(SceneObject& target) {
    auto* group = target.GetComponent<CanvasGroup>();
    if (!group) {
        throw NullReferenceError("The animated object '" + target.Name() + "' has no CanvasGroup");
    }
    return *group;
}

void SetInteractive(SceneObject& target, bool interactive) {
    CanvasGroup& group = GroupOf(target);
    group.interactable = interactive;
    group.blocksRaycasts = interactive;
}

// A track without a target changes the animator's own object. Alpha uses only the x of its from
// and to.
void ApplyPose(SceneObject& own, const std::vector<AnimationTrack>& tracks, float t) {
    for (const AnimationTrack& track : tracks) {
        SceneObject& target = track.target ? *track.target : own;
        switch (track.property) {
            case AnimatedProperty::Alpha:
                GroupOf(target).alpha = Between(track.from, track.to, t).x;
                break;
            case AnimatedProperty::LocalScale:
                target.SetLocalScale(Between(track.from, track.to, t));
                break;
            case AnimatedProperty::LocalPosition:
                target.SetLocalPosition(Between(track.from, track.to, t));
                break;
            // On or off has no value in between; ApplySwitches sets it at the two ends of the
            // clip.
            case AnimatedProperty::Interactable:
                break;
        }
    }
}

void ApplySwitches(SceneObject& own, const std::vector<AnimationTrack>& tracks, bool atEnd) {
    for (const AnimationTrack& track : tracks) {
        if (track.property == AnimatedProperty::Interactable) {
            SceneObject& target = track.target ? *track.target : own;
            // 0.5 splits the stored number into on and off: 1 is on, while 0 and 0.5 itself are
            // off.
            SetInteractive(target, (atEnd ? track.to.x : track.from.x) > 0.5f);
        }
    }
}

}  // namespace

void Animator::AddTrigger(std::string trigger, AnimationClip clip) {
    if (trigger.empty()) {
        throw ArgumentError("An animation trigger needs a name");
    }
    // A trigger added twice keeps the later clip.
    clips_[std::move(trigger)] = std::move(clip);
}

void Animator::SetTrigger(std::string_view trigger) {
    const auto found = clips_.find(trigger);
    if (found == clips_.end()) {
        Log::Warning("The animator on '" + Object().Name() + "' has no trigger '" +
                     std::string(trigger) + "'");
        return;
    }
    // Repeating the current trigger does not restart its clip, even after the clip has ended;
    // another trigger has to come between.
    if (state_ == trigger) {
        return;
    }
    state_ = found->first;
    Play(found->second);
}

void Animator::OnStart() {
    if (entry) {
        // Playing entry does not touch state_, so it keeps no trigger from playing afterwards.
        Play(*entry);
    }
}

// The old task and tween are stopped first; otherwise two clips could write to the same properties
// in turn.
void Animator::Play(const AnimationClip& clip) {
    StopAllTasks();
    Tween::StopAll(Object());
    StartTask(PlayTask(clip));
}

// Takes the clip by value: the coroutine keeps its own copy across the wait, so an AddTrigger that
// replaces the stored clip meanwhile does not affect it.
Task Animator::PlayTask(AnimationClip clip) {
    SceneObject& own = Object();
    // The starting state is applied before the tween begins, so the object does not keep its old
    // pose until the first tween step.
    ApplySwitches(own, clip.tracks, false);
    ApplyPose(own, clip.tracks, 0);
    // Named, not a temporary of the co_await: g++ 12 frees such temporaries twice.
    std::function<void(float)> pose = [&own, tracks = clip.tracks](float t) {
        ApplyPose(own, tracks, t);
    };
    TaskHandle tween = Tween::Value(own, 0, 1, clip.seconds, std::move(pose));
    co_await tween;
    // Runs only after the tween, so a clip that ends interactive keeps its starting setting while
    // it moves. The end event follows, so its receiver finds the final settings.
    ApplySwitches(own, clip.tracks, true);
    if (!clip.endEvent.empty()) {
        own.SendMessage(clip.endEvent);
    }
}

}  // namespace platform
