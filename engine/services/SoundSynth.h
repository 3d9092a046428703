#pragma once

#include <cstdint>

#include "engine/services/AudioClip.h"

namespace mw {

// The game's sound effects, generated rather than shipped: every clip is computed from its
// parameters (noise from a seeded generator), so the same call gives the same samples on every
// machine.
class SoundSynth {
public:
    // A short sine blip with a quick decay (buttons, ticks).
    static AudioClip Blip(float frequency = 880.0f, float seconds = 0.08f);
    // A very short filtered noise burst (toggles, drags).
    static AudioClip Click();
    // Two bright bell partials a fifth apart (cash and tokens).
    static AudioClip CoinChime();
    // A ringing bell with inharmonic partials and a long decay (race start).
    static AudioClip StartingBell();
    // Low-passed noise with slow swells (crowd at the track); loops cleanly.
    static AudioClip Crowd(float seconds = 4.0f, uint32_t seed = 1);
    // Band-swept noise rising and falling (panels sliding).
    static AudioClip Whoosh(float seconds = 0.35f);
    // A rising major arpeggio ending on a held chord (wins).
    static AudioClip Fanfare();
};

}  // namespace mw
