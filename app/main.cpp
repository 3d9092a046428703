#include <cstdio>

int main() {
    std::puts("marrowind: the engine is not built yet");
    return 0;
}
