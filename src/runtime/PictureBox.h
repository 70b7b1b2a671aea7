#pragma once
#include "runtime/Control.h"

namespace rt {

// How a bordered picture box draws its border: one line, or a sunken edge of two shades.
enum AppearanceValue : int { appearanceFlat = 0, appearance3D = 1 };

class PictureBox : public Control {
public:
    PictureBox(Form* f, const QString& name, Control* container, ControlKind kind = ControlKind::PictureBox);
    ControlKind kind() const override { return m_kind; }
    bool isContainer() const override { return m_kind == ControlKind::PictureBox; }
    // Loads a picture file; an empty path clears the picture. A missing or unreadable file
    // raises RtError 53 ("File not found"), as loading a picture does.
    void LoadPicture(const QString& path);
    void setPicture(const QPixmap& pm);
    const QPixmap& Picture() const { return m_pixmap; }
    const QString& picturePath() const { return m_path; }
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool a);
    bool Stretch() const { return m_stretch; }
    void setStretch(bool s);
    // A window laid out proportionally draws the picture at the scale of its layout, so that what
    // stands on the picture stays on its place in it. A picture set or loaded is drawn at its own
    // size (scale 1) until the next layout.
    double pictureScaleX() const { return m_scaleX; }
    double pictureScaleY() const { return m_scaleY; }
    void setPictureScale(double x, double y);
    // The window's size has settled after a drag (Form::sizeMoving).
    void sizeSettled();
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int s);
    int Appearance() const { return m_appearance; }
    void setAppearance(int a);
    void setWidth(double v) override;
    void setHeight(double v) override;
    void Move(double left, double top, double width = -1, double height = -1) override;
    Control* cloneElement(int index) const override;

protected:
    void showHeld(unsigned what) override;
    void applyColors() override;

private:
    void refresh();
    void applyBorder();
    // Pixels the border takes on each side.
    int borderPx() const;
    ControlKind m_kind;
    QPixmap m_pixmap;
    // What the box shows of its picture when it shows it scaled: the picture, the size, and
    // whether it was scaled roughly while the window's size moved.
    struct Shown {
        qint64 picture = 0;
        QSize size;
        bool rough = false;
    };
    Shown m_shown;
    QString m_path;
    bool m_autoSize = false, m_stretch = false;
    double m_scaleX = 1, m_scaleY = 1;
    bool m_backStyleTransparent = false;
    int m_borderStyle = 1;
    int m_appearance = appearance3D;
};

}  // namespace rt
