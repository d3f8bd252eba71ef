// Writes the game's sounds as WAV files (16-bit PCM, mono, 22050 Hz), all synthesised here
// from oscillators, noise and envelopes, so the repository needs no recorded audio.
// Deterministic: the same files every run. Usage: soundgen <folder>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Builds sounds out of whole buffers of samples: Tone and Burst make the raw material, LowPass and
// HighPass shape it, Add layers one buffer into another, and Normalised brings the result to a
// chosen peak. The effect and music functions are recipes over these, and Catalogue pairs each
// file name with the recipe that makes it. Layers may add up beyond 1 on the way, so every recipe
// in the catalogue passes through Normalised before WriteWav turns it into integers. Sounds share
// no state and take their chance values from fixed seeds, so changing one recipe leaves the other
// files as they were.
constexpr int kRate = 22050;
constexpr float kPi = 3.14159265358979f;

using Samples = std::vector<float>;

// A linear congruential generator with its own state, so two sounds never disturb each other's
// sequence and a seed always replays the same one.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    float Next() // -1 to 1
    {
        // The overflow is intended: unsigned arithmetic wraps at 2^32 on every platform.
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits are kept, which a float holds exactly. 0 becomes -1, 2^23 becomes 0, and
        // the largest value stays just below 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    uint32_t state_;
};

enum class Wave { Sine, Square, Saw, Triangle };

// Cuts off the fraction: 0.25 s is 5512.5 samples and gives 5512.
int Frames(float seconds) { return static_cast<int>(seconds * kRate); }

float Oscillator(Wave wave, float phase) // phase in cycles
{
    // Only the part within the cycle matters, from 0 up to but not including 1; floor keeps that
    // true for a negative phase too.
    const float p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Sine: return std::sin(2.0f * kPi * p);
    case Wave::Square: return p < 0.5f ? 1.0f : -1.0f;
    case Wave::Saw: return 2.0f * p - 1.0f;
    // Starts at its peak: phase 0 gives 1, a quarter gives 0 and a half gives -1.
    case Wave::Triangle: return 4.0f * std::abs(p - 0.5f) - 1.0f;
    }
    // Reached only by a value outside the enumeration.
    return 0.0f;
}

// Rises over 'attack' seconds, then falls exponentially with time constant 'decay'.
float Envelope(float t, float attack, float decay)
{
    // With an attack of 0 this branch is never taken for t from 0 up, so the division is never by
    // zero. An attack of 0.001 s rises over some 22 samples, which softens the click of a sudden
    // start.
    if (t < attack)
        return t / attack;
    // Is 1 at the end of the attack and about 0.37 one decay later. It never quite reaches zero,
    // so the end of the buffer cuts off whatever is left.
    return std::exp(-(t - attack) / decay);
}

// A tone gliding exponentially from one frequency to another.
Samples Tone(Wave wave, float fromHz, float toHz, float seconds, float attack, float decay, float gain = 1.0f)
{
    Samples out(Frames(seconds));
    // The phase is summed sample by sample, because the frequency changes on the way and hz * t
    // would give the wrong pitch in a glide. The sum is a double so that rounding does not build
    // up over thousands of samples.
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Equal times cover equal musical intervals: halfway from 120 to 40 Hz the tone is at 69
        // Hz, not 80. Both frequencies must be above zero; equal ones give a steady tone.
        const float hz = fromHz * std::pow(toHz / fromHz, t / seconds);
        phase += hz / kRate;
        out[i] = Oscillator(wave, static_cast<float>(phase)) * Envelope(t, attack, decay) * gain;
    }
    return out;
}

// White noise under an envelope, the source of the cracks, clicks, hisses and drums. The same seed
// and lengths give the same noise again, so layers meant to differ need different seeds.
Samples Burst(uint32_t seed, float seconds, float attack, float decay, float gain = 1.0f)
{
    Noise noise(seed);
    Samples out(Frames(seconds));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = noise.Next() * Envelope(static_cast<float>(i) / kRate, attack, decay) * gain;
    return out;
}

Samples LowPass(Samples in, float cutoffHz)
{
    // One-pole filter: each output moves the fraction k of the way towards the input. A cutoff of
    // 3500 Hz gives k of about 0.63, while a low cutoff gives a small k that follows only slow
    // changes. The state starts at 0, so the output eases in from silence.
    const float k = 1.0f - std::exp(-2.0f * kPi * cutoffHz / kRate);
    float state = 0.0f;
    for (float& s : in)
        s = state += (s - state) * k;
    return in;
}

