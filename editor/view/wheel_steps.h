#pragma once
// WheelSteps adds up the turns of one wheel axis: notches and the fractions of a notch that fine
// wheels and touchpads send become whole steps (lines or columns), and what is left over waits
// for the next turn, so that no part of a turn is lost or counted twice.

#include <cstdint>

#include "platform/base/messages.h"

class WheelSteps {
public:
    // The whole steps that a turn of delta (WHEEL_DELTA a notch) makes at stepsPerNotch steps
    // a notch, with the sign of delta.
    int add(int delta, int stepsPerNotch) {
        pending_ += std::int64_t(delta) * stepsPerNotch;
        const std::int64_t steps = pending_ / WHEEL_DELTA;
        pending_ -= steps * WHEEL_DELTA;
        return int(steps);
    }

private:
    std::int64_t pending_ = 0; // the turn not yet made into steps, in WHEEL_DELTA a step
};
