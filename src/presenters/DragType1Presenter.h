#pragma once
// Drag and drop onto a picture ("DT1"): the question text above a picture, up to twelve drop
// targets placed on the picture where the bank's coordinates put them, the options in a grid of
// four columns and three rows in the order stored for the question (drawn anew when none is
// stored), the candidate's drops, and the answer saved to and restored from the question's
// DragDropType1 rows. Also Show Ans, the scroll bar, and the clearing before the next question.
// The targets and options are twelve design-time labels each, placed, shown and hidden.
#include "presenters/QuestionHost.h"
#include "presenters/QuestionPanel.h"

#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <vector>

namespace presenters {

// A target on a picture while it holds nothing, and an option.
constexpr rt::OleColor kPictureTargetColour = 0xC0E0FF;
constexpr rt::OleColor kPictureOptionColour = 0xC0FFFF;

// The controls of one window that the presenter works on.
struct DragType1Panel {
    rt::Ctl<rt::Frame>& FraDragType1qus;          // question text and picture
    rt::Ctl<rt::ScrollBar>& VscDragType1;
    rt::Ctl<rt::Frame>& FraDragType1Ans;          // the options
    rt::ControlArray<rt::Label>& lbldragtype1qus;  // the question text (element 0 only)
    rt::Ctl<rt::PictureBox>& PicDragType1;        // holds the targets
    rt::ControlArray<rt::Label>& lblsetans;        // the twelve targets
    rt::ControlArray<rt::Label>& lblansoption;     // the twelve options
};

class DragType1Presenter {
public:
    DragType1Presenter(QuestionHost& host, DragType1Panel panel) : h(host), p(panel) {}
    virtual ~DragType1Presenter() = default;
    DragType1Presenter(const DragType1Presenter&) = delete;
    DragType1Presenter& operator=(const DragType1Presenter&) = delete;

    // Designs the panel's controls on the window (inside the two frames, which the window has
    // designed) and binds their events. Every window that shows the type designs them this way.
    void designControls(rt::Form& form);
    // The same in two parts: the frames' places and the bar's events, then the controls inside.
    void designPanel();
    void designInside(rt::Form& form);

    // The whole display. An error on the way (a picture that cannot be loaded, content beyond the
    // panel's twelve targets or options) is shown as "number-description" and ends the display
    // where it happened; the question area stays as far as it came.
    virtual void DispDragType1();
    // The display's steps up to the restore of the saved answer, then the layout of what they
    // filled (also when one of them fails); errors pass to the caller.
    void fillDragType1();
    // A graded test on screen takes no drop.
    void lockForReview();
    // The bar shown and ranged when the picture runs below the frame.
    void SetDragType1Scroll();
    // The question laid out from the panel's top for the panel's size now, and the bar ranged
    // for it: the text as wide as the panel allows, the picture under it at the window's picture
    // scale with the targets at their places on it, the options as large as their texts. What
    // the targets hold stays.
    void layOut();
    // The names of the controls layOut places.
    static QStringList placedByPresenter();
    // The question panel, which its bar scrolls, and the option panel.
    const QuestionPanel& questionPanel() const { return m_questionPanel; }
    const QuestionPanel& optionPanel() const { return m_optionPanel; }

    void PopulateDragType1qus();
    void PopulateDragType1Ans();
    bool IsDragType1OptShown(const QString& text);
    void RestoreDragType1Ans();

    void SaveDragType1Ans();
    // Hides every target and option.
    void clearDragtype1();

    // Show Ans: the correct options on the targets, light green. Taking it away: every target
    // empty again. The targets' own colour, when a shown answer stops being shown as such.
    void ShowDragType1Ans();
    void HideDragType1Ans();
    void repaintTargets();

    void VscDragType1_Change();
    void VscDragType1_Scroll() { VscDragType1_Change(); }

    void lblansoption_MouseMove(int index, int button, int shift, double x, double y);
    void lblansoption_MouseUp(int index, int button, int shift, double x, double y);
    void lblsetans_DragOver(int index, rt::Control* source, double x, double y, int state);
    void lblsetans_DragDrop(int index, rt::Control* source, double x, double y);

    // The Top of the question text when the panel was last laid out; the bar scrolls from it.
    int storedTop = 0;
    // Targets the display placed on the picture for the question on screen.
    int placedTargets = 0;

protected:
    void loadPicture();
    // The targets shown, and their places and the picture's size as the bank gives them.
    void readTargets();
    void readPictureSize();
    // Target i at its place on the picture shown at scale.
    void placeTarget(int i, double scale);
    // Shows the option numbered n on the next free label, unless the question lacks it or its
    // text is offered already.
    void showOption(int n, int& nextLabel);

    QuestionHost& h;
    DragType1Panel p;

private:
    // The targets' places and the picture's size as the bank gives them, in the picture's own
    // twips; no size until the display has read one.
    std::vector<QRectF> m_targetPlaces;
    QSizeF m_pictureSize;
    // The picture's Top as laid out (whole twips); the bar scrolls it from there.
    int m_pictureTop = 0;
    QuestionPanel m_questionPanel{p.FraDragType1qus, p.VscDragType1, BarShows::WhenContentRunsPast,
                                  [this](const QuestionPanel::Visit& at) {
                                      at(p.lbldragtype1qus(0), storedTop);
                                      at(p.PicDragType1.operator->(), m_pictureTop);
                                  }};
    QuestionPanel m_optionPanel{p.FraDragType1Ans};
};

}  // namespace presenters
