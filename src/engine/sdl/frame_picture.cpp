/*
 * Holds a frame as a list of layers, each with a mesh of shapes and the labels drawn over it, and
 * works out how little of it has to be drawn. Shapes, AddLabel and Cover build the list; Draw
 * sends it to the renderer, whole, clipped to an area or from a given layer on. ChangedArea and
 * Extends compare it with an earlier picture to find what to draw again, and AddAreaKey turns what
 * shows in an area into bytes for a cache key. Label sizes come from the text cache, so the
 * methods that need to place a label take one.
 */
#include "engine/sdl/frame_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <utility>

#include "engine/sdl/value_bytes.h"

namespace platform::sdl {

// ChangedArea relies on this to notice a changed label. A field that alters how a label looks has
// to be compared here and appended in AddAreaKey too, or a label that looks different would pass
// for the same one.
bool LabelDraw::operator==(const LabelDraw& other) const {
    return text == other.text && pixelSize == other.pixelSize && wrapWidth == other.wrapWidth &&
           SameColour(colour, other.colour) && at.x == other.at.x && at.y == other.at.y &&
           align == other.align && scale == other.scale;
}

void FramePicture::Reserve(const FramePicture& like) {
    std::size_t vertices = 0;
    std::size_t indices = 0;
    for (const Layer& layer : like.layers_) {
        vertices += layer.shapes.vertices.size();
        indices += layer.shapes.indices.size();
    }
    // Only a picture without layers is prepared, and the sum over all layers of `like` goes to the
    // first mesh. With nothing to reserve no layer is opened, so an empty picture stays without
    // layers.
    if (vertices > 0 && layers_.empty()) {
        Mesh& first = Shapes();
        first.vertices.reserve(vertices);
        first.indices.reserve(indices);
    }
}

// A layer draws its labels over its shapes, so once the last layer has a label, new shapes need a
// layer of their own to end up above it. Shapes, label, shapes gives two layers; shapes, shapes,
// label gives one. The reference returned holds only until layers are added or removed, since the
// vector may then move them.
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

// Drops the layers together with any room Reserve made in them. Marks taken earlier with End no
// longer fit the picture after this.
void FramePicture::Cover() {
    layers_.clear();
    covered_ = true;
}

namespace {
// Where the rendered label goes in the output.
SDL_FRect Placed(const LabelDraw& label, const TextCache::Label& rendered) {
    const float width = static_cast<float>(rendered.width) * label.scale;
    const float height = static_cast<float>(rendered.height) * label.scale;
    const float left =
        label.align == LabelDraw::Align::Centre ? label.at.x - width * 0.5f : label.at.x;
    return {left, label.at.y - height * 0.5f, width, height};
}

// The area with a pixel round it, for the rounding of edges.
struct Reach {
    float left;
    float top;
    float right;
    float bottom;

    explicit Reach(const SDL_Rect& area)
        : left(static_cast<float>(area.x - 1)),
          top(static_cast<float>(area.y - 1)),
          right(static_cast<float>(area.x + area.w + 1)),
          bottom(static_cast<float>(area.y + area.h + 1)) {}

