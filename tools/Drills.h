#pragma once
// Drill questions with computed answers: subnet sizes, masks and prefixes, network and broadcast
// addresses, wildcard masks, ports and services, and number bases. One random source, seeded
// once, draws them and also shuffles what the bank stores shuffled, so that a seed gives the same
// bank on every build.
#include "BankModel.h"

#include <QtGlobal>

#include <random>
#include <utility>
#include <vector>

namespace makebank {

// ---------------------------------------------------------------------------------------------
// Drill questions with computed answers.

class Drills {
public:
    explicit Drills(quint32 seed) : m_rng(seed) {}

    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    std::mt19937& rng() { return m_rng; }

    template <class T>
    void shuffle(std::vector<T>& v)
    {
        // Our own Fisher-Yates: the library's shuffle may differ between implementations.
        for (size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[size_t(uniform(0, int(i) - 1))]);
    }

    // One drill of the given kind; unique = its text was not produced before.
    Question make(int kind);
    static constexpr int kKinds = 12;

private:
    quint32 privateHost();
    quint32 usableHost(int prefix);

    Question hostsPerPrefix();
    Question maskForPrefix();
    Question prefixForHosts();
    Question networkAddress();
    Question broadcastAddress();
    Question sameSubnet();
    Question wildcardMask();
    std::vector<int> otherServices(int except, int count);
    Question portOfService();
    Question serviceOfPort();
    Question binaryToDecimal();
    Question decimalToBinary();
    Question hexToDecimal();

    std::mt19937 m_rng;
};

}  // namespace makebank
