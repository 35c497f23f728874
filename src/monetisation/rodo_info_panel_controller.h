#pragma once

#include "platform/scene.h"
#include "platform/task.h"

// The consent panel ("RODO_Info"). It stays invisible until its animator's "Appear", set 1 s
// after creation. Agreeing stores the acceptance, initialises ads and sets "Disappear";
// disagreeing quits at once without saving. The closing clip's OnEndAnimation destroys the panel.
class RODOInfoPanelController : public platform::Component {
  public:
    static constexpr float kAppearDelaySeconds = 1;

    // Editor-bound to the agree control. When the record cannot be saved the answer is not
    // given: the player sees the save-failure notice and the panel stays for another try.
    void OnAgreeButtonPressed();
    // Editor-bound to the disagree control.
    void OnDisagreeButtonPressed();
    // The animation event at the end of the closing clip.
    void OnEndAnimation();

  protected:
    void OnCreate() override;

  private:
    platform::Task AppearTask();
    void SetTrigger(const char* trigger);
};
