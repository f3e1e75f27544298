/*
 * Turns a seed into a repeatable logo order, and scene time into a place in that order or a tilt
 * angle. Seeds are kept within 1 to 2^31 - 2, since a generator at 0 would stay there.
 */
#include "logorotation.h"

#include <algorithm>
#include <chrono>
#include <numeric>
#include <cmath>
#include <utility>

namespace {

constexpr quint32 parkMillerModulus = 2147483647u;  // 2^31 - 1

// The minimal standard generator: x <- 16807 x mod (2^31 - 1).
class ParkMiller
{
public:
    explicit ParkMiller(quint32 seed) : m_state(seed) {}
    quint32 next()
    {
        // From a valid state the product can come near 2^45, so it needs 64 bits before the
        // modulo.
        m_state = quint32(quint64(m_state) * 16807u % parkMillerModulus);
        return m_state;
    }

private:
    quint32 m_state;
};

} // namespace

quint32 logoOrderSeed()
{
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::system_clock::now().time_since_epoch()).count();
    const quint32 seed = quint32(quint64(nanoseconds)) % parkMillerModulus;
    return seed == 0 ? 1 : seed;
}

quint32 nextLogoOrderSeed(quint32 seed)
{
    // The largest valid seed, 2147483646, wraps round to 1.
    return seed % (parkMillerModulus - 1) + 1;
}

QVector<int> shuffledLogoOrder(int count, int first, quint32 seed)
{
    QVector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    ParkMiller generator(seed);
    for (int i = count - 1; i > 0; --i)
        std::swap(order[i], order[int(generator.next() % quint32(i + 1))]);
    const int at = order.indexOf(first);
    if (at > 0)
        std::swap(order[0], order[at]);
    return order;
}

int dynamicPick(const QVector<int> &order, qint64 elapsedMs, int intervalSeconds)
{
    // With 5 seconds and 12 logos, 61000 ms gives 12 % 12 = 0, the first again; the order must not
    // be empty.
    return order.at(int(elapsedMs / dynamicPeriodMs(intervalSeconds) % order.size()));
}

qint64 dynamicPeriodMs(int intervalSeconds)
{
    return qint64(std::max(1, intervalSeconds)) * 1000;
}

double tumbleAngle(double frameTime)
{
    return 30.0 * std::sin(0.0005 * frameTime);
}
