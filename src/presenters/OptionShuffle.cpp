#include "presenters/OptionShuffle.h"

#include "runtime/Clock.h"

#include <algorithm>
#include <cmath>

namespace presenters {

namespace {
// Draws per position before the free numbers are taken in order. Thirteen numbers leave the last
// position a one-in-thirteen chance per draw, so real content never comes near it.
constexpr int kDrawsPerPosition = 400;
}  // namespace

std::vector<int> drawOptionOrder(int lo, int hi, int positions)
{
    positions = std::clamp(positions, 0, kMaxShufflePositions);
    // The numbers drawn so far; a position not drawn yet holds 0, as the list starts.
    std::vector<int> drawn(positions, 0);
    const auto taken = [&](int a) { return std::find(drawn.begin(), drawn.end(), a) != drawn.end(); };
    const double span = (double)hi - lo + 1;
    for (int p = 0; p < positions; ++p) {
        int a = 0;
        bool found = false;
        for (int tries = 0; tries < kDrawsPerPosition && span >= 1; ++tries) {
            // The whole part of span * r + lo; r < 1 keeps it within lo..hi.
            a = std::clamp((int)std::floor(span * rt::Random::Rnd() + lo), lo, hi);
            if (!taken(a)) {
                found = true;
                break;
            }
        }
        if (!found) {
            a = 0;
            for (int v = lo; v <= hi && span >= 1; ++v)
                if (!taken(v)) {
                    a = v;
                    break;
                }
        }
        drawn[p] = a;
    }
    return drawn;
}

int leadingNumber(const QString& text)
{
    int i = 0;
    const int n = (int)text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    bool digits = false;
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double v = text.mid(start, i - start).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    return (int)std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0);
}

}  // namespace presenters
