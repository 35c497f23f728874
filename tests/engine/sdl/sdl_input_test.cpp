// Window events through the host into the engine's input: a frame later the game reads them at
// the screen pixels under the window points.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "sdl_test_host.h"

using platform::Vec2;
namespace Input = platform::Input;

namespace {

class SdlInput : public SdlHostTest {
  protected:
    void SetUp() override { Start(); }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    static SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.button.type = type;
        event.button.which = which;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y,
                            SDL_TouchID device = 1) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.touchId = device;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    // The window's events, then a frame.
    void RunFrame() {
        host.HandleEvents();
        host.Frame();
    }

    static void ExpectPointerAt(Vec2 expected) {
        EXPECT_NEAR(Input::PointerPosition().x, expected.x, 1e-3f);
        EXPECT_NEAR(Input::PointerPosition().y, expected.y, 1e-3f);
    }
};

TEST_F(SdlInput, TheMouseIsThePrimaryPointerAtTheScreenPixelUnderIt) {
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 720));
    RunFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    ExpectPointerAt({270, 480});

    SDL_Event move{};
    move.motion.type = SDL_MOUSEMOTION;
    move.motion.x = 270;
    move.motion.y = 480;
    Push(move);
    RunFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    ExpectPointerAt({540, 960});

    Push(MouseButton(SDL_MOUSEBUTTONUP, 270, 480));
    RunFrame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
}

TEST_F(SdlInput, APressAndReleaseBetweenTwoFramesReadAsBothInTheNextFrame) {
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    Push(MouseButton(SDL_MOUSEBUTTONUP, 10, 10));
    RunFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    RunFrame();
    EXPECT_FALSE(Input::GetPointerDown());
}

TEST_F(SdlInput, ATouchPressesOnceThoughSdlAlsoReportsItAsAMouse) {
    // SDL sends the mouse press it makes up before the touch itself.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f));
    // A second finger neither presses nor moves the pointer.
    Push(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.1f));
    Push(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.2f));
    RunFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    ExpectPointerAt({270, 480});

    // The made-up mouse release changes nothing; the finger's own release does.
    Push(MouseButton(SDL_MOUSEBUTTONUP, 135, 720, SDL_TOUCH_MOUSEID));
    Push(Finger(SDL_FINGERUP, 8, 0.8f, 0.2f));
    RunFrame();
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());

    Push(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERUP, 7, 0.5f, 0.5f));
    RunFrame();
    EXPECT_TRUE(Input::GetPointerUp());
    ExpectPointerAt({540, 960});

    // With no finger down, a made-up mouse press still counts for nothing.
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID));
    RunFrame();
    EXPECT_FALSE(Input::GetPointerDown());
}

TEST_F(SdlInput, TouchesThatSdlMakesUpFromTheMouseAreDropped) {
    Push(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    RunFrame();
    EXPECT_FALSE(Input::GetPointerDown());
}

TEST_F(SdlInput, KeysReachTheGameOncePerPressAndClosingTheWindowQuits) {
    struct Case {
        SDL_Keycode sdl;
        platform::Key key;
    };
    const Case cases[] = {
        {SDLK_BACKSPACE, platform::Key::Backspace}, {SDLK_ESCAPE, platform::Key::Escape},
        {SDLK_LEFT, platform::Key::LeftArrow},      {SDLK_RIGHT, platform::Key::RightArrow},
        {SDLK_RETURN, platform::Key::Return},       {SDLK_SPACE, platform::Key::Space},
        {SDLK_DELETE, platform::Key::Delete},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.sdl));
        SDL_Event key{};
        key.key.type = SDL_KEYDOWN;
        key.key.keysym.sym = c.sdl;
        Push(key);
        RunFrame();
        EXPECT_TRUE(Input::GetKeyDown(c.key));
        // Held down: the repeats that follow are no new presses.
        key.key.repeat = 1;
        Push(key);
        RunFrame();
        EXPECT_FALSE(Input::GetKeyDown(c.key));
    }

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    RunFrame();
    EXPECT_FALSE(engine.Running());
}

// The system's text input runs only while a field has the keyboard, and what it types reaches
// the field as UTF-8.
TEST_F(SdlInput, TypedTextReachesTheFocusedField) {
    platform::SceneObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<platform::Canvas>();
    platform::SceneObject& object = engine.CreateObject("Field", &canvas);
    object.AddComponent<platform::UiRect>().size = {400, 100};
    auto& field = object.AddComponent<platform::InputField>();
    RunFrame();
    EXPECT_FALSE(SDL_IsTextInputActive());

    field.ActivateInputField();
    RunFrame();
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event text{};
    text.text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "\u017c\u00f3\u0142w", sizeof text.text.text);
    Push(text);
    RunFrame();
    EXPECT_EQ(field.Text(), "\u017c\u00f3\u0142w");
    EXPECT_EQ(field.CaretPosition(), 4u);

    // A held Backspace repeats in the field, though the game sees one press.
    SDL_Event backspace{};
    backspace.key.type = SDL_KEYDOWN;
    backspace.key.keysym.sym = SDLK_BACKSPACE;
    Push(backspace);
    backspace.key.repeat = 1;
    Push(backspace);
    RunFrame();
    EXPECT_EQ(field.Text(), "\u017c\u00f3");

    field.DeactivateInputField();
    RunFrame();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
