#pragma once

#include "platform/scene.h"

// Shows the Text on its own object decoding from random letters: before its first frame it
// hands the Text's message to the object's MessageDecodingAnimation, and after every tick of
// the object's AnimationRunner it puts the animation's text into the Text. Throws
// NullReferenceError when the object has no Text or no MessageDecodingAnimation.
class DecodedText : public platform::Component {
  protected:
    void OnStart() override;
};
