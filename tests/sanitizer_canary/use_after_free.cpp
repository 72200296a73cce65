// Reads an int after freeing it: AddressSanitizer must stop the program.
#include <cstdio>

int main(int argc, char**) {
    int* value = new int(argc);
    delete value;
    std::printf("%d\n", *value);
    return 0;
}