Samples HighPass(Samples in, float cutoffHz)
{
    // What the low-pass removes is what a high-pass keeps, so the smoothed copy is subtracted.
    // LowPass takes its argument by value, which leaves the input intact for the loop below.
    const Samples low = LowPass(in, cutoffHz);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] -= low[i];
    return in;
}

// Adds 'part' into 'into' starting 'at' seconds in, growing it as needed.
void Add(Samples& into, const Samples& part, float at = 0.0f, float gain = 1.0f)
{
    // A start before zero is moved to zero; the part is delayed then, not trimmed.
    const size_t start = static_cast<size_t>(std::max(0, Frames(at)));
    // Only ever grows the buffer, filling with silence. Recipes that need an exact length
    // therefore cut it back afterwards.
    if (into.size() < start + part.size())
        into.resize(start + part.size(), 0.0f);
    for (size_t i = 0; i < part.size(); ++i)
        into[start + i] += part[i] * gain;
}

// Scales the loudest sample to exactly the peak, making quiet sounds louder as well as loud ones
// softer: with a loudest sample of 1.8 and a peak of 0.9 everything is halved. An all-silent
// buffer is returned as it is, since there is nothing to divide by.
Samples Normalised(Samples in, float peak = 0.9f)
{
    float loudest = 0.0f;
    for (float s : in)
        loudest = std::max(loudest, std::abs(s));
    if (loudest > 0.0f)
        for (float& s : in)
            s *= peak / loudest;
    return in;
}

// Twelve semitones double the frequency: -12 gives 220 Hz and 3 gives about 523 Hz.
float Note(int semitonesFromA4) { return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f); }

// ---- effects -----------------------------------------------------------------------------

Samples Gunshot(uint32_t seed, float length, float cutoff, float thumpHz, float crack)
{
    // Three layers: noise under a low-pass for the body, a sine dropping to a third of its pitch
    // for the thump, and 30 ms of bright noise for the crack. Body and thump fade in proportion to
    // the length, so a longer shot also booms longer.
    Samples out = LowPass(Burst(seed, length, 0.001f, length / 5.0f), cutoff);
    Add(out, Tone(Wave::Sine, thumpHz, thumpHz / 3.0f, length, 0.001f, length / 4.0f), 0.0f, 0.8f);
    // The next seed keeps the crack from repeating the body's own noise.
    Add(out, HighPass(Burst(seed + 1, 0.03f, 0.0005f, 0.006f), 3000.0f), 0.0f, crack);
    return Normalised(out);
}

// A tick of 40 ms of bright noise with a faint square tone under it; the pitch tells one click
// from another.
Samples Click(uint32_t seed, float pitchHz)
{
    Samples out = HighPass(Burst(seed, 0.04f, 0.0005f, 0.004f), 1500.0f);
    Add(out, Tone(Wave::Square, pitchHz, pitchHz * 0.8f, 0.03f, 0.0005f, 0.006f), 0.0f, 0.3f);
    return Normalised(out, 0.7f);
}

// Glides the brightness of noise by laying twelve bursts side by side, each with its own fixed
// cutoff. The result runs a twelfth longer than asked and is not normalised, so callers do that
// themselves.
Samples Slide(uint32_t seed, float seconds, float fromHz, float toHz)
{
    Samples out;
    const int steps = 12;
    for (int i = 0; i < steps; ++i) {
        // Stops one step short of the end: from 900 to 2500 Hz the last burst is cut at about 2367
        // Hz.
        const float cutoff = fromHz + (toHz - fromHz) * i / steps;
        // Each burst lasts two steps, so it overlaps the next and the joins are not heard as gaps.
        Add(out, LowPass(Burst(seed + i, seconds / steps * 2.0f, 0.002f, seconds / steps), cutoff), seconds * i / steps,
            0.6f);
    }
    return out;
}

Samples MagazineOut(uint32_t seed)
{
    Samples out = Click(seed, 1400.0f);
    Add(out, Slide(seed + 10, 0.15f, 2500.0f, 900.0f), 0.03f);
    return Normalised(out, 0.7f);
}

