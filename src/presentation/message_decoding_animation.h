#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/scene.h"
#include "presentation/i_animation.h"

// A message shown first as a row of flickering random letters that grows from the left, one
// letter every second step, and settles into the real text letter by letter from the left:
// letter i for good at step 7(i + 1). Letters are code points of the UTF-8 text; the random
// ones come from the random source of the component's engine, a-z and A-Z, and never match the
// message's letter at their place, so accents, digits and spaces show only once revealed.
class MessageDecodingAnimation : public platform::Component, public IAnimation {
  public:
    // Starts decoding the message; an empty one changes nothing. The step count goes on from
    // the previous message, so its revealed letters come at once as the text grows to them.
    void ShowMessage(std::string_view message);
    // The text to display now, UTF-8.
    const std::string& Message() const { return _currentMessageText; }

    // The text shown is the message.
    bool IsFinished() const override { return _currentMessage == _message; }
    void Step() override;

  private:
    static constexpr std::u32string_view drawLetters =
        U"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

    // A random letter of drawLetters that is none of `diffs`.
    char32_t GetRandomLetter(std::u32string_view diffs) const;

    std::u32string _message;
    std::u32string _currentMessage;
    std::string _currentMessageText;
    std::u32string _messageBuilder;
    std::int32_t step = 0;
};
