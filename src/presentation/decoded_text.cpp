/*
 * Links three components of one object: the Text supplies the message, the decoding animation
 * scrambles it, and the runner's event copies each result back.
 */
#include "presentation/decoded_text.h"

#include "platform/errors.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "presentation/animation_runner.h"
#include "presentation/message_decoding_animation.h"

void DecodedText::OnStart() {
    platform::Ref<platform::Text> text = GetComponent<platform::Text>();
    platform::Ref<MessageDecodingAnimation> decoding = GetComponent<MessageDecodingAnimation>();
    if (!text || !decoding) {
        throw platform::NullReferenceError("DecodedText on \"" + Object().Name() +
                                           "\" needs a Text and a MessageDecodingAnimation");
    }
    if (AnimationRunner* runner = GetComponent<AnimationRunner>()) {
        runner->onAnimationStep.Add([text, decoding] { text->text = decoding->Message(); });
    }
    // This leaves Message() as it was, so the Text keeps its own wording until the first tick.
    decoding->ShowMessage(text->text);
}
