#pragma once

namespace qz {

// How a value halfway between its two neighbours is rounded.
enum class Halves {
    // To the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    ToEven,
    // Upward, towards plus infinity, and so is a value a hair below the half (within
    // 1.5e-13): 2.5 -> 3, 2.4999999999999 -> 3, 2.4999 -> 2, -2.5 -> -2.
    UpWithTolerance,
};

// `value` rounded to `places` decimal places, its halves as `halves` says. A value that is
// not a finite number gives 0 with Halves::UpWithTolerance and itself with Halves::ToEven.
double RoundTo(double value, int places, Halves halves);

// The nearest whole number, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);

} // namespace qz
