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

// A steady clock in milliseconds, for what the runtime does by the frame: a progress bar painted
// at once when its handler has gone on for a frame. Tests hold it still and move it by hand; the
// benchmark holds it still where its run is many times slower than the program's (under
// callgrind), so that the program does by the clock what it does at full speed.
class SteadyClock {
public:
    static qint64 nowMs();
    // Held, it stands where it is until it is moved or let go; let go, it runs on from there.
    static void hold(bool held);
    static void advance(qint64 ms);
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
