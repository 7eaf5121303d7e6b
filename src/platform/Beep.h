#pragma once
// The warning beep. The windows install the real sound; tests install a
// counter; without either it is silent (the batch run).

#include <functional>

namespace kurvato {

void beep();
// Replaces the beep; returns the previous one.
std::function<void()> setBeepHandler(std::function<void()> handler);

} // namespace kurvato
