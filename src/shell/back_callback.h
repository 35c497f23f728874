#pragma once

namespace BranticInc {

// A receiver of back actions. Receivers are components, so that the back manager can tell
// when one is gone.
class IBackCallback {
  public:
    virtual void OnBackAction() = 0;

  protected:
    ~IBackCallback() = default;
};

}  // namespace BranticInc
