/*
 * Sets the program state, the program folder, the clock and the random seed to a fixed start
 * before each test, and clears them afterwards.
 */
#include "support/ModelTest.h"

#include "runtime/Clock.h"
#include "shell/Module1State.h"

using namespace rt;

void ModelTest::SetUp()
{
    Module1::resetProgramState();
    gconODBC = &db.db();
    Module1::setProgramFolder(db.dir());
    Random::seed(20240305);
    Clock::setFixed(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
}

void ModelTest::TearDown()
{
    Clock::setFixed(QDateTime());
    Module1::setProgramFolder(QString());
    Module1::resetProgramState();
    gconODBC = nullptr;
}