Samples MagazineIn(uint32_t seed)
{
    // The mirror of MagazineOut: here the slide comes first, getting brighter, and the clicks
    // follow as it ends.
    Samples out = Slide(seed, 0.12f, 900.0f, 2500.0f);
    Add(out, Click(seed + 20, 1100.0f), 0.12f);
    Add(out, Click(seed + 21, 1600.0f), 0.16f, 0.6f);
    return Normalised(out, 0.75f);
}

Samples Cocking(uint32_t seed)
{
    Samples out = Click(seed, 900.0f);
    Add(out, Slide(seed + 30, 0.1f, 1500.0f, 3000.0f), 0.02f);
    // The slide starts at 0.02 s and is over by about 0.13 s, so this second click stands clear of
    // it.
    Add(out, Click(seed + 31, 1300.0f), 0.14f);
    return Normalised(out, 0.75f);
}

// Each further partial is quieter and fades sooner: the third has a third of the gain and half the
// decay. With partials listed from low to high, the bright ones die first, as in struck metal. The
// result is not normalised.
Samples Ring(const std::vector<float>& partials, float seconds, float decay)
{
    Samples out;
    for (size_t i = 0; i < partials.size(); ++i)
        Add(out, Tone(Wave::Sine, partials[i], partials[i], seconds, 0.001f, decay / (1.0f + 0.5f * i)), 0.0f,
            1.0f / (1.0f + i));
    return out;
}

Samples Explosion(uint32_t seed, float seconds)
{
    Samples out = LowPass(Burst(seed, seconds, 0.005f, seconds / 4.0f), 700.0f);
    Add(out, Tone(Wave::Sine, 90.0f, 30.0f, seconds, 0.002f, seconds / 3.0f), 0.0f, 1.2f);
    // A brighter, quieter noise that swells in a moment after the blast. It ends before the main
    // layer does, so it does not lengthen the sound.
    Add(out, LowPass(Burst(seed + 1, seconds * 0.6f, 0.02f, seconds / 3.0f), 2500.0f), 0.05f, 0.4f);
    return Normalised(out);
}

Samples GlassBreak(uint32_t seed)
{
    Noise noise(seed);
    Samples out = HighPass(Burst(seed + 1, 0.5f, 0.001f, 0.08f), 2500.0f);
    // 24 short pings of 2500 to 6900 Hz, scattered over the first 0.6 s. The two draws stand in
    // separate statements, which fixes their order; as arguments of one call they could be
    // evaluated either way round and change the sound.
    for (int i = 0; i < 24; ++i) {
        const float hz = 2500.0f + (noise.Next() + 1.0f) * 2200.0f;
        const float at = (noise.Next() + 1.0f) * 0.3f;
        Add(out, Tone(Wave::Sine, hz, hz * 0.98f, 0.25f, 0.0005f, 0.04f), at, 0.35f);
    }
    return Normalised(out);
}

Samples Hit(uint32_t seed, float cutoff, float seconds, float ping)
{
    Samples out = LowPass(Burst(seed, seconds, 0.001f, seconds / 4.0f), cutoff);
    // A ping of 0 means a dull hit without a tone. It must not reach Tone, where it would be
    // divided by.
    if (ping > 0.0f)
        Add(out, Tone(Wave::Sine, ping, ping * 0.9f, 0.15f, 0.001f, 0.03f), 0.0f, 0.5f);
    return Normalised(out, 0.8f);
}

// A slow swell rather than a strike: the tone takes a fifth of the time to rise and the noise
// three tenths. The noise is cut at the mean of the two pitches and stays there while the tone
// glides.
Samples Sweep(float fromHz, float toHz, float seconds, uint32_t seed)
{
    Samples out = Tone(Wave::Sine, fromHz, toHz, seconds, seconds * 0.2f, seconds * 0.6f);
    Add(out, LowPass(Burst(seed, seconds, seconds * 0.3f, seconds * 0.5f), (fromHz + toHz) * 0.5f), 0.0f, 0.6f);
    return Normalised(out, 0.8f);
}

// Plays semitone offsets from A4 one step apart. Each note lasts three steps and so rings into the
// next two: four notes at 0.06 s start at 0, 0.06, 0.12 and 0.18 and end by 0.36 s.
Samples Arpeggio(const std::vector<int>& notes, float step, Wave wave, float decay)
{
    Samples out;
    for (size_t i = 0; i < notes.size(); ++i)
        Add(out, Tone(wave, Note(notes[i]), Note(notes[i]), step * 3.0f, 0.005f, decay), step * i, 0.6f);
    return Normalised(out, 0.8f);
}

