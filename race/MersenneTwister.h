#pragma once

#include <array>
#include <cstdint>

namespace mw {

// The seeded generator every value shared with the game server is drawn from. MT19937
// parameters, seeding and tempering, but the twist takes its matrix term from the low bit of
// the word being replaced, and the range mapping is a fixed double-precision formula; both
// must stay exactly as they are or races stop matching the server.
class MersenneTwister {
public:
    static constexpr int N = 624;
    static constexpr int M = 397;
    static constexpr uint32_t MatrixA = 0x9908B0DFu;
    static constexpr uint32_t UpperMask = 0x80000000u;
    static constexpr uint32_t LowerMask = 0x7FFFFFFFu;
    static constexpr uint32_t TemperingMaskB = 0x9D2C5680u;
    static constexpr uint32_t TemperingMaskC = 0xEFC60000u;

    // Seeds with the seed's two's-complement bit pattern (-1 seeds with 4294967295).
    explicit MersenneTwister(int32_t seed);
    virtual ~MersenneTwister() = default;

    // A number from min to max inclusive; the raw output 4294967295 can give max + 1.
    // Throws std::out_of_range, drawing nothing, when max <= min.
    uint32_t MT_rand(uint32_t min, uint32_t max) { return NextUInt32(min, max); }

    virtual uint32_t NextUInt32(uint32_t minValue, uint32_t maxValue);
    // The next raw tempered 32-bit output.
    uint32_t GenerateUInt32();

    // The fixed mapping of one raw output onto min..max.
    static uint32_t MapToRange(uint32_t raw, uint32_t minValue, uint32_t maxValue);

private:
    void init(uint32_t seed);
    void Regenerate();

    std::array<uint32_t, N> _mt{};
    int16_t _mti = N;
};

}  // namespace mw
