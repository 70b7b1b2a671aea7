#include "support/Geometry.h"

#include "runtime/Line.h"

Geometry geometryOf(const rt::Control& c)
{
    if (c.kind() == rt::ControlKind::Line) {
        const auto& l = static_cast<const rt::Line&>(c);
        return {l.X1(), l.Y1(), l.X2(), l.Y2()};
    }
    return {c.Left(), c.Top(), c.Width(), c.Height()};
}
