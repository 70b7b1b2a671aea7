// The option order drawn for the drag-and-drop-onto-targets types, and the number a Tag holds.
#include "presenters/OptionShuffle.h"

#include "runtime/Clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

TEST(OptionShuffle, EveryPositionTakesADifferentNumberOfTheRange)
{
    rt::Random::seed(7);
    for (int run = 0; run < 50; ++run) {
        const std::vector<int> order = presenters::drawOptionOrder(1, 13, 13);
        ASSERT_EQ(order.size(), 13u);
        EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 13u);
        EXPECT_EQ(*std::min_element(order.begin(), order.end()), 1);
        EXPECT_EQ(*std::max_element(order.begin(), order.end()), 13);
    }
}

TEST(OptionShuffle, ContentOutsideTheRulesStillEnds)
{
    struct Case {
        int lo, hi, positions;
        std::vector<int> sortedExpected;  // the numbers drawn, in ascending order
    };
    const std::vector<Case> cases = {
        // Numbers from 3 to 5 for five positions: three of them, then no number is free.
        {3, 5, 5, {0, 0, 3, 4, 5}},
        // One number only.
        {1, 1, 1, {1}},
        // More positions than the list of drawn numbers holds.
        {1, 20, 20, {}},
        // A range that runs backwards draws nothing.
        {4, 2, 2, {0, 0}},
        {0, 0, 0, {}},
    };
    rt::Random::seed(11);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lo << ".." << c.hi << " x" << c.positions);
        std::vector<int> order = presenters::drawOptionOrder(c.lo, c.hi, c.positions);
        if (c.positions > presenters::kMaxShufflePositions) {
            EXPECT_EQ((int)order.size(), presenters::kMaxShufflePositions);
            EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), order.size());
            continue;
        }
        std::sort(order.begin(), order.end());
        EXPECT_EQ(order, c.sortedExpected);
    }
}

TEST(OptionShuffle, ATagReadsAsTheNumberAtItsStart)
{
    const std::vector<std::pair<QString, int>> cases = {
        {"7", 7}, {" 12", 12}, {"3abc", 3}, {"", 0}, {"x1", 0}, {"2.5", 2}, {"3.5", 4}, {"-4", -4}, {".", 0},
    };
    for (const auto& [text, n] : cases)
        EXPECT_EQ(presenters::leadingNumber(text), n) << text.toStdString();
}

}  // namespace
