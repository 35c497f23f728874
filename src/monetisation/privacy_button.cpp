/*
 * Creates a window from the editor-assigned template; nothing here tracks or closes it afterwards.
 */
#include "monetisation/privacy_button.h"

#include "platform/engine.h"

void PrivacyButton::OpenPrivacyMenu() {
    GetEngine().Instantiate(privacyWindowPrefab);
}
