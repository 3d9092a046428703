#include "race/MersenneTwister.h"

#include <stdexcept>
#include <string>

namespace mw {

namespace {
constexpr uint32_t _mag01[2] = {0u, MersenneTwister::MatrixA};
}

MersenneTwister::MersenneTwister(int32_t seed) {
    init(static_cast<uint32_t>(seed));
}

void MersenneTwister::init(uint32_t seed) {
    _mt[0] = seed;
    for (int i = 1; i < N; ++i)
        _mt[i] = 1812433253u * (_mt[i - 1] ^ (_mt[i - 1] >> 30)) + static_cast<uint32_t>(i);
    _mti = N;
}

void MersenneTwister::Regenerate() {
    // The matrix term follows the low bit of word k itself (read before it is replaced).
    int k = 0;
    for (; k < N - M; ++k) {
        uint32_t y = (_mt[k] & UpperMask) | (_mt[k + 1] & LowerMask);
        _mt[k] = _mt[k + M] ^ (y >> 1) ^ _mag01[_mt[k] & 1u];
    }
    for (; k < N - 1; ++k) {
        uint32_t y = (_mt[k] & UpperMask) | (_mt[k + 1] & LowerMask);
        _mt[k] = _mt[k + (M - N)] ^ (y >> 1) ^ _mag01[_mt[k] & 1u];
    }
    uint32_t y = (_mt[N - 1] & UpperMask) | (_mt[0] & LowerMask);
    _mt[N - 1] = _mt[M - 1] ^ (y >> 1) ^ _mag01[_mt[N - 1] & 1u];
    _mti = 0;
}

uint32_t MersenneTwister::GenerateUInt32() {
    if (_mti >= N)
        Regenerate();
    uint32_t y = _mt[_mti++];
    y ^= y >> 11;
    y ^= (y << 7) & TemperingMaskB;
    y ^= (y << 15) & TemperingMaskC;
    y ^= y >> 18;
    return y;
}

uint32_t MersenneTwister::MapToRange(uint32_t raw, uint32_t minValue, uint32_t maxValue) {
    uint32_t n = maxValue - minValue + 1u;
    double divisor = 4294967295.0 / static_cast<double>(n);
    double result = static_cast<double>(raw) / divisor + static_cast<double>(minValue);
    // Never above 4294967295 + 1 in theory; keep the conversion defined at the very top.
    if (result >= 4294967296.0)
        return 0u;
    return static_cast<uint32_t>(result);
}

uint32_t MersenneTwister::NextUInt32(uint32_t minValue, uint32_t maxValue) {
    if (maxValue <= minValue) {
        throw std::out_of_range("MT_rand: empty range " + std::to_string(minValue) + ".." +
                                std::to_string(maxValue));
    }
    return MapToRange(GenerateUInt32(), minValue, maxValue);
}

}  // namespace mw
