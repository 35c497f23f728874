/*
 * Looks a key up through the app's language controller and writes the message into the label on
 * the same object. A later change of language reaches the label only when SetPanelText is called
 * again.
 */
#include "shell/get_translated_text.h"

#include "platform/errors.h"
#include "platform/ui.h"
#include "shell/game.h"
#include "shell/language_controller.h"

void GetTranslatedText::SetPanelText() {
    const platform::Ref<BranticInc::LanguageController> controller = Game::LanguageController();
    if (!controller) {
        return;
    }
    std::string text = controller->GetMessage(sectionName);
    if (!withNewLines) {
        // Works on the copy the lookup returned, so the language file keeps its line breaks.
        for (char& c : text) {
            if (c == '\n') {
                c = ' ';
            }
        }
    }
    SetText(text);
}

void GetTranslatedText::SetText(const std::string& text) {
    auto* label = GetComponent<platform::Text>();
    if (!label) {
        throw platform::NullReferenceError("\"" + Object().Name() + "\" has no Text to translate");
    }
    label->text = text;
}
