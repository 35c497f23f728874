#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "core/wave.h"
#include "engine_fixture.h"
#include "platform/engine.h"
#include "platform/render2d.h"
#include "rendering/bezier_path_wave_generator.h"
#include "rendering/center_wave_positioner.h"
#include "rendering/square_path_wave_generator.h"
#include "rendering/wave_drawer.h"
#include "rendering/wave_style_source.h"
#include "rendering/waves_generators_factory.h"

// Stands in for the scene's game controller: it only decides the drawing style.
class FixedStyle : public platform::Component, public WaveStyleSource {
  public:
    explicit FixedStyle(::WaveType style) : style_(style) {}
    ::WaveType WaveType() const override { return style_; }

  private:
    ::WaveType style_;
};

// A quiet engine with the two generator templates in a factory, as the puzzle scene has them.
class RenderingScene : public EngineFixture {
  protected:
    RenderingScene() : EngineFixture(3) {}

    std::shared_ptr<WavesGeneratorsFactory> factory = MakeFactory();

    static std::shared_ptr<WavesGeneratorsFactory> MakeFactory() {
        auto prefabs = std::make_shared<PrefabsList>();
        prefabs->prefabsList = {
            {"Bezier", platform::Template("Bezier",
                                          [](platform::SceneObject& root) {
                                              root.AddComponent<BezierPathWaveGenerator>();
                                          })},
            {"Square", platform::Template("Square",
                                          [](platform::SceneObject& root) {
                                              root.AddComponent<SquarePathWaveGenerator>();
                                          })},
        };
        auto made = std::make_shared<WavesGeneratorsFactory>();
        made->wavesGeneratorsPrefabs = prefabs;
        return made;
    }

    void AddStyle(WaveType style) {
        engine.CreateObject("Controller").AddComponent<FixedStyle>(style);
    }

    // A drawer on its own object, with the line and a centring positioner beside it.
    WaveDrawer& AddDrawer(std::string name = "Drawer", bool withPositioner = true) {
        platform::SceneObject& object = engine.CreateObject(std::move(name));
        auto& line = object.AddComponent<platform::LineRenderer>();
        if (withPositioner) {
            object.AddComponent<CenterWavePositioner>();
        }
        auto& drawer = object.AddComponent<WaveDrawer>();
        drawer.lineRenderer = line;
        drawer.generatorsFactory = factory;
        return drawer;
    }

    // Root objects of the scene with the name: one per generator instance the factory built.
    int CountRoots(std::string_view name) const {
        int count = 0;
        for (const platform::Scene* scene : engine.LoadedScenes()) {
            for (std::size_t i = 0; i < scene->RootCount(); ++i) {
                count += scene->Root(i).Name() == name ? 1 : 0;
            }
        }
        return count;
    }
};

namespace platform {
// Readable points in failure messages.
inline void PrintTo(const Vec3& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ", " << point.z << ")";
}
}  // namespace platform
