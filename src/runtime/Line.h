/*
 * A control that is a segment between two points in twips. It reports no box geometry of its own,
 * so its place comes only from its end points. The border colour and width style the stroke.
 */
#pragma once
#include "runtime/Control.h"

namespace rt {

class Line : public Control {
public:
    Line(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::Line; }
    bool hasGeometry() const override { return false; }
    double X1() const { return m_x1; }
    double Y1() const { return m_y1; }
    double X2() const { return m_x2; }
    double Y2() const { return m_y2; }
    void setX1(double v);
    void setY1(double v);
    void setX2(double v);
    void setY2(double v);
    void setPoints(double x1, double y1, double x2, double y2);
    OleColor BorderColor() const { return m_borderColor; }
    void setBorderColor(OleColor c);
    int BorderWidth() const { return m_borderWidth; }
    void setBorderWidth(int w);
    Control* cloneElement(int index) const override;

protected:
    void applyGeometry() override;

private:
    // End points in twips, converted to pixels on layout.
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    OleColor m_borderColor = syscolor::WindowText;
    // Pen width in pixels. It is also the pad around the drawn segment.
    int m_borderWidth = 1;
};

}  // namespace rt