    // Tests the triangle's bounding box, not the triangle, so one that passes near a corner of the
    // area may be let in without touching it. That costs a little work but leaves nothing out. For
    // an area with x 10 and width 5, boxes that reach into 9 to 16 across count, the ends
    // included.
    bool Holds(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c) const {
        return std::max({a.x, b.x, c.x}) >= left && std::min({a.x, b.x, c.x}) <= right &&
               std::max({a.y, b.y, c.y}) >= top && std::min({a.y, b.y, c.y}) <= bottom;
    }
    bool Holds(const SDL_FRect& rect) const {
        return rect.x + rect.w >= left && rect.x <= right && rect.y + rect.h >= top &&
               rect.y <= bottom;
    }
};

// Calls `each` with the first index of every triangle of the mesh whose bounds reach into
// `area`, in order.
template <class Each>
void ForTrianglesOver(const Mesh& mesh, const SDL_Rect& area, Each each) {
    const Reach reach(area);
    // Written as i + 2 < size so that an empty mesh ends the loop at once; size - 2 would wrap
    // round to a huge unsigned number.
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        if (reach.Holds(mesh.vertices[mesh.indices[i]].position,
                        mesh.vertices[mesh.indices[i + 1]].position,
                        mesh.vertices[mesh.indices[i + 2]].position)) {
            each(i);
        }
    }
}

// The indices of the mesh's triangles whose bounds reach into `area`.
void TrianglesOver(const Mesh& mesh, const SDL_Rect& area, std::vector<int>& indices) {
    indices.clear();
    ForTrianglesOver(mesh, area, [&](std::size_t i) {
        indices.insert(indices.end(), mesh.indices.begin() + static_cast<std::ptrdiff_t>(i),
                       mesh.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
    });
}
}  // namespace

std::size_t FramePicture::Draw(SDL_Renderer* renderer, TextCache& text, const SDL_Rect* area,
                               SDL_Surface* ownPixels, std::size_t firstLayer) const {
    // Starting from a later layer must leave the output alone, because the earlier layers are
    // already on it.
    if (clear && firstLayer == 0) {
        SDL_SetRenderDrawColor(renderer, background.r, background.g, background.b, 255);
        if (area) {
            // Clearing ignores the clip; filling it keeps the rest of the output as it is.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer, area);
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        } else {
            SDL_RenderClear(renderer);
        }
    }
    std::vector<int> inArea;
    std::size_t triangles = 0;
    for (std::size_t i = firstLayer; i < layers_.size(); ++i) {
        const Layer& layer = layers_[i];
        if (area) {
            // The renderer sets up every triangle it is given, clipped or not.
            TrianglesOver(layer.shapes, *area, inArea);
            layer.shapes.Draw(renderer, inArea, ownPixels);
            triangles += inArea.size() / 3;
        } else {
            layer.shapes.Draw(renderer, ownPixels);
            triangles += layer.shapes.indices.size() / 3;
        }
        // Labels are not picked by area as the triangles are; with an `area`, the caller's clip
        // cuts them.
        for (const LabelDraw& label : layer.labels) {
            const TextCache::Label* rendered =
                text.Get(label.text, label.pixelSize, label.wrapWidth);
            if (!rendered) {
                continue;
            }
            // The cache is asked by text, size and wrap width, not by colour, so the tint and
            // alpha are set before every copy rather than left from the label drawn last.
            SDL_SetTextureColorMod(rendered->texture, label.colour.r, label.colour.g,
                                   label.colour.b);
            SDL_SetTextureAlphaMod(rendered->texture, label.colour.a);
            const SDL_FRect target = Placed(label, *rendered);
            SDL_RenderCopyF(renderer, rendered->texture, nullptr, &target);
        }
    }
    return triangles;
}

// Picks triangles with the same test as Draw, so the key covers those Draw would send for this
// area. The area itself goes in first, which ties the key to its position as well as its size.
// Labels that the text cache cannot render are left out, as Draw skips them too.
void FramePicture::AddAreaKey(const SDL_Rect& area, TextCache& text, std::string& key) const {
    AppendBytes(key, area);
    AppendBytes(key, clear);
    AppendBytes(key, covered_);
    if (clear) {
        AppendBytes(key, background);
    }
    const Reach reach(area);
    for (const Layer& layer : layers_) {
        // Counts first, so that shapes and labels of neighbouring layers cannot run together.
        const std::size_t shapesAt = key.size();
        std::uint32_t shapes = 0;
        AppendBytes(key, shapes);
        ForTrianglesOver(layer.shapes, area, [&](std::size_t i) {
            // Untextured: the texture coordinates draw nothing.
            constexpr std::size_t kCorner = sizeof(SDL_FPoint) + sizeof(SDL_Color);
            // Position and colour take 8 + 4 = 12 bytes, so a triangle adds 36 bytes in one
            // append. Corners are written out through the indices, so the same triangle gives the
            // same bytes wherever its vertices sit in the mesh.
            char corners[3 * kCorner];
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const SDL_Vertex& vertex = layer.shapes.vertices[layer.shapes.indices[i + corner]];
                std::memcpy(corners + corner * kCorner, &vertex.position, sizeof(SDL_FPoint));
                std::memcpy(corners + corner * kCorner + sizeof(SDL_FPoint), &vertex.color,
                            sizeof(SDL_Color));
            }
            key.append(corners, sizeof corners);
            ++shapes;
        });
        std::memcpy(key.data() + shapesAt, &shapes, sizeof shapes);
        for (const LabelDraw& label : layer.labels) {
            const TextCache::Label* rendered =
                text.Get(label.text, label.pixelSize, label.wrapWidth);
            if (!rendered || !reach.Holds(Placed(label, *rendered))) {
                continue;
            }
            // The length before the text keeps its end apart from the fields that follow it.
            AppendBytes(key, static_cast<std::uint32_t>(label.text.size()));
            key += label.text;
            AppendBytes(key, label.pixelSize);
            AppendBytes(key, label.wrapWidth);
            AppendBytes(key, label.colour);
            AppendBytes(key, label.at);
            AppendBytes(key, label.align);
            AppendBytes(key, label.scale);
        }
        // Ends the layer's labels.
        AppendBytes(key, std::uint32_t{0xffffffff});
    }
}

