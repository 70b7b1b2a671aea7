/*
 * Reads back where a control stands and checks lists of expected placements, comparing every side
 * exactly with EXPECT_DOUBLE_EQ.
 */
#include "support/Geometry.h"

#include "runtime/Line.h"

#include <gtest/gtest.h>

Geometry geometryOf(const rt::Control& c)
{
    if (c.kind() == rt::ControlKind::Line) {
        const auto& l = static_cast<const rt::Line&>(c);
        return {l.X1(), l.Y1(), l.X2(), l.Y2()};
    }
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}

void expectPlaced(const std::vector<Placed>& rows)
{
    for (const Placed& r : rows) {
        // A null control returns from this function at once, so the rows after it go unchecked.
        ASSERT_NE(r.control, nullptr);
        // Every failure below names the control it concerns.
        SCOPED_TRACE(r.control->Name().toStdString());
        EXPECT_DOUBLE_EQ(r.control->Left(), r.left);
        EXPECT_DOUBLE_EQ(r.control->Top(), r.top);
        EXPECT_DOUBLE_EQ(r.control->Width(), r.width);
        EXPECT_DOUBLE_EQ(r.control->Height(), r.height);
    }
}
