// The input field's editing and the keyboard focus, one field per engine at a time.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/ui_pointer_dispatch.h"
#include "platform/engine.h"
#include "platform/ui.h"

namespace platform {

namespace {
struct InputFocus {
    Ref<InputField> focused;
};

InputFocus& Focus() {
    return Engine::Current().Local<InputFocus>();
}

// UTF-8 continuation bytes have the form 10xxxxxx; every other byte starts a character, which is
// what the counting below relies on.
bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The bytes of the character starting at `at`, or 0 when none starts there: a stray
// continuation byte, a cut sequence, an overlong form, a surrogate or a value beyond U+10FFFF.
// `value` gets the character.
std::size_t SequenceLength(std::string_view text, std::size_t at, std::uint32_t& value) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    value = lead;
    if (lead < 0x80) {
        return 1;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[at + i]);
        if (!IsContinuation(byte)) {
            return 0;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF ||
        (value >= 0x80 && value <= 0x9F)) {
        return 0;
    }
    return length;
}

// Characters that show nothing of their own but change what is around them: the soft hyphen,
// zero-width spaces and joiners, direction marks, embeddings, overrides and isolates, word
// joiner and invisible operators, the byte order mark, interlinear annotation and tags. Text
// holding them reads as something other than it looks.
bool IsInvisible(std::uint32_t c) {
    return c == 0xAD || c == 0x61C || c == 0x180E || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF ||
           (c >= 0xFFF9 && c <= 0xFFFB) || (c >= 0xE0000 && c <= 0xE007F);
}

// The text without control characters, invisible ones and broken sequences, and its length in
// characters, cut after `limit` characters.
std::string Printable(std::string_view text, std::size_t& characters,
                      std::size_t limit = std::numeric_limits<std::size_t>::max()) {
    std::string kept;
    characters = 0;
    for (std::size_t at = 0; at < text.size() && characters < limit;) {
        std::uint32_t value = 0;
        const std::size_t length = SequenceLength(text, at, value);
        if (length == 0) {
            ++at;
            continue;
        }
        if (value >= 0x20 && value != 0x7F && !IsInvisible(value)) {
            kept.append(text.substr(at, length));
            ++characters;
        }
        at += length;
    }
    return kept;
}

// Right only for well-formed text, which holds for text_ because everything put into it passes
// through Printable.
std::size_t Characters(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        count += !IsContinuation(static_cast<unsigned char>(c));
    }
    return count;
}

// The byte where character `index` starts; the size for the end.
std::size_t ByteOf(std::string_view text, std::size_t index) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        // The count advances on starting bytes alone: in 61 C3 A9 62, index 2 gives byte 3.
        if (!IsContinuation(static_cast<unsigned char>(text[at])) && seen++ == index) {
            return at;
        }
    }
    return text.size();
}
}  // namespace

void InputField::SetTextWithoutNotify(std::string text) {
    std::size_t characters = 0;
    text_ = characterLimit == 0 ? Printable(text, characters)
                                : Printable(text, characters, characterLimit);
    caret_ = characters;
}

bool InputField::IsFocused() const {
    return Focus().focused.Get() == this;
}

void InputField::ActivateInputField() {
    if (IsFocused()) {
        return;
    }
    // The other field gives up the focus first, so its onEndEdit handlers run while no field is
    // focused.
    if (InputField* other = UI::FocusedInputField()) {
        other->DeactivateInputField();
    }
    detail::InstallUiPointerDispatch(GetEngine());
    Focus().focused = this;
    caret_ = Characters(text_);
}

void InputField::DeactivateInputField() {
    if (!IsFocused()) {
        return;
    }
    // Cleared before the event, so a handler that deactivates this field again returns early and
    // the event is not raised twice.
    Focus().focused = nullptr;
    onEndEdit.Raise(text_);
}

void InputField::Type(const TypedInput& input) {
    const std::size_t length = Characters(text_);
    const std::string before = text_;
    if (!input.key) {
        std::size_t characters = 0;
        const std::size_t room = characterLimit == 0
                                     ? std::numeric_limits<std::size_t>::max()
                                     : characterLimit - std::min(length, characterLimit);
        const std::string typed = Printable(input.text, characters, room);
        text_.insert(ByteOf(text_, caret_), typed);
        caret_ += characters;
    } else if (*input.key == Key::Backspace && caret_ > 0) {
        const std::size_t from = ByteOf(text_, caret_ - 1);
        text_.erase(from, ByteOf(text_, caret_) - from);
        --caret_;
    } else if (*input.key == Key::Delete && caret_ < length) {
        const std::size_t from = ByteOf(text_, caret_);
        text_.erase(from, ByteOf(text_, caret_ + 1) - from);
    } else if (*input.key == Key::LeftArrow && caret_ > 0) {
        --caret_;
    } else if (*input.key == Key::RightArrow && caret_ < length) {
        ++caret_;
    } else if (*input.key == Key::Return || *input.key == Key::Escape) {
        DeactivateInputField();
        return;
    }
    if (text_ != before) {
        onValueChanged.Raise(text_);
    }
}

// Releases the focus without raising onEndEdit, unlike DeactivateInputField.
void InputField::OnDisable() {
    if (IsFocused()) {
        Focus().focused = nullptr;
    }
}

InputField* UI::FocusedInputField() {
    return Focus().focused.Get();
}

// Also silent: the field that had the focus gets no onEndEdit.
void detail::DropInputFocus() {
    Focus().focused = nullptr;
}

}  // namespace platform
