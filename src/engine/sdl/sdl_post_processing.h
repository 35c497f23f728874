#pragma once

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/sdl/shader_program.h"
#include "platform/math.h"
#include "platform/post_processing_backend.h"

namespace platform::sdl {

// Runs the post-processing passes in the window. When every pass only lays something over its
// source (an OverlayProgram, or a plain copy) and each reads the one before, the camera's
// picture is drawn straight to the window and the passes lay their drawing over it, with no
// image in between. Otherwise the picture is drawn into an image of the output's size, each
// pass draws its source image into its destination through its shader's program, and the last
// one writes the window. The UI is drawn after, over the result. Without passes the picture is
// drawn straight to the window. A pass whose shader has no program here copies its source,
// with one warning.
class SdlPostProcessing final : public PostProcessingBackend {
  public:
    explicit SdlPostProcessing(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlPostProcessing() override { Release(); }
    SdlPostProcessing(const SdlPostProcessing&) = delete;
    SdlPostProcessing& operator=(const SdlPostProcessing&) = delete;

    void Submit(const CommandList& frame) override { frame_ = frame; }

    // The last submitted frame has passes to run.
    bool Active() const { return !frame_.Empty() && renderer_; }
    // The last submitted frame's passes differ from the ones drawn last, so the window's
    // picture changes even where the scene's does not.
    bool Changed() const { return !(frame_ == drawn_); }
    // The game time at which the last submitted frame's passes change by themselves, if any.
    std::optional<double> NextChange() const { return frame_.NextChange(); }

    // Draws the picture with `drawPicture`, which draws to the renderer's current target, then
    // the last submitted frame's passes, leaving the window as the target.
    void Draw(const std::function<void()>& drawPicture, Vec2i outputSize);

    // Frees the images and programs, before the renderer goes; nothing is drawn after.
    void Release();

    // The images between the picture and the window held now, each of the output's size.
    std::size_t Images() const { return images_.size(); }

  private:
    // The program of each pass, null for a plain copy, when every pass lays its drawing over
    // the one before it; empty otherwise.
    std::vector<OverlayProgram*> Overlays();
    SDL_Texture* Image(int id);
    ShaderProgram* Program(const std::string& shader);
    void Run(const FullScreenPass& pass);

    SDL_Renderer* renderer_;
    CommandList frame_;
    CommandList drawn_;
    Vec2i size_{0, 0};
    std::map<int, SDL_Texture*> images_;
    std::map<std::string, std::unique_ptr<ShaderProgram>, std::less<>> programs_;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace platform::sdl
