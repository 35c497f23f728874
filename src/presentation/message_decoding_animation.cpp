/*
 * Each step grows a working copy of the text, redraws or reveals its letters and then publishes it
 * as code points and as UTF-8.
 */
#include "presentation/message_decoding_animation.h"

#include "platform/engine.h"
#include "presentation/utf8_text.h"

char32_t MessageDecodingAnimation::GetRandomLetter(std::u32string_view diffs) const {
    char32_t letter = 0;
    do {
        // The callers exclude at most two of the 52 letters, so the loop can find one.
        letter = drawLetters[static_cast<std::size_t>(
            GetEngine().Random().Range(0, static_cast<std::int32_t>(drawLetters.size())))];
    } while (diffs.find(letter) != std::u32string_view::npos);
    return letter;
}

void MessageDecodingAnimation::ShowMessage(std::string_view message) {
    if (message.empty()) {
        return;
    }
    _message = Utf8Text::Decode(message);
    _messageBuilder.clear();
    _messageBuilder.push_back(GetRandomLetter(_message.substr(0, 1)));
}

void MessageDecodingAnimation::Step() {
    if (IsFinished()) {
        return;
    }
    const std::int32_t k = ++step;
    const std::size_t shown = _currentMessage.size();
    if (k % 2 == 0 && shown < _message.size()) {
        // The letter before the new place: the place the text grew to last.
        const std::u32string diffs = shown == 0 ? U"" : _message.substr(shown - 1, 1);
        // Only makes room: the loop below draws this place again in the same step, against its own
        // letter.
        _messageBuilder.push_back(GetRandomLetter(diffs));
    }
    // A first message of three letters has its full length at step 4 and settles at steps 7, 14
    // and 21.
    const auto revealed = static_cast<std::size_t>(k / 7);
    for (std::size_t i = 0; i < _messageBuilder.size(); ++i) {
        if (i < revealed) {
            _messageBuilder[i] = _message[i];
        } else {
            // Excluding the letter already there makes an unrevealed place change at each step.
            const char32_t diffs[] = {_messageBuilder[i], _message[i]};
            _messageBuilder[i] = GetRandomLetter({diffs, 2});
        }
    }
    _currentMessage = _messageBuilder;
    _currentMessageText = Utf8Text::Encode(_currentMessage);
}
