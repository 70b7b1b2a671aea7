/*
 * Serves the program's time and random draws. The wall clock reads the current time unless a valid
 * fixed moment is set. The steady clock counts milliseconds from its first reading and can be held
 * still or moved by hand. Every draw comes from one engine, which starts from a fixed seed until
 * Randomize or seed reseeds it.
 */
#include "runtime/Clock.h"

#include <QElapsedTimer>

#include <random>

namespace rt {

namespace {
QDateTime& fixedMoment()
{
    static QDateTime m;
    return m;
}
struct Steady {
    QElapsedTimer running;
    // Added to the elapsed time, so that a manual advance or a release after holding carries on
    // from where the clock stood.
    qint64 offset = 0;
    bool held = false;
    qint64 heldAt = 0;
    qint64 now()
    {
        if (held)
            return heldAt;
        if (!running.isValid())
            running.start();
        return running.elapsed() + offset;
    }
};
Steady& steady()
{
    static Steady s;
    return s;
}
std::mt19937_64& engine()
{
    static std::mt19937_64 e(0x5eed);
    return e;
}
}  // namespace

QDateTime Clock::now()
{
    return fixedMoment().isValid() ? fixedMoment() : QDateTime::currentDateTime();
}

void Clock::setFixed(const QDateTime& moment) { fixedMoment() = moment; }

void Clock::advance(int seconds)
{
    // Only a frozen clock moves; real time is left alone.
    if (fixedMoment().isValid())
        fixedMoment() = fixedMoment().addSecs(seconds);
}

qint64 SteadyClock::nowMs() { return steady().now(); }

void SteadyClock::hold(bool held)
{
    Steady& s = steady();
    if (held == s.held)
        return;
    if (held) {
        s.heldAt = s.now();
        s.held = true;
    } else {
        s.held = false;
        // Example: held at 500 while the timer shows 800 gives an offset of -300, so the next
        // reading is 500 and it grows from there.
        s.offset = s.heldAt - s.running.elapsed();
    }
}

void SteadyClock::advance(qint64 ms)
{
    if (steady().held)
        steady().heldAt += ms;
    else
        steady().offset += ms;
}

void Random::Randomize()
{
    engine().seed((std::uint64_t)QDateTime::currentMSecsSinceEpoch() ^ std::random_device{}());
}

void Random::seed(std::uint64_t value) { engine().seed(value); }

double Random::Rnd()
{
    // generate_canonical may round up to exactly 1 on some libraries; the draws need [0, 1).
    const double v = std::generate_canonical<double, 53>(engine());
    return v < 1.0 ? v : 0.9999999999999999;
}

int Random::between(int lo, int hi)
{
    // So between(6, 1) draws from 1 to 6, just as between(1, 6) does.
    if (hi < lo)
        std::swap(lo, hi);
    std::uniform_int_distribution<int> d(lo, hi);
    return d(engine());
}

}  // namespace rt
