// The table that hands a question to its type's presenter: the first exactly equal code wins,
// and a code without a presenter presents nothing.
#include "presenters/PresenterTable.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

TEST(PresenterTable, TheFirstExactlyEqualCodeRunsItsPresenter)
{
    QStringList ran;
    presenters::PresenterTable table{"S", "M", "SIM", "DT1", "DT"};
    table.bind("S", [&] { ran << "single"; });
    table.bind("M", [&] { ran << "multiple"; });
    table.bind("DT", [&] { ran << "text drag"; });
    table.bind("DT", [&] { ran << "text drag, rebound"; });

    struct Case {
        const char* type;
        bool presented;
        const char* ran;
    };
    for (const Case c : {Case{"S", true, "single"}, Case{"M", true, "multiple"}, Case{"DT", true, "text drag, rebound"},
                         Case{"DT1", false, ""}, Case{"SIM", false, ""}, Case{"s", false, ""}, Case{"D", false, ""},
                         Case{"UA", false, ""}, Case{"", false, ""}}) {
        SCOPED_TRACE(c.type);
        ran.clear();
        EXPECT_EQ(table.present(QString::fromUtf8(c.type)), c.presented);
        EXPECT_EQ(table.hasPresenter(QString::fromUtf8(c.type)), c.presented);
        EXPECT_EQ(ran.join(","), QString::fromUtf8(c.ran));
    }
}

}  // namespace
