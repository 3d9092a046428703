#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "core/Utils.h"
#include "engine/tween/Tween.h"

namespace mw {

class TweenManager;

// Shuffles for lists, and the one unseeded random source of the game screens.
class MyExtensions {
public:
    // Created on first use from the device's entropy.
    static std::mt19937& Rng();

    // Fades a group of interface elements in: a linear 0..1 tween over duration seconds on
    // the object, named after it plus "fadeIn", each step handing the opacity to setOpacity.
    static Tween FadeIn(TweenManager& tweens, uint64_t objectId, const std::string& objectName,
                        std::function<void(float)> setOpacity, float duration);

    // Unseeded in-place shuffle: while n > 1, k in [0, n), n - 1, swap k and n.
    template <class T>
    static void Shuffle(std::span<T> list) {
        size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<size_t> pick(0, n - 1);
            size_t k = pick(Rng());
            --n;
            std::swap(list[k], list[n]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        Shuffle(std::span<T>(list));
    }

    // Seeded in-place shuffle that matches the server's: while n > 1, n - 1, k =
    // mt.MT_rand(0, n), swap k and n. The draw order and ranges must not change.
    template <class T, class Generator>
    static void ShuffleMT(std::span<T> list, Generator& mt) {
        int32_t n = static_cast<int32_t>(list.size());
        while (n > 1) {
            --n;
            int32_t k = static_cast<int32_t>(mt.MT_rand(0, n));
            Utils::Log("shuffled and got k=" + std::to_string(k));
            if (k < 0 || k > n)
                continue;  // a generator outside its range must not index past the list
            std::swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }
    template <class T, class Generator>
    static void ShuffleMT(std::vector<T>& list, Generator& mt) {
        ShuffleMT(std::span<T>(list), mt);
    }
};

}  // namespace mw
