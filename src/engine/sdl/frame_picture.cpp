#include "engine/sdl/frame_picture.h"

#include <cstring>

namespace platform::sdl {

bool LabelDraw::operator==(const LabelDraw& other) const {
    return text == other.text && pixelSize == other.pixelSize && wrapWidth == other.wrapWidth &&
           SameColour(colour, other.colour) && at.x == other.at.x && at.y == other.at.y &&
           align == other.align;
}

Mesh& FramePicture::Shapes() {
    if (layers_.empty() || !layers_.back().labels.empty()) {
        layers_.emplace_back();
    }
    return layers_.back().shapes;
}

void FramePicture::AddLabel(LabelDraw label) {
    if (layers_.empty()) {
        layers_.emplace_back();
    }
    layers_.back().labels.push_back(std::move(label));
}

void FramePicture::Draw(SDL_Renderer* renderer, TextCache& text) const {
    if (clear) {
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        SDL_RenderClear(renderer);
    }
    for (const Layer& layer : layers_) {
        layer.shapes.Draw(renderer);
        for (const LabelDraw& label : layer.labels) {
            const TextCache::Label* rendered =
                text.Get(label.text, label.pixelSize, label.wrapWidth);
            if (!rendered) {
                continue;
            }
            SDL_SetTextureColorMod(rendered->texture, label.colour.r, label.colour.g,
                                   label.colour.b);
            SDL_SetTextureAlphaMod(rendered->texture, label.colour.a);
            const auto width = static_cast<float>(rendered->width);
            const auto height = static_cast<float>(rendered->height);
            const float left =
                label.align == LabelDraw::Align::Centre ? label.at.x - width * 0.5f : label.at.x;
            const SDL_FRect target{left, label.at.y - height * 0.5f, width, height};
            SDL_RenderCopyF(renderer, rendered->texture, nullptr, &target);
        }
    }
}

bool FramePicture::operator==(const FramePicture& other) const {
    if (!SameColour(background, other.background) || layers_.size() != other.layers_.size()) {
        return false;
    }
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (!(layers_[i].shapes == other.layers_[i].shapes) ||
            layers_[i].labels != other.layers_[i].labels) {
            return false;
        }
    }
    return true;
}

}  // namespace platform::sdl
