#include "race/MersenneTwister.h"

#include <algorithm>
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
    _seeded = 1;
    _mti = N;
    _regenerated = N;
}

void MersenneTwister::EnsureSeeded(int index) {
    while (_seeded <= index) {
        const uint32_t prev = _mt[_seeded - 1];
        _mt[_seeded] = 1812433253u * (prev ^ (prev >> 30)) + static_cast<uint32_t>(_seeded);
        ++_seeded;
    }
}

void MersenneTwister::RegenerateWord(int k) {
    // Word k + 1 and, below N - M, word k + M still hold their values from before this pass;
    // the wrapped reads (k + M - N, and 0 for the last word) were already rewritten, as in a
    // whole pass in index order.
    const int next = k + 1 < N ? k + 1 : 0;
    const int far = k + M < N ? k + M : k + M - N;
    if (_seeded < N)
        EnsureSeeded(std::min(N - 1, k + M < N ? k + M : k + 1));
    const uint32_t y = (_mt[k] & UpperMask) | (_mt[next] & LowerMask);
    // The matrix term follows the low bit of word k itself (read before it is replaced).
    _mt[k] = _mt[far] ^ (y >> 1) ^ _mag01[_mt[k] & 1u];
}

uint32_t MersenneTwister::GenerateUInt32() {
    if (_mti >= N) {
        _mti = 0;
        _regenerated = 0;
    }
    while (_regenerated <= _mti)
        RegenerateWord(_regenerated++);
    uint32_t y = _mt[_mti++];
    y ^= y >> 11;
    y ^= (y << 7) & TemperingMaskB;
    y ^= (y << 15) & TemperingMaskC;
    y ^= y >> 18;
    return y;
}

uint32_t MersenneTwister::Map(uint32_t raw, double divisor, uint32_t minValue) {
    double result = static_cast<double>(raw) / divisor + static_cast<double>(minValue);
    // Only a range ending at 4294967295 can reach 2^32; keep that conversion defined.
    if (result >= 4294967296.0)
        return 0u;
    return static_cast<uint32_t>(result);
}

uint32_t MersenneTwister::MapToRange(uint32_t raw, uint32_t minValue, uint32_t maxValue) {
    const uint32_t n = maxValue - minValue + 1u;  // 0 for the full range
    return Map(raw, 4294967295.0 / static_cast<double>(n), minValue);
}

uint32_t MersenneTwister::NextUInt32(uint32_t minValue, uint32_t maxValue) {
    if (maxValue <= minValue) {
        throw std::out_of_range("MT_rand: empty range " + std::to_string(minValue) + ".." +
                                std::to_string(maxValue));
    }
    const uint32_t raw = GenerateUInt32();
    const uint32_t n = maxValue - minValue + 1u;
    if (n != _lastRange) {
        _lastRange = n;
        _lastDivisor = 4294967295.0 / static_cast<double>(n);
    }
    return Map(raw, _lastDivisor, minValue);
}

}  // namespace mw
