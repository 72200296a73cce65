#pragma once
// The entry every fuzz target defines. libFuzzer calls it with each input it makes;
// the suite's input runner (RunInputs.cpp) calls it with the kept inputs, so the
// same code checks both with clang and with g++.

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
