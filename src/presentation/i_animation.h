#pragma once

// An animation advanced one step at a time by whoever drives it, until it reports that it is
// finished.
class IAnimation {
  public:
    virtual ~IAnimation() = default;

    virtual bool IsFinished() const = 0;
    virtual void Step() = 0;

  protected:
    IAnimation() = default;
    IAnimation(const IAnimation&) = default;
    IAnimation& operator=(const IAnimation&) = default;
};
