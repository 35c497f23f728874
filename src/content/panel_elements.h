#pragma once

#include <optional>

#include "platform/color.h"
#include "platform/math.h"
#include "platform/scene.h"
#include "platform/ui.h"
#include "presentation/orientation_layout.h"

// The pieces every panel is made of. Each panel is its own root canvas, drawn above the puzzle's
// UI and below the transition overlay (100), so it can be instantiated at the scene root.
namespace content {

inline constexpr platform::Vec2 kPanelCentre{0.5f, 0.5f};
inline constexpr platform::Rgba kPanelShade{0.05f, 0.06f, 0.12f, 0.92f};
inline constexpr platform::Rgba kPanelFrame{0.13f, 0.15f, 0.26f, 1};
inline constexpr platform::Rgba kPanelAccent{0.36f, 0.84f, 0.95f, 1};
inline constexpr platform::Rgba kPanelInk{0.05f, 0.06f, 0.12f, 1};

platform::SceneObject& Child(platform::SceneObject& parent, const char* name);

// A root canvas covering the layout.
void AddPanelCanvas(platform::SceneObject& root, int sortingOrder);

// A picture over the whole window, bars included, that keeps presses from what lies below.
platform::Image& AddCover(platform::SceneObject& root, platform::Rgba color);

platform::SceneObject& AddTitle(platform::SceneObject& parent, const char* key,
                                platform::Vec2 position);

// On a landscape screen the object's rectangle moves to `position` (from the same anchor), and
// takes `size` when one is given.
void PlaceInLandscape(OrientationLayout& layout, platform::SceneObject& object,
                      platform::Vec2 position, std::optional<platform::Vec2> size = {});
void PlaceInLandscape(OrientationLayout& layout, platform::Component& control,
                      platform::Vec2 position, std::optional<platform::Vec2> size = {});

// A 620 × 160 button in the accent colour with the translated label of `labelKey`.
platform::Button& AddButton(platform::SceneObject& parent, const char* name, const char* labelKey,
                            platform::Vec2 position);

}  // namespace content
