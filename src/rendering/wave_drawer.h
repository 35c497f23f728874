#pragma once

#include <memory>

#include "core/wave.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/render2d.h"
#include "platform/scene.h"
#include "rendering/wave_generator.h"
#include "rendering/wave_positioner.h"
#include "rendering/waves_generators_factory.h"

// Shows one wave as a line, in the scene's drawing style. The style comes from the scene's
// WaveStyleSource when the drawer sets itself up, the generator from generatorsFactory, and the
// positioner from the drawer's own object.
//
// Set-up happens on demand at the first redraw and again before the first frame, which then
// builds a second generator and keeps that one. A failed set-up takes no generator: a drawer
// that was never set up draws nothing, and every later redraw tries again.
class WaveDrawer : public platform::Component {
  public:
    platform::Ref<platform::LineRenderer> lineRenderer;
    // Shares the samples of the wave it is given and never changes them.
    ::Wave wave;
    std::shared_ptr<WavesGeneratorsFactory> generatorsFactory;
    // Raised after every complete redraw.
    platform::ActionList<> onPathUpdated;

    // Stores the wave and redraws at once.
    void SetWave(const ::Wave& wave);
    const ::Wave& Wave() const { return wave; }
    // Regenerates the line's points, positions its object and raises onPathUpdated. Throws when
    // set-up fails; without a positioner it throws after the points were set.
    void UpdateLine();

  protected:
    void OnStart() override;

  private:
    // The generator and positioner are components; their owners tell when they are gone.
    struct Generator {
        platform::Ref<platform::Component> owner;
        const IWaveGenerator* generator = nullptr;
    };
    struct Positioner {
        platform::Ref<platform::Component> owner;
        const IWavePositioner* positioner = nullptr;
    };

    void Initialize();

    Generator waveGenerator;
    Positioner wavePositioner;
};
