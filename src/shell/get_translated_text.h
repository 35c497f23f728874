#pragma once

#include <string>

#include "platform/scene.h"

// Fills the Text on its own object with the message of its key, once, at creation. When the
// lookup fails the Text keeps what its template gave it.
class GetTranslatedText : public platform::Component {
  public:
    std::string sectionName;
    // Off for one-line labels: line breaks of the message become spaces.
    bool withNewLines = true;

    // Puts the message of sectionName into the Text, when the language controller exists.
    void SetPanelText();

  protected:
    void OnCreate() override { SetPanelText(); }
    // Throws NullReferenceError when the object has no Text.
    virtual void SetText(const std::string& text);
};
