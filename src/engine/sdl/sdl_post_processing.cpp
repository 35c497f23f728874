/*
 * Plays the submitted passes by the cheaper of two routes. Draw asks Overlays whether the whole
 * chain can be laid over the picture in place; if not, it draws the picture into an image and
 * hands the passes to Run in order. Images and programs are made on first use and kept between
 * frames: the images until the output size changes, both until Release.
 */
#include "engine/sdl/sdl_post_processing.h"

#include <string>

#include "platform/log.h"

namespace platform::sdl {

// May run twice, as the destructor calls it again: the maps are empty by then. With the renderer
// null, Draw falls back to the bare picture.
void SdlPostProcessing::Release() {
    for (auto& [id, texture] : images_) {
        SDL_DestroyTexture(texture);
    }
    images_.clear();
    programs_.clear();
    renderer_ = nullptr;
}

SDL_Texture* SdlPostProcessing::Image(int id) {
    auto found = images_.find(id);
    if (found != images_.end()) {
        return found->second;
    }
    // Target access lets passes draw into the texture. A failure is not stored, so the next call
    // tries again.
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, size_.x, size_.y);
    if (!texture) {
        Log::Warning(std::string("No image for the screen effects: ") + SDL_GetError());
        return nullptr;
    }
    images_.emplace(id, texture);
    return texture;
}

ShaderProgram* SdlPostProcessing::Program(const std::string& shader) {
    auto found = programs_.find(shader);
    if (found == programs_.end()) {
        // A null program is stored too, so the factory is asked once for a name until Release.
        found = programs_.emplace(shader, MakeShaderProgram(shader)).first;
        if (!found->second && missing_.insert(shader).second) {
            Log::Warning("The shader \"" + shader + "\" draws nothing in the window: copied");
        }
    }
    return found->second.get();
}

void SdlPostProcessing::Run(const FullScreenPass& pass) {
    SDL_Texture* source = pass.source.id == RenderTarget::kScreen ? nullptr : Image(pass.source.id);
    SDL_Texture* destination =
        pass.destination.id == RenderTarget::kScreen ? nullptr : Image(pass.destination.id);
    // A null destination means the window to SDL, so a failed image has to be told apart from it
    // here, or its pass would land in the window.
    if (!source || (pass.destination.id != RenderTarget::kScreen && !destination)) {
        return;
    }
    SDL_SetRenderTarget(renderer_, destination);
    ShaderProgram* program = pass.material && pass.material->GetShader()
                                 ? Program(pass.material->GetShader()->Name())
                                 : nullptr;
    if (program) {
        program->Draw(renderer_, source, pass);
    } else {
        // Without blending the copy replaces what an earlier frame left in the destination.
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    }
}

std::vector<OverlayProgram*> SdlPostProcessing::Overlays() {
    std::vector<OverlayProgram*> overlays;
    // Holds what the last pass wrote, which the next must read. Camera picture to image 5 to
    // screen is a chain; if the second pass read the camera picture again, it would not be.
    RenderTarget previous{RenderTarget::kCameraPicture};
    for (const FullScreenPass& pass : frame_.Passes()) {
        if (pass.source != previous) {
            return {};
        }
        previous = pass.destination;
        if (!pass.material) {
            overlays.push_back(nullptr);
            continue;
        }
        // The cast gives null both for a missing program and for one that is no OverlayProgram,
        // and one such pass sends the whole frame through images.
        auto* overlay =
            pass.material->GetShader()
                ? dynamic_cast<OverlayProgram*>(Program(pass.material->GetShader()->Name()))
                : nullptr;
        if (!overlay) {
            return {};
        }
        overlays.push_back(overlay);
    }
    if (previous.id != RenderTarget::kScreen) {
        return {};
    }
    return overlays;
}

void SdlPostProcessing::Draw(const std::function<void()>& drawPicture, Vec2i outputSize) {
    // Set before the early returns, so Changed turns false whichever route is taken.
    drawn_ = frame_;
    if (frame_.Empty() || !renderer_) {
        drawPicture();
        return;
    }
    if (const std::vector<OverlayProgram*> overlays = Overlays(); !overlays.empty()) {
        drawPicture();
        for (std::size_t i = 0; i < overlays.size(); ++i) {
            if (overlays[i]) {
                overlays[i]->DrawOver(renderer_, frame_.Passes()[i]);
            }
        }
        return;
    }
    if (outputSize.x != size_.x || outputSize.y != size_.y) {
        for (auto& [id, texture] : images_) {
            SDL_DestroyTexture(texture);
        }
        // All images share size_, so a resize drops them all and Image makes them again when
        // asked.
        images_.clear();
        size_ = outputSize;
    }
    SDL_Texture* picture = Image(RenderTarget::kCameraPicture);
    if (!picture) {
        drawPicture();
        return;
    }
    SDL_SetRenderTarget(renderer_, picture);
    drawPicture();
    for (const FullScreenPass& pass : frame_.Passes()) {
        Run(pass);
    }
    SDL_SetRenderTarget(renderer_, nullptr);
}

}  // namespace platform::sdl
