// Loses the only pointer to a block: LeakSanitizer must report it at exit.
#include <cstdio>

int* lost = nullptr;

int main(int argc, char**) {
    lost = new int[16]{argc};
    std::printf("%d\n", lost[0]);
    lost = nullptr;
    return 0;
}
