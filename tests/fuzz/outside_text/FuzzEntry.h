#pragma once
// The entry of one fuzz target of this folder: LLVMFuzzerTestOneInput in the
// libFuzzer binary, a name of its own (ORVALON3_FUZZ_ENTRY, set per source by
// the CMake file) in the corpus replay, which links every target's entry.
#include <cstddef>
#include <cstdint>

#ifndef ORVALON3_FUZZ_ENTRY
#define ORVALON3_FUZZ_ENTRY LLVMFuzzerTestOneInput
#endif

// Stops the run (libFuzzer reports the input) when a property of the reader fails.
[[noreturn]] void FuzzPropertyFailed(const char *target, const char *what);
