// SPDX-License-Identifier: MIT
// libFuzzer's entry, built once per target with EF_FUZZ_TARGET naming its function.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) { return fuzz::EF_FUZZ_TARGET(data, size); }