namespace {
// The smallest rectangle of output pixels round the points added.
class Bounds {
  public:
    void Add(float x, float y) {
        minX_ = std::min(minX_, x);
        minY_ = std::min(minY_, y);
        maxX_ = std::max(maxX_, x);
        maxY_ = std::max(maxY_, y);
    }
    void AddTriangle(const Mesh& mesh, std::size_t triangle) {
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const SDL_FPoint at = mesh.vertices[mesh.indices[triangle * 3 + corner]].position;
            Add(at.x, at.y);
        }
    }
    // With a pixel's margin for the rounding of edges, inside the output; none if empty.
    std::optional<SDL_Rect> Pixels(Vec2i output) const {
        // The limits start inverted, from plus to minus infinity, so they are still crossed when
        // no point was added. This test also has to come before the casts below, as infinity does
        // not convert to int.
        if (minX_ > maxX_ || minY_ > maxY_) {
            return std::nullopt;
        }
        // Points from 10.2 to 20.5 across give left 10 - 1 = 9 and right 21 + 1 = 22, a width of
        // 13, before the limits of the output apply. Something wholly outside the output leaves
        // right at or below left, and so no rectangle.
        const int left = std::max(0, static_cast<int>(std::floor(minX_)) - 1);
        const int top = std::max(0, static_cast<int>(std::floor(minY_)) - 1);
        const int right = std::min(output.x, static_cast<int>(std::ceil(maxX_)) + 1);
        const int bottom = std::min(output.y, static_cast<int>(std::ceil(maxY_)) + 1);
        if (left >= right || top >= bottom) {
            return std::nullopt;
        }
        return SDL_Rect{left, top, right - left, bottom - top};
    }

  private:
    float minX_ = std::numeric_limits<float>::infinity();
    float minY_ = std::numeric_limits<float>::infinity();
    float maxX_ = -std::numeric_limits<float>::infinity();
    float maxY_ = -std::numeric_limits<float>::infinity();
};

// Compares the vertices the indices lead to, not the indices, which shift when a shape is inserted
// earlier in the mesh. The comparison is by bytes and includes texture coordinates, so it may call
// two triangles that look alike different; that only makes the area larger.
bool SameTriangle(const Mesh& a, std::size_t at, const Mesh& b, std::size_t bt) {
    for (std::size_t corner = 0; corner < 3; ++corner) {
        if (std::memcmp(&a.vertices[a.indices[at * 3 + corner]],
                        &b.vertices[b.indices[bt * 3 + corner]], sizeof(SDL_Vertex)) != 0) {
            return false;
        }
    }
    return true;
}

// The lengths of the runs at the start and at the end where two sequences agree, not
// overlapping.
template <class Same>
std::pair<std::size_t, std::size_t> CommonEnds(std::size_t a, std::size_t b, Same same) {
    const std::size_t shorter = std::min(a, b);
    std::size_t start = 0;
    while (start < shorter && same(start, start)) {
        ++start;
    }
    std::size_t end = 0;
    while (end < shorter - start && same(a - 1 - end, b - 1 - end)) {
        ++end;
    }
    return {start, end};
}

// Triangles between the common runs are added from both meshes: the new ones have to be drawn, and
// the places the old ones held have to be drawn again without them. A triangle in that middle
// stretch counts even if the other mesh has it too.
void AddChangedTriangles(const Mesh& now, const Mesh& before, Bounds& bounds) {
    const std::size_t nowCount = now.indices.size() / 3;
    const std::size_t beforeCount = before.indices.size() / 3;
    const auto [start, end] = CommonEnds(nowCount, beforeCount, [&](std::size_t n, std::size_t b) {
        return SameTriangle(now, n, before, b);
    });
    for (std::size_t t = start; t < nowCount - end; ++t) {
        bounds.AddTriangle(now, t);
    }
    for (std::size_t t = start; t < beforeCount - end; ++t) {
        bounds.AddTriangle(before, t);
    }
}

void AddLabel(const LabelDraw& label, TextCache& text, Bounds& bounds) {
    const TextCache::Label* rendered = text.Get(label.text, label.pixelSize, label.wrapWidth);
    if (!rendered) {
        return;
    }
    const SDL_FRect placed = Placed(label, *rendered);
    bounds.Add(placed.x, placed.y);
    bounds.Add(placed.x + placed.w, placed.y + placed.h);
}

