#pragma once
#include "runtime/Control.h"

#include <limits>

namespace rt {

class Label : public Control {
public:
    Label(Form* f, const QString& name, Control* container);
    ControlKind kind() const override { return ControlKind::Label; }
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& c);
    bool AutoSize() const { return m_autoSize; }
    void setAutoSize(bool a);
    bool WordWrap() const { return m_wordWrap; }
    void setWordWrap(bool w);
    int Alignment() const { return m_alignment; }
    void setAlignment(int a);
    int BackStyle() const { return m_backStyle; }  // 0 transparent, 1 opaque
    void setBackStyle(int s);
    int BorderStyle() const { return m_borderStyle; }
    void setBorderStyle(int s);
    bool UseMnemonic() const { return m_useMnemonic; }
    void setUseMnemonic(bool u);
    void setWidth(double v) override;
    Control* cloneElement(int index) const override;
    bool reusableElement() const override { return true; }
    void reuseElement(Control* spare, int index) const override;
    void matchElement(Control* kept) const override;
    bool userClick() override;
    // A label that sizes itself takes the size of its text again, after its place and size were
    // set from elsewhere (a window laid out in proportion to its size).
    void fitToText();
    // The height its text needs, border included: at its width when it wraps, on one line when
    // not; none for no text.
    double textHeight() const;
    // A label that keeps the size it is given still shows its whole text: one too short for it
    // grows downward to the height the text needs, the least move, but no taller than atMost.
    // One that sizes itself fits.
    void showWholeText(double atMost = std::numeric_limits<double>::infinity());

protected:
    void applyColors() override;
    void applyFont() override;
    QString singleLineCaption() const override;
    int captionRoomPx() const override;

private:
    void copyElementInto(Label* c, int index) const;
    void refreshText();
    QString m_caption;
    // What the last fit measured, and the size it gave the label.
    struct Fit {
        bool done = false;
        QFont font;
        QString text;
        int wrapWidth = 0, frame = 0;  // pixels; a label that does not wrap has no wrap width
        double width = 0, height = 0;  // twips
    };
    Fit m_fit;
    bool m_autoSize = false, m_wordWrap = false, m_useMnemonic = true;
    int m_alignment = 0, m_backStyle = 1, m_borderStyle = 0;
};

}  // namespace rt
