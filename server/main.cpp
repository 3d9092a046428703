#include <cstdio>

int main() {
    std::puts("marrowind-server: not built yet");
    return 0;
}