// Calls the voice once per sample in time order, handing it the one noise source, so its draws run
// on from sample to sample. Nothing here joins the ends; the voice and length must see to that.
Samples Loop(float seconds, const std::function<float(float, Noise&)>& voice, uint32_t seed)
{
    Noise noise(seed);
    Samples out(Frames(seconds));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = voice(static_cast<float>(i) / kRate, noise);
    return out;
}

Samples Wind(uint32_t seed)
{
    Samples out = LowPass(Loop(6.0f, [](float, Noise& n) { return n.Next(); }, seed), 400.0f);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        // The factor moves between 0.2 and 1 and is back at 0.6 when the loop ends.
        out[i] *= 0.6f + 0.4f * std::sin(2.0f * kPi * t / 6.0f); // one swell per loop, seamless
    }
    return Normalised(out, 0.5f);
}

Samples Hum()
{
    // Four seconds hold exactly 240 and 480 cycles of the two tones, so they meet their own start
    // when the sound repeats.
    Samples out = Loop(4.0f, [](float t, Noise& n) {
        return std::sin(2.0f * kPi * 60.0f * t) + 0.5f * std::sin(2.0f * kPi * 120.0f * t) + 0.05f * n.Next();
    }, 7);
    return Normalised(out, 0.4f);
}

Samples Drips(uint32_t seed)
{
    Noise noise(seed);
    Samples out(Frames(6.0f));
    for (int i = 0; i < 9; ++i) {
        const float hz = 1200.0f + (noise.Next() + 1.0f) * 600.0f;
        // Drips fall every 0.62 s, shifted by up to 0.1 either way, so they sound irregular yet
        // stay at least 0.42 s apart.
        const float at = 0.2f + i * 0.62f + noise.Next() * 0.1f;
        Add(out, Tone(Wave::Sine, hz * 1.3f, hz, 0.2f, 0.001f, 0.04f), at, 0.5f);
    }
    // Keeps the length at six seconds whatever the drips do; as set here the last one is over by
    // 5.46 s.
    out.resize(Frames(6.0f));
    return Normalised(out, 0.5f);
}

// ---- music ------------------------------------------------------------------------------

struct Track {
    float bpm;
    int root;                  // semitones from A4
    // Must not be empty, as Music takes the beat modulo its size. Eight steps play twice in the 16
    // beats.
    std::vector<int> bassLine; // scale steps, one per beat
    int intensity;             // 0 calm to 3 hard: drums and lead density
    uint32_t seed;
};

// Turns a step of the natural minor scale into semitones above its root, with seven steps to the
// octave. Step 9 is the third note one octave up: 3 + 12 = 15.
int MinorStep(int step)
{
    static const int scale[] = {0, 2, 3, 5, 7, 8, 10};
    // Rounds down rather than towards zero, so steps below the root work: -1 gives octave -1 and
    // 10 - 12 = -2. Plain integer division would give octave 0 and an index of -1.
    const int octave = static_cast<int>(std::floor(step / 7.0f));
    return scale[step - octave * 7] + 12 * octave;
}

