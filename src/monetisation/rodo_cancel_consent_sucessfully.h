#pragma once

#include "platform/animator.h"
#include "platform/object.h"
#include "platform/scene.h"
#include "platform/task.h"

// The withdrawal confirmation. Before its first frame it clears the stored acceptance and saves
// it (a failed save shows the save-failure notice and leaves the withdrawal in memory), and has
// the ads SDK reconfigured to consent withheld; waitSeconds later it opens the consent panel
// again and sets its own "Hide", whose clip ends in OnEndAnimation.
class RODOCancelConsentSucessfully : public platform::Component {
  public:
    float waitSeconds = 1;

    void OnEndAnimation();

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    platform::Task Withdraw();

    platform::Ref<platform::Animator> anim;
};
