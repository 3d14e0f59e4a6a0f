// Marks what the simulated library exports; nothing else is visible.
#pragma once

#if defined(_WIN32)
#define TAVRIN_SIM_EXPORT extern "C" __declspec(dllexport)
#else
#define TAVRIN_SIM_EXPORT extern "C" __attribute__((visibility("default")))
#endif
