#pragma once

#include <array>
#include <cstdint>
#include <limits>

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
    static uint32_t Map(uint32_t raw, double divisor, uint32_t minValue);
    void init(uint32_t seed);
    // A race draws well under a hundred numbers, so seeding and regeneration run lazily, word
    // by word, only as far as the outputs drawn need them. The words come out exactly as a
    // whole-state pass would make them.
    void EnsureSeeded(int index);
    void RegenerateWord(int k);

    std::array<uint32_t, N> _mt{};
    int16_t _mti = N;
    int16_t _seeded = 0;       // words of the seeding written so far
    int16_t _regenerated = N;  // words of the current regeneration pass written so far
    // The range mapping's divisor for the last range size, reused while callers repeat it.
    uint32_t _lastRange = 0;
    double _lastDivisor = std::numeric_limits<double>::infinity();  // 4294967295.0 / 0.0
};

}  // namespace mw
