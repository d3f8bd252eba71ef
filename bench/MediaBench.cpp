/*
 * Times two kinds of media frame: a crowded scene with animation, sound, particles, trails and
 * visibility checks, and audio mixing on its own. Each benchmark fills its own World and steps it
 * before measuring, so that first-use setup stays out of the figures, then steps it by a sixtieth
 * of a second per iteration. Beside the time, each reports its heap allocations and hands
 * bench::ReportWork a figure with a condition showing that the work took place.
 */
#include "Work.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Renderer.h"
#include "platform/render/Trail.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Frames between changes of pace: half a second at kFrame.
constexpr int kFramesPerPace = 30;
// Frames between two Shoot triggers of the same animator: a second and a half.
constexpr int kFramesPerShot = 90;

class EventSink : public Component {
public:
    // Being static, it keeps growing when the library calls a benchmark again to settle its
    // iteration count, so a reader takes the difference of two readings.
    static inline int64_t calls = 0; // of every sink
    void OnEvent() { ++calls; }
};

int Playing(const std::vector<AudioSource*>& sources)
{
    int playing = 0;
    for (const AudioSource* source : sources)
        playing += source->isPlaying() ? 1 : 0;
    return playing;
}

// An enemy-like controller: two layers, parameters, transitions and a looping clip with
// events, the shape the game's state machines have.
AnimatorController MakeController()
{
    AnimatorController controller;
    controller.parameters = {{"Speed", AnimatorParameterType::Float},
                             {"Shoot", AnimatorParameterType::Trigger},
                             {"Dead", AnimatorParameterType::Bool}};
    AnimatorLayer base;
    base.name = "Base";
    // The order fixes the indices used below: 0 Idle, 1 Walk, 2 Shoot, 3 Death.
    for (const char* name : {"Idle", "Walk", "Shoot", "Death"}) {
        AnimatorState state;
        state.name = name;
        state.clip.name = name;
        state.clip.length = 0.8f;
        state.clip.loop = true;
        state.clip.events = {{0.2f, "Step"}, {0.6f, "Step"}};
        base.states.push_back(state);
    }
    // Above 0.1 Idle leads to Walk, below 0.1 Walk leads back; a Speed of exactly 0.1 meets
    // neither condition.
    base.states[0].transitions.push_back({"Walk", {{"Speed", AnimatorConditionMode::Greater, 0.1f}}});
    base.states[1].transitions.push_back({"Idle", {{"Speed", AnimatorConditionMode::Less, 0.1f}}, false, 1.0f, 0.2f});
    base.anyStateTransitions.push_back({"Shoot", {{"Shoot", AnimatorConditionMode::If}}, false, 1.0f, 0.1f});
    // The way back from Shoot names no parameter, so nothing has to be set for an animator to
    // leave that state.
    base.states[2].transitions.push_back({"Idle", {}, true, 1.0f, 0.1f});
    base.anyStateTransitions.push_back({"Death", {{"Dead", AnimatorConditionMode::If}}});
    // The list copies base twice, giving the controller two equal state machines to run.
    controller.layers = {base, base};
    return controller;
}