// Lays out 16 beats, adding bass, drums and a random lead beat by beat into one buffer. The drums
// use fixed seeds and only the lead draws from the shared noise, so changing the drums does not
// alter the melody. At 80 beats per minute a beat is 0.75 s and the loop 12 s.
Samples Music(const Track& track)
{
    const float beat = 60.0f / track.bpm;
    const int beats = 16;
    Samples out(Frames(beat * beats));
    Noise noise(track.seed);
    for (int b = 0; b < beats; ++b) {
        // Two octaves below the root: a root of -9 with step 0 gives -33, about 65 Hz.
        const int bass = track.root - 24 + MinorStep(track.bassLine[b % track.bassLine.size()]);
        Add(out, LowPass(Tone(Wave::Saw, Note(bass), Note(bass), beat, 0.01f, beat * 0.6f), 600.0f), b * beat, 0.5f);
        // The kick is silent at intensity 0, falls on every other beat at 1 and 2, and on every
        // beat at 3.
        if (track.intensity >= 1 && (b % 2 == 0 || track.intensity >= 3))
            Add(out, Tone(Wave::Sine, 120.0f, 40.0f, 0.25f, 0.001f, 0.08f), b * beat, 0.8f);
        // The snare falls on beats 2, 6, 10 and 14, counted from 0.
        if (track.intensity >= 2 && b % 4 == 2)
            Add(out, HighPass(Burst(track.seed + b, 0.2f, 0.001f, 0.05f), 1000.0f), b * beat, 0.35f);
        const int hats = track.intensity >= 2 ? 4 : 2;
        // None at intensity 0, two a beat at 1 and four above that. The seed differs for each one,
        // because h stays below the 4 that b is multiplied by.
        for (int h = 0; h < hats && track.intensity >= 1; ++h)
            Add(out, HighPass(Burst(track.seed + 100 + b * 4 + h, 0.05f, 0.0005f, 0.01f), 6000.0f),
                b * beat + h * beat / hats, 0.15f);
        const int notes = 1 + track.intensity;
        for (int n = 0; n < notes; ++n) {
            // The draw covers 0 up to just under 7, so the cut gives one of the seven scale steps,
            // 0 to 6. Every second note is then raised by two steps, to 8 at most.
            const int degree = static_cast<int>((noise.Next() + 1.0f) * 3.5f);
            const int pitch = track.root + MinorStep(degree + (n % 2) * 2);
            const Wave wave = track.intensity >= 2 ? Wave::Square : Wave::Triangle;
            // Each note lasts one and a half times its slot and so runs a little into the next.
            Add(out, LowPass(Tone(wave, Note(pitch), Note(pitch), beat / notes * 1.5f, 0.005f, beat / notes * 0.5f),
                             2500.0f),
                b * beat + n * beat / notes, 0.18f);
        }
    }
    out.resize(Frames(beat * beats)); // tails wrap nowhere: the loop stays exact
    return Normalised(out, 0.7f);
}

// ---- files ------------------------------------------------------------------------------