void AddChangedLabels(const std::vector<LabelDraw>& now, const std::vector<LabelDraw>& before,
                      TextCache& text, Bounds& bounds) {
    const auto [start, end] =
        CommonEnds(now.size(), before.size(),
                   [&](std::size_t n, std::size_t b) { return now[n] == before[b]; });
    for (std::size_t i = start; i < now.size() - end; ++i) {
        AddLabel(now[i], text, bounds);
    }
    for (std::size_t i = start; i < before.size() - end; ++i) {
        AddLabel(before[i], text, bounds);
    }
}
}  // namespace

std::optional<SDL_Rect> FramePicture::ChangedArea(const FramePicture& before, TextCache& text,
                                                  Vec2i outputSize) const {
    if (!SameColour(background, before.background) || clear != before.clear ||
        covered_ != before.covered_ || layers_.size() != before.layers_.size()) {
        return SDL_Rect{0, 0, outputSize.x, outputSize.y};
    }
    // Comparing whole meshes is much cheaper than triangle by triangle.
    if (*this == before) {
        return std::nullopt;
    }
    Bounds bounds;
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        AddChangedTriangles(layers_[i].shapes, before.layers_[i].shapes, bounds);
        AddChangedLabels(layers_[i].labels, before.layers_[i].labels, text, bounds);
    }
    return bounds.Pixels(outputSize);
}

bool FramePicture::operator==(const FramePicture& other) const {
    if (!SameColour(background, other.background) || covered_ != other.covered_ ||
        layers_.size() != other.layers_.size()) {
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

// Layers are compared whole, so a shape or label added to the last layer of `before` gives none,
// and so does an equal picture. If `before` has 2 layers and this one has the same 2 and a third,
// the result is 2, which as Draw's `firstLayer` draws just the third.
std::optional<std::size_t> FramePicture::Extends(const FramePicture& before) const {
    if (!SameColour(background, before.background) || clear != before.clear ||
        layers_.size() <= before.layers_.size()) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < before.layers_.size(); ++i) {
        if (!(layers_[i].shapes == before.layers_[i].shapes) ||
            layers_[i].labels != before.layers_[i].labels) {
            return std::nullopt;
        }
    }
    return before.layers_.size();
}

// Follows the same rule as Shapes. After a layer with labels, the mark falls between layers, with
// zero counts; otherwise it falls inside the last layer. Three layers, the last with 40 vertices,
// 60 indices and no labels, give {2, 40, 60}.
FramePicture::Mark FramePicture::End() const {
    if (layers_.empty() || !layers_.back().labels.empty()) {
        return {layers_.size(), 0, 0};
    }
    const Mesh& shapes = layers_.back().shapes;
    return {layers_.size() - 1, shapes.vertices.size(), shapes.indices.size()};
}

// Expects a mark taken from this picture, with no layers removed since, and `under` to be a
// different picture. Only layers move: the background, `clear` and the covered state of both
// pictures stay as they were.
void FramePicture::MoveFrontTo(const Mark& mark, FramePicture& under) {
    const auto split = static_cast<std::ptrdiff_t>(mark.layers);
    under.layers_.insert(under.layers_.end(), std::make_move_iterator(layers_.begin()),
                         std::make_move_iterator(layers_.begin() + split));
    layers_.erase(layers_.begin(), layers_.begin() + split);
    // With no indices the mark lies between two layers, and the whole layers moved above are all
    // there is to move.
    if (mark.indices == 0 || layers_.empty()) {
        return;
    }
    // The layer the mark is in: its first shapes go, with their own vertices (shapes add their
    // vertices and the indices into them together).
    Mesh& rest = layers_.front().shapes;
    Mesh front;
    const auto vertices = static_cast<std::ptrdiff_t>(mark.vertices);
    const auto indices = static_cast<std::ptrdiff_t>(mark.indices);
    front.vertices.assign(rest.vertices.begin(), rest.vertices.begin() + vertices);
    front.indices.assign(rest.indices.begin(), rest.indices.begin() + indices);
    rest.vertices.erase(rest.vertices.begin(), rest.vertices.begin() + vertices);
    rest.indices.erase(rest.indices.begin(), rest.indices.begin() + indices);
    // The indices left still count from the old start of the mesh. With 4 vertices moved away,
    // index 4 has to become 0.
    for (int& index : rest.indices) {
        index -= static_cast<int>(mark.vertices);
    }
    // The moved part gets no labels: End marks a place inside a layer only while it has none, so
    // those it has now were added after the mark and stay here.
    under.layers_.push_back({std::move(front), {}});
}

}  // namespace platform::sdl
