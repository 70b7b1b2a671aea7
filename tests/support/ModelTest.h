#pragma once
// The fixture of a test of a widget-free unit: a fresh database that gconODBC points at, its
// folder as the program folder, the clock and the random draws fixed, and every program-wide
// variable at its start value. The window fixture (WindowTest) adds the windows on top.
#include "support/TestDb.h"

#include <gtest/gtest.h>

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TestDb db;
};
