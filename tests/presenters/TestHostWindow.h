#pragma once
// A window of the tests' own that hosts the choice panel, as the exam window and its review copy
// do: the presenters work on its controls and members alone. show() runs the display steps the
// presenters own, in the exam window's order; clear() removes the question's run-time controls
// the way the window does before the next question.
#include "presenters/ChoicePresenter.h"
#include "presenters/QuestionFrame.h"
#include "presenters/QuestionHost.h"
#include "runtime/Form.h"

#include <vector>

class TestHostWindow : public rt::Form {
public:
    TestHostWindow() : rt::Form(QStringLiteral("frmTestHost")) {}

    rt::Ctl<rt::Frame> fraQuestion{this};
    rt::Ctl<rt::ScrollBar> vsbQuestion{this};
    rt::ControlArray<rt::Label> lblQuest{this};
    rt::ControlArray<rt::OptionButton> optAnswer{this};
    rt::ControlArray<rt::CheckBox> chkAnswer{this};
    rt::ControlArray<rt::Label> lblAnswers{this};
    rt::ControlArray<rt::Label> lblexplninrev{this};
    rt::Ctl<rt::CommandButton> cmdExhibit{this};
    rt::Ctl<rt::CommandButton> cmdFlash{this};
    rt::Ctl<rt::Menu> mnuTxtSize{this};
    rt::Ctl<rt::Menu> mnuIncFont{this};
    rt::Ctl<rt::Menu> mnuDecFont{this};

    QString strQuestType = QStringLiteral("UA");
    int intQuestLbls = 0;
    int intAnsLbls = 0;
    int intFontSize = 11;
    std::vector<int> intQuesTops{0};
    std::vector<int> intExplTops{0};
    std::vector<int> intOptAnsId{0};

    presenters::QuestionHost host{*this,      fraQuestion,  vsbQuestion,  lblQuest,    optAnswer,
                                  chkAnswer,  lblAnswers,   lblexplninrev, cmdExhibit, cmdFlash,
                                  mnuIncFont, mnuDecFont,   strQuestType, intQuestLbls, intAnsLbls,
                                  intFontSize, intQuesTops, intExplTops,  intOptAnsId};
    presenters::QuestionFrame frame{host};
    presenters::ChoicePresenter choice{host, frame};

    void show(int qid)
    {
        frame.resetChoicePanel();
        frame.LoadFontSize();
        if (frame.PopulateQues(qid)) {
            if (strQuestType == QLatin1String("S"))
                choice.DispSingleAns();
            else if (strQuestType == QLatin1String("M"))
                choice.DispMultAns();
        }
        if (presenters::readOnlyMode())
            choice.ShowCorrectAnsRev();
        frame.HideQuesTemplates();
    }

    void clear()
    {
        for (rt::ControlArray<rt::Label>* a : {&lblQuest, &lblAnswers})
            for (int i : a->indexes())
                if (i > 0)
                    a->Unload(i);
        for (int i : optAnswer.indexes())
            if (i > 0)
                optAnswer.Unload(i);
        for (int i : chkAnswer.indexes())
            if (i > 0)
                chkAnswer.Unload(i);
        intAnsLbls = intQuestLbls = 0;
    }

protected:
    // As the exam window does at each load: the stored text size is read again at the next
    // display, so a test that stores a size is not shown the one an earlier test left.
    void Form_Load() override { frame.forgetFontSize(); }

    void createControls() override
    {
        setDesignClientSize(12135, 7950);
        auto* panel = design(fraQuestion, "fraQuestion", nullptr, 0, 2160, 12135, 4785);
        panel->setBorderStyle(0);
        auto* bar = design(vsbQuestion, "vsbQuestion", panel, 11880, 0, 255, 4740, true);
        bar->setSmallChange(360);
        bar->setLargeChange(360);
        bar->setVisible(false);
        bar->Change = [this] { choice.vsbQuestion_Change(); };
        bar->Scroll = [this] { choice.vsbQuestion_Scroll(); };
        auto label = [&](rt::ControlArray<rt::Label>& arr, const char* name, double l, double t, double w) {
            auto* lbl = designElement(arr, name, 0, panel, l, t, w, 300);
            lbl->setFont(QStringLiteral("Book Antiqua"), 11.25);
            lbl->setWordWrap(true);
            lbl->setAutoSize(true);
            lbl->setVisible(false);
        };
        label(lblQuest, "lblQuest", 240, 250, 9315);
        label(lblAnswers, "lblAnswers", 240, 1920, 1455);
        label(lblexplninrev, "lblexplninrev", 240, 2400, 1215);
        lblAnswers.Click = [this](int i) { choice.lblAnswers_Click(i); };
        designElement(optAnswer, "optAnswer", 0, panel, 480, 1080, 255, 300)->setVisible(false);
        designElement(chkAnswer, "chkAnswer", 0, panel, 480, 1560, 255, 300)->setVisible(false);
        design(cmdExhibit, "cmdExhibit", nullptr, 1695, 7000, 1335, 435);
        design(cmdFlash, "cmdFlash", nullptr, 3150, 7000, 1335, 435);
        auto* size = menu(mnuTxtSize, "mnuTxtSize", nullptr, QStringLiteral("Text Si&ze"));
        menu(mnuIncFont, "mnuIncFont", size, QStringLiteral("Increase Font"))->Click = [this] { choice.mnuIncFont_Click(); };
        menu(mnuDecFont, "mnuDecFont", size, QStringLiteral("Decrease Font"))->Click = [this] { choice.mnuDecFont_Click(); };
    }
};
