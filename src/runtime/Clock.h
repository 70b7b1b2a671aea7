#pragma once
// The clock and the random numbers. The program reads both through here so that tests can
// fix the time and seed the draws, and no test ever waits for a real second.
#include <QDateTime>
#include <cstdint>

namespace rt {

class Clock {
public:
    static QDateTime now();
    static QDate today() { return now().date(); }
    static QTime time() { return now().time(); }
    // Tests: freeze the clock at a moment (an invalid value releases it).
    static void setFixed(const QDateTime& moment);
    static void advance(int seconds);
};

// One seedable source for every draw in the program. Rnd() returns a value in [0, 1).
class Random {
public:
    static void Randomize();                 // seed from the clock
    static void seed(std::uint64_t value);   // tests
    static double Rnd();
    // A whole number from lo to hi inclusive, the way draws in the windows are written.
    static int between(int lo, int hi);
};

}  // namespace rt
