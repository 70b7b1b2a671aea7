#pragma once
// The matching window of a "D" question: one row per pair of the question's DragNDrop rows, the
// left-hand item, a slot, and one of the right-hand items in shuffled order. The candidate drags
// an option onto a slot; the rows scroll with their bar, and by themselves while a drag is held
// above or below them. Closing writes the matches (AnsSel) and the option order (AnsRand) back
// into the rows. Opened to show the answer, every slot holds its own row's item, nothing can be
// dragged and nothing is written. Opened while a graded test is on screen, the slots hold the
// stored answer, nothing can be dragged and nothing is written either. The window
// that opens it binds an opener first: its Show Ans flag and a way to turn its Show Ans button
// off; the countdown of that window writes its time into lblTime and closes this window through
// cmdClose_Click when the time runs out.
#include "runtime/Form.h"

#include <QString>
#include <functional>
#include <vector>

namespace presenters {

// What the matching window reads and sets of the window that opened it.
struct DragOpener {
    // True while the window is opened to show the correct pairs; the window's unload clears it.
    bool& mblnFromShAns;
    // The opener's Show Ans button back to the button face when it is white.
    std::function<void()> showAnsOff;
};

}  // namespace presenters

class FrmDrag : public rt::Form {
public:
    FrmDrag();

    rt::Ctl<rt::Frame> Frame2{this};
    rt::Ctl<rt::Label> lblQuestID{this};
    rt::Ctl<rt::Label> lblQId{this};
    rt::Ctl<rt::Label> lblTime{this};
    rt::Ctl<rt::Frame> fraDragNDrop{this};
    rt::ControlArray<rt::Label> lblQuestion{this};
    rt::ControlArray<rt::Label> lblAnswer{this};
    rt::ControlArray<rt::Label> lblOption{this};
    rt::Ctl<rt::ScrollBar> vsbQuestion{this};
    rt::Ctl<rt::CommandButton> cmdClose{this};
    rt::Ctl<rt::Timer> Timer1{this};
    // The edges of the header strip (1 to 4) and of the panel (5 to 8).
    rt::Ctl<rt::Line> Line1{this}, Line2{this}, Line3{this}, Line4{this};
    rt::Ctl<rt::Line> Line5{this}, Line6{this}, Line7{this}, Line8{this};

    // The window that opens this one binds itself here before the load; unbound, the window
    // opens for answering and its Close touches no other window.
    void setOpener(presenters::DragOpener* opener) { m_opener = opener; }

    // Also the opener's way of closing the window when the time is up.
    void cmdClose_Click();

    // ---- the handlers of dragging, scrolling and auto-scroll ----
    // Positions are twips relative to the surface that raises the event; Index is the row.
    void lblOption_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void lblOption_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void lblQuestion_DragOver(int Index, rt::Control* Source, double X, double Y, int State);
    void lblAnswer_DragOver(int Index, rt::Control* Source, double X, double Y, int State);
    void lblOption_DragOver(int Index, rt::Control* Source, double X, double Y, int State);
    void lblAnswer_DragDrop(int Index, rt::Control* Source, double X, double Y);
    void Frame2_DragDrop(rt::Control* Source, double X, double Y);
    void fraDragNDrop_DragDrop(rt::Control* Source, double X, double Y);
    void cmdClose_DragDrop(rt::Control* Source, double X, double Y);
    void Timer1_Timer();
    void vsbQuestion_Change();
    void Form_DragOver(rt::Control* Source, double X, double Y, int State) override;
    void Form_DragDrop(rt::Control* Source, double X, double Y) override;

    // The rows on screen, and what each position shows (tests and the opener read them).
    int rowCount() const { return intRowCnt; }
    // The DragNDrop Index of the row at position p (1..n), and of the option shown there.
    int questionIndexAt(int p) const { return intQuesIndex.at(p); }
    int optionIndexAt(int p) const { return intOptIndex.at(p); }
    // The Top each position got at load, in the panel's twips.
    int rowTopAt(int p) const { return intLblTop.at(p); }

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    struct Row {
        int index = 0;
        QString question, answer;
        int ansSel = 0, ansRand = 0;
    };
    bool showingAnswer() const;
    // Reads the question's rows and puts up its labels; a read that fails leaves the rows read so far.
    void loadRows();
    // The label at position p of an array, loaded from its template with the text as shown.
    rt::Label* putLabel(rt::ControlArray<rt::Label>& arr, int p, const QString& shown, bool enabled);
    // The option of position p drawn among the question's own rows, avoiding the texts above it.
    const Row* drawOption(const std::vector<Row>& rows, int p);
    void placeOption(int p, int index, const QString& answer, bool enabled);
    void layoutRows();
    // The auto-scroll: the panel's place in the window, in twips.
    double panelTop() const { return m_panelTop; }
    double panelBottom() const { return m_panelTop + m_panelHeight; }
    void stopAutoScroll();
    void startDrag(rt::Label* option);
    void writeMatches();

    presenters::DragOpener* m_opener = nullptr;
    // Show Ans as the window loaded; the unload reads the opener's flag again, as the load did.
    bool m_loadedToShow = false;
    // A graded test on screen as the window loaded: its labels take nothing and it writes nothing.
    bool m_loadedGraded = false;
    // The load put up every row: only then does the unload write the rows back.
    bool m_ready = false;
    double m_panelTop = 840, m_panelHeight = 5175;

    int intRowCnt = 0;
    std::vector<int> intQuesIndex{0};
    std::vector<int> intOptIndex{0};
    std::vector<int> intLblTop{0};
    int intGrabX = 0, intGrabY = 0;
    float sngDragY = 0;
    int intScrollDir = 0;
};

extern FrmDrag frmDrag;
