/*
 * Redraws a line from its stored wave: the generator makes the points, the line renderer takes
 * them, the positioner moves the line's object, and listeners hear of it last. SetWave may come
 * before OnStart, so UpdateLine sets the drawer up itself when it has no live generator.
 */
#include "rendering/wave_drawer.h"

#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/errors.h"
#include "rendering/wave_style_source.h"

void WaveDrawer::SetWave(const ::Wave& wave) {
    this->wave = wave;
    UpdateLine();
}

void WaveDrawer::UpdateLine() {
    if (!waveGenerator.owner) {
        Initialize();
    }
    const std::vector<platform::Vec3> points = waveGenerator.generator->GenerateWave(wave);
    lineRenderer->SetPositionCount(static_cast<int>(points.size()));
    lineRenderer->SetPositions(points);
    if (!wavePositioner.owner) {
        throw platform::NullReferenceError("The wave drawer on \"" + Object().Name() +
                                           "\" has no wave positioner on its object");
    }
    wavePositioner.positioner->UpdatePosition(wave, lineRenderer->Object());
    onPathUpdated.Raise();
}

void WaveDrawer::OnStart() {
    Initialize();
    UpdateLine();
}

void WaveDrawer::Initialize() {
    auto* positioner = GetComponent<IWavePositioner>();
    // Casting a null pointer gives null, so a missing positioner passes here and is reported by
    // UpdateLine.
    wavePositioner = {dynamic_cast<platform::Component*>(positioner), positioner};

    const auto* style = GetEngine().FindFirst<WaveStyleSource>();
    if (!style) {
        throw platform::NullReferenceError("The wave drawer on \"" + Object().Name() +
                                           "\" found no game controller to take its style from");
    }
    if (!generatorsFactory) {
        throw platform::NullReferenceError("The wave drawer on \"" + Object().Name() +
                                           "\" has no generators factory");
    }
    IWaveGenerator& generator = generatorsFactory->Build(style->WaveType());
    // Stored after the checks above, so a set-up that throws leaves waveGenerator as it was.
    waveGenerator = {dynamic_cast<platform::Component*>(&generator), &generator};
}