// A heavy fight's media per frame: 100 animated enemies whose parameters change every
// frame, 32 playing sounds, 20 particle effects, 50 trails, 200 renderers checked for
// visibility. Reports the frame's cost and its heap allocations (goal: none).
void BM_MediaFrameOfAHeavyFight(benchmark::State& state)
{
    World world;
    AnimatorController controller = MakeController();
    std::vector<Animator*> animators;
    for (int i = 0; i < 100; ++i) {
        GameObject* enemy = world.CreateGameObject("Enemy");
        auto* sink = enemy->AddComponent<EventSink>();
        auto* animator = enemy->AddComponent<Animator>();
        // The animators share one controller by address, so it has to stay alive while the world
        // steps.
        animator->SetController(&controller);
        animator->AddEventHandler("Step", sink, &EventSink::OnEvent);
        animators.push_back(animator);
    }
    // 22,050 samples at 22,050 Hz make one second; the sources loop it, so that they still play at
    // the end of a long run.
    AudioClip loop("loop", 1, 22050, std::vector<float>(22050, 0.1f));
    AudioSystem& audio = AudioSystem::Ensure(world);
    std::vector<AudioSource*> speakers;
    for (int i = 0; i < 32; ++i) {
        auto* source = speakers.emplace_back(world.CreateGameObject("Speaker")->AddComponent<AudioSource>());
        source->clip = &loop;
        source->loop = true;
        source->spatialBlend = 1.0f;
        source->outputAudioMixerGroup = &audio.mixer().sfx();
        source->Play();
    }
    for (int i = 0; i < 20; ++i)
        world.CreateGameObject("Sparks")->AddComponent<ParticleEffect>()->emissionRate = 50.0f;
    std::vector<GameObject*> movers;
    for (int i = 0; i < 50; ++i) {
        movers.push_back(world.CreateGameObject("Bullet"));
        movers.back()->AddComponent<Trail>();
    }
    std::vector<Renderer*> renderers;
    for (int i = 0; i < 200; ++i) {
        GameObject* box = world.CreateGameObject("Box");
        // A grid of 20 columns and 10 rows: box 45 stands at x = 5 - 10 = -5 and z = 2 * 3 = 6.
        box->transform().SetPosition({static_cast<float>(i % 20) - 10.0f, 0.0f, static_cast<float>(i / 20) * 3.0f});
        renderers.push_back(box->AddComponent<Renderer>());
    }
    world.CreateGameObject("Camera")->AddComponent<Camera>();
    world.StepFrames(120, kFrame); // pools filled, every state entered once

    int frame = 0;
    int64_t visible = 0;
    const int64_t eventsBefore = EventSink::calls;
    const bench::AllocationMeter allocations;
    for (auto _ : state) {
        ++frame;
        // The index shifts the pace, so the animators do not all change state together. In frame
        // 31 animator 2 gets ((1 + 2) % 7) * 0.1 + 0.01 * 1 = 0.31.
        for (size_t i = 0; i < animators.size(); ++i) {
            // A new pace every frame; it crosses the walk threshold each half second, long
            // enough for the clips to reach their step events.
            animators[i]->SetFloat("Speed", static_cast<float>((frame / kFramesPerPace + i) % 7) * 0.1f +
                                                0.01f * static_cast<float>(frame % 3));
            // Staggered by index: animator 10 shoots in frames 80, 170 and so on, and each frame
            // triggers one or two of the hundred.
            if ((frame + i) % kFramesPerShot == 0)
                animators[i]->SetTrigger("Shoot");
        }
        for (size_t i = 0; i < movers.size(); ++i)
            movers[i]->transform().SetPosition({static_cast<float>(i), 0.0f, static_cast<float>(frame % 100) * 0.2f});
        for (const Renderer* renderer : renderers)
            visible += renderer->isVisible() ? 1 : 0;
        world.Step(kFrame);
    }
    // Reported first, since adding the counters below can allocate too.
    allocations.ReportPer(state, "frame", frame);
    const double perFrame = 1.0 / static_cast<double>(frame);
    const int64_t events = EventSink::calls - eventsBefore;
    // A run of a few frames can end before a clip reaches an event, so the check is given the
    // frame count along with the total.
    bench::ReportWork(state, "animation events/frame", static_cast<double>(events) * perFrame,
                      bench::SeenIn(events, frame, kFramesPerPace));
    bench::ReportWork(state, "visible renderers/frame", static_cast<double>(visible) * perFrame, visible > 0);
    const int playing = Playing(speakers);
    bench::ReportWork(state, "sounds playing", playing, playing == static_cast<int>(speakers.size()));
}
BENCHMARK(BM_MediaFrameOfAHeavyFight)->Unit(benchmark::kMicrosecond);

// Mixing alone: one frame (800 samples at 48 kHz) of N playing voices.
void BM_MixOneFrame(benchmark::State& state)
{
    World world;
    // Two channels of 44,100 samples each, again one second of sound.
    AudioClip loop("loop", 2, 44100, std::vector<float>(88200, 0.1f));
    std::vector<AudioSource*> speakers;
    for (int i = 0; i < state.range(0); ++i) {
        auto* source = speakers.emplace_back(world.CreateGameObject("Speaker")->AddComponent<AudioSource>());
        source->clip = &loop;
        source->loop = true;
        // The voices read the shared clip at different rates, from 0.90 up to 1.21 when there are
        // 32.
        source->pitch = 0.9f + 0.01f * i;
        source->Play();
    }
    world.Step(kFrame);
    const bench::AllocationMeter allocations;
    for (auto _ : state)
        world.Step(kFrame);
    allocations.ReportPer(state, "frame", state.iterations());
    // An item is one voice in one frame, which makes the rates for 8 and 32 voices comparable.
    state.SetItemsProcessed(state.iterations() * state.range(0));
    const int playing = Playing(speakers);
    bench::ReportWork(state, "voices playing", playing, playing == state.range(0));
}
BENCHMARK(BM_MixOneFrame)->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace
BENCHMARK_MAIN();
