#pragma once
// The floor's windows: plain Qt widgets on the same offscreen platform as the program's, with the
// same fonts, style, sizes and places, showing what the floor's SQL read. They hold no state of
// the test beyond what is on screen; the floor (Floor.h) reads and writes, these show.
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <map>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QFont;
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace bench {

class WrappedText;

// What a new test's exam window shows besides its questions.
struct ExamSetup {
    QString examName;
    int count = 0;        // questions in the test
    int minutes = 0;      // the time limit, which the countdown starts from
    bool review = true;   // the configuration offers Review
    int fontSize = 11;    // the question text size the candidate chose
};

// One question as the floor read it, in what its type shows.
struct QuestionView {
    sqlite3_int64 qid = 0;
    int index = 0;
    QString type;
    QString text;  // Questions.QName: the question, or a text whose blanks hold targets or boxes
    bool exhibit = false;
    bool marked = false;

    // Single and multiple choice, and the sub-question shown of a testlet or simlet: the options
    // in the order shown, which are correct and which are chosen.
    struct Option {
        sqlite3_int64 id;
        QString text;
        bool correct, chosen;
    };
    std::vector<Option> options;

    // Drag and drop into a text or onto a picture: the items offered in the order drawn, and
    // what each target holds (empty: nothing dropped there yet).
    QStringList items, targets;
    // A picture with boxes on it (onto a picture, fill-in on a picture, hotspot), in twips: the
    // picture's file and box, and each target's or text box's place on it.
    QString picture;
    QRectF pictureBox;
    std::vector<QRectF> boxes;
    // Fill-in: what each blank or box holds.
    QStringList typed;
    // Hotspot: the marker placed, in twips on the picture.
    bool marker = false;
    QRectF markerBox;
    QString markerPicture;

    // Tree: the nodes, and the items placed under a node or still in the list.
    struct Node {
        int id, parent;
        QString name;
    };
    std::vector<Node> nodes;
    std::vector<std::pair<int, QString>> placed;  // node id, item
    QStringList unplaced;

    // Testlet and simlet: the scenario (a simlet's task) with its picture, the number of
    // sub-questions the scenario states, how many have a button, and the first sub-question's
    // text and kind.
    QString scenario, scenarioPicture;
    int subStated = 0, subQuestions = 0;
    QString subText;
    bool subMultiple = false;
};

// The grade window's content.
struct GradeView {
    QString examName, candidate, date, time;
    int maxScore = 0, passScore = 0, scoreObtained = 0, percent = 0;
    bool judged = false;  // a pass percentage was found: PASS or FAIL and the pass mark are shown
    bool pass = false;
    int passPercentage = 0;
    std::vector<std::pair<QString, int>> categories;  // name, percentage
};

class FloorScreens {
public:
    explicit FloorScreens(const QString& folder);
    ~FloorScreens();
    FloorScreens(const FloorScreens&) = delete;
    FloorScreens& operator=(const FloorScreens&) = delete;

    void showLogin();
    void showMode(int exams, const QString& examName);
    void showExam(const ExamSetup& setup);
    void showQuestion(const QuestionView& q);
    void showGrade(const GradeView& g);
    // The options of the choice question on screen, in the order shown.
    std::vector<QAbstractButton*> choiceButtons() const;
    // After the first Next the candidate can go back.
    void offerPrevious();

    // The window hidden at the last step goes, after the new one's first paint.
    void takeApartRetired();
    void closeAll();
    QMainWindow* window() const;

private:
    class Window;
    struct ChoicePanel;
    struct DragTextPanel;
    struct DragPicturePanel;
    struct FillTextPanel;
    struct FillPicturePanel;
    struct HotspotPanel;
    struct TreePanel;
    struct SubQuestionPanel;

    // ---- places: twips, scaled to the screen for the exam window as the program's is
    QRect at(double left, double top, double width, double height) const;
    int pxX(double twips) const;
    int pxY(double twips) const;
    QLabel* label(QWidget* parent, double left, double top, double width, double height, const QString& text) const;
    QWidget* panel(double left, double top, double width, double height, bool white) const;

    void retire();
    std::unique_ptr<Window> window(const QString& title, QSize size, double widthTwips, double heightTwips);
    void banner(QWidget* in, double left, double top, double width, double height);
    static void menus(QMainWindow& w);

    // ---- the exam window's question area
    void hidePanels(const std::vector<QWidget*>& keep);
    void showChoice(const QuestionView& q);
    void showDragText(const QuestionView& q);
    void showDragPicture(const QuestionView& q);
    void showFillText(const QuestionView& q);
    void showFillPicture(const QuestionView& q);
    void showHotspot(const QuestionView& q);
    void showTree(const QuestionView& q);
    void showSubQuestions(const QuestionView& q, bool simlet);
    // A text whose blanks hold widgets: one label per line, each blank's widget placed after the
    // words before it; returns the widgets' places, in blank order.
    std::vector<QRect> layOutBlanks(std::vector<QLabel*>& lines, QWidget* in, const QString& text, double left,
                                    double top, const QFont& font) const;
    // The options of a choice question or a sub-question: a button and a wrapped text each,
    // starting at top; returns the bottom of the last.
    struct OptionRows;
    int layOutOptions(OptionRows& rows, QWidget* in, const std::vector<QuestionView::Option>& options, bool multiple,
                      int left, int top, int textWidth, const QFont& font) const;
    QPixmap picture(const QString& relative) const;
    void showPicture(QLabel* box, const QString& relative) const;
    WrappedText* wrapped(QWidget* parent, double left, double top, double width, double height) const;
    void setWrapped(WrappedText* w, const QString& text) const;

    QString m_folder;
    float m_scaleX = 1, m_scaleY = 1;
    std::unique_ptr<Window> m_window, m_retired;

    // The exam window on screen.
    ExamSetup m_setup;
    QLabel* m_qidLabel = nullptr;
    QLabel* m_placeLabel = nullptr;
    QCheckBox* m_mark = nullptr;
    QPushButton* m_exhibit = nullptr;
    QPushButton* m_previous = nullptr;
    QPushButton* m_dragDrop = nullptr;
    QPushButton* m_simulator = nullptr;
    QWidget* m_client = nullptr;
    std::unique_ptr<ChoicePanel> m_choice;
    std::unique_ptr<DragTextPanel> m_dragText;
    std::unique_ptr<DragPicturePanel> m_dragPicture;
    std::unique_ptr<FillTextPanel> m_fillText;
    std::unique_ptr<FillPicturePanel> m_fillPicture;
    std::unique_ptr<HotspotPanel> m_hotspot;
    std::unique_ptr<TreePanel> m_tree;
    std::unique_ptr<SubQuestionPanel> m_testlet, m_simlet;
};

}  // namespace bench