void Put(std::ofstream& out, uint32_t value, int bytes)
{
    // Lowest byte first, as WAV requires, whatever the machine's own order: 22050 is 0x5622 and is
    // written as 0x22, 0x56.
    for (int i = 0; i < bytes; ++i)
        out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

bool WriteWav(const std::filesystem::path& path, const Samples& samples)
{
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts all that follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header, then the samples.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2); // PCM
    Put(out, 1, 2); // mono
    Put(out, kRate, 4);
    // Bytes per second. This, the 2 bytes per frame and the 16 bits below all follow from mono
    // 16-bit samples and must change together with them.
    Put(out, kRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (float s : samples) {
        // Without the clamp, a sample beyond 1 would not fit 16 bits and could flip its sign,
        // heard as a loud crack. 1 gives 32767 and -1 gives -32767.
        const auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        Put(out, static_cast<uint16_t>(value), 2);
    }
    // A file that could not be opened leaves the stream failed through all the writes, so one
    // check at the end is enough.
    return static_cast<bool>(out);
}

struct Sound {
    const char* name;
    // Called only when the file is about to be written, so main holds the samples of one sound at
    // a time.
    std::function<Samples()> make;
};

// The names become file names, so they must be unique or a later sound would overwrite an earlier
// one. Opposite events often use the same recipe turned round, such as slowmo_enter falling from
// 800 to 90 Hz and slowmo_exit rising back.
std::vector<Sound> Catalogue()
{
    // The first entry, traced through Gunshot: 0.35 s of noise with a decay of 0.07 s, a thump
    // from 140 down to 47 Hz, and a crack at 0.6 gain.
    return {
        {"ar_fire", [] { return Gunshot(1, 0.35f, 3500.0f, 140.0f, 0.6f); }},
        {"smg_fire", [] { return Gunshot(2, 0.22f, 4500.0f, 180.0f, 0.7f); }},
        {"shotgun_fire", [] { return Gunshot(3, 0.6f, 2200.0f, 90.0f, 0.4f); }},
        {"sniper_fire", [] { return Gunshot(4, 0.9f, 3000.0f, 70.0f, 1.0f); }},
        {"pistol_fire", [] { return Gunshot(5, 0.28f, 4000.0f, 160.0f, 0.5f); }},
        {"laser_fire", [] { return Normalised(Tone(Wave::Square, 1800.0f, 300.0f, 0.25f, 0.002f, 0.08f), 0.6f); }},
        {"grenade_launch", [] { return Gunshot(6, 0.4f, 900.0f, 60.0f, 0.2f); }},
        {"empty_click", [] { return Click(7, 1800.0f); }},
        {"reload_mag_out", [] { return MagazineOut(8); }},
        {"reload_mag_in", [] { return MagazineIn(9); }},
        {"cocking", [] { return Cocking(10); }},
        {"shell_insert", [] { return MagazineIn(11); }},
        {"case_eject", [] { return Normalised(Ring({3100.0f, 4700.0f, 6900.0f}, 0.3f, 0.06f), 0.5f); }},
        {"weapon_swap", [] { return Normalised(Slide(12, 0.25f, 800.0f, 3000.0f), 0.6f); }},
        {"weapon_break", [] { return Normalised(Ring({220.0f, 347.0f, 523.0f, 811.0f}, 0.8f, 0.2f), 0.8f); }},
        {"hit_body", [] { return Hit(13, 600.0f, 0.15f, 0.0f); }},
        {"hit_head", [] { return Hit(14, 900.0f, 0.15f, 1500.0f); }},
        {"hit_metal", [] { return Normalised(Ring({820.0f, 1230.0f, 2110.0f, 3170.0f}, 0.5f, 0.12f), 0.8f); }},
        {"hit_wall", [] { return Hit(15, 1500.0f, 0.12f, 0.0f); }},
        {"shield_spark", [] { return Hit(16, 6000.0f, 0.2f, 2600.0f); }},
        {"explosion", [] { return Explosion(17, 1.4f); }},
        {"glass_break", [] { return GlassBreak(18); }},
        {"bullet_stop", [] { return Sweep(1200.0f, 300.0f, 0.35f, 19); }},
        {"slowmo_enter", [] { return Sweep(800.0f, 90.0f, 1.0f, 20); }},
        {"slowmo_exit", [] { return Sweep(90.0f, 800.0f, 0.8f, 21); }},
        {"time_freeze", [] { return Normalised(Ring({440.0f, 880.0f, 1320.0f}, 1.0f, 0.35f), 0.7f); }},
        {"combo_open", [] { return Arpeggio({3, 7, 10, 15}, 0.06f, Wave::Triangle, 0.08f); }},
        {"combo_shot", [] { return Gunshot(22, 0.5f, 5000.0f, 110.0f, 1.0f); }},
        {"combo_success", [] { return Arpeggio({7, 12, 19, 24}, 0.05f, Wave::Square, 0.12f); }},
        {"combo_failed", [] { return Arpeggio({0, -6}, 0.12f, Wave::Saw, 0.15f); }},
        {"overdrive_charge", [] { return Normalised(Tone(Wave::Saw, 110.0f, 880.0f, 0.8f, 0.6f, 0.3f), 0.5f); }},
        {"footstep", [] { return Hit(23, 350.0f, 0.09f, 0.0f); }},
        {"jump", [] { return Hit(24, 500.0f, 0.12f, 0.0f); }},
        {"land", [] { return Hit(25, 250.0f, 0.2f, 0.0f); }},
        {"dive", [] { return Normalised(LowPass(Burst(26, 0.4f, 0.05f, 0.12f), 1200.0f), 0.6f); }},
        {"player_hurt", [] { return Normalised(Tone(Wave::Saw, 300.0f, 150.0f, 0.3f, 0.005f, 0.1f), 0.7f); }},
        {"player_death", [] { return Normalised(Tone(Wave::Saw, 260.0f, 40.0f, 1.5f, 0.01f, 0.6f), 0.8f); }},
        {"heal", [] { return Arpeggio({0, 4, 7, 12}, 0.07f, Wave::Sine, 0.15f); }},
        {"enemy_fire", [] { return Gunshot(27, 0.3f, 2800.0f, 130.0f, 0.4f); }},
        {"enemy_hurt", [] { return Normalised(Tone(Wave::Square, 220.0f, 110.0f, 0.2f, 0.003f, 0.06f), 0.5f); }},
        {"enemy_death", [] { return Normalised(Tone(Wave::Square, 200.0f, 50.0f, 0.7f, 0.005f, 0.25f), 0.6f); }},
        {"enemy_alert", [] { return Arpeggio({12, 7}, 0.12f, Wave::Square, 0.08f); }},
        {"boss_dash", [] { return Normalised(HighPass(Burst(28, 0.5f, 0.1f, 0.1f), 600.0f), 0.7f); }},
        {"boss_charge", [] { return Normalised(Tone(Wave::Saw, 60.0f, 240.0f, 1.5f, 1.2f, 0.3f), 0.7f); }},
        {"boss_melee", [] { return Hit(29, 300.0f, 0.35f, 0.0f); }},
        {"air_support", [] { return Explosion(30, 2.0f); }},
        {"door_open", [] { return Normalised(Slide(31, 0.8f, 300.0f, 900.0f), 0.6f); }},
        {"door_close", [] { return Normalised(Slide(32, 0.6f, 900.0f, 300.0f), 0.6f); }},
        {"wave_start", [] { return Arpeggio({-12, -5, 0}, 0.15f, Wave::Square, 0.2f); }},
        {"level_complete", [] { return Arpeggio({0, 4, 7, 12, 16}, 0.12f, Wave::Triangle, 0.3f); }},
        {"game_over", [] { return Arpeggio({0, -2, -5, -9}, 0.25f, Wave::Triangle, 0.4f); }},
        {"pickup", [] { return Arpeggio({7, 12, 19}, 0.05f, Wave::Sine, 0.08f); }},
        {"loot_open", [] { return Arpeggio({0, 7, 12, 16, 19}, 0.06f, Wave::Triangle, 0.2f); }},
        {"coin", [] { return Arpeggio({14, 19}, 0.07f, Wave::Square, 0.12f); }},
        {"purchase", [] { return Arpeggio({12, 16, 19, 24}, 0.05f, Wave::Square, 0.1f); }},
        {"perk_unlock", [] { return Arpeggio({0, 5, 9, 12, 17}, 0.09f, Wave::Sine, 0.3f); }},
        {"secret_found", [] { return Arpeggio({3, 10, 15, 22}, 0.1f, Wave::Triangle, 0.35f); }},
        {"scanner", [] { return Normalised(Tone(Wave::Sine, 600.0f, 1400.0f, 0.5f, 0.05f, 0.2f), 0.5f); }},
        {"high_score", [] { return Arpeggio({0, 4, 7, 11, 12}, 0.08f, Wave::Square, 0.2f); }},
        {"kill", [] { return Hit(33, 1200.0f, 0.25f, 900.0f); }},
        {"ui_click", [] { return Normalised(Tone(Wave::Sine, 1000.0f, 1000.0f, 0.04f, 0.001f, 0.01f), 0.5f); }},
        {"ui_back", [] { return Normalised(Tone(Wave::Sine, 600.0f, 500.0f, 0.05f, 0.001f, 0.012f), 0.5f); }},
        {"ambience_wind", [] { return Wind(34); }},
        {"ambience_hum", [] { return Hum(); }},
        {"ambience_drips", [] { return Drips(35); }},
        {"music_menu", [] { return Music({80.0f, -9, {0, 0, 5, 5, 3, 3, 4, 4}, 0, 40}); }},
        {"music_exploration_1", [] { return Music({90.0f, -7, {0, 0, 3, 3, 5, 5, 4, 2}, 0, 41}); }},
        {"music_exploration_2", [] { return Music({96.0f, -4, {0, 2, 3, 2, 0, 5, 4, 3}, 1, 42}); }},
        {"music_combat_easy_1", [] { return Music({110.0f, -9, {0, 0, 0, 3, 5, 5, 4, 3}, 1, 43}); }},
        {"music_combat_easy_2", [] { return Music({114.0f, -5, {0, 3, 0, 5, 0, 4, 3, 2}, 1, 44}); }},
        {"music_combat_medium_1", [] { return Music({124.0f, -7, {0, 0, 5, 5, 3, 3, 6, 4}, 2, 45}); }},
        {"music_combat_medium_2", [] { return Music({128.0f, -2, {0, 4, 3, 0, 5, 4, 3, 1}, 2, 46}); }},
        {"music_combat_hard_1", [] { return Music({140.0f, -9, {0, 0, 1, 0, 5, 4, 1, 0}, 3, 47}); }},
        {"music_combat_hard_2", [] { return Music({150.0f, -4, {0, 3, 0, 6, 0, 5, 4, 1}, 3, 48}); }},
    };
}

} // namespace

int main(int argc, char** argv)
{
    // Wrong usage ends with 2, and a folder or file that cannot be written ends with 1, so a
    // calling script can tell them apart.
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    // A folder that already exists is not an error. The error code overload reports trouble here
    // instead of throwing.
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", folder.string().c_str(), error.message().c_str());
        return 1;
    }
    for (const Sound& sound : Catalogue()) {
        const auto path = folder / (std::string(sound.name) + ".wav");
        // Stops at the first failure; the files written before it stay in the folder.
        if (!WriteWav(path, sound.make())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
