#pragma once
// The Learn Mode settings window, and the builder of a test's question list that the mode
// window also uses for the mock exams.
//
// For now the window is a bare shell that only leads back to the mode window; the settings
// themselves come later. The builder is complete.
#include "runtime/Form.h"

#include <QString>
#include <vector>

// The window's default instance is called FrmSettings, like the window; the class carries a
// suffix so that the two names can live side by side.
class FrmSettingsWindow : public rt::Form {
public:
    FrmSettingsWindow();

    rt::Ctl<rt::CommandButton> cmdBack{this};

    void cmdBack_Click();

    // ---- the question-list builder ----
    // None of these touches a control of this window, so calling them neither needs nor loads it.
    // They move the mode window's progress bar, which loads the mode window (hidden) when it is
    // not loaded.
    //
    // Fills QuestIds from strTblName ("Questions", "BookMark" or "cust_ques"): intMaxQuests
    // questions from the 1-based position intStartInd in QId order, either copied in that order
    // or, with blnRandQuest, drawn in random order (with gblnFinalExam set, from intStartInd to
    // the end of the table; the flag is cleared). Then fills AnsIds through RandAns.
    //
    // The list ends when the eligible questions are used up, so it may hold fewer than asked:
    // gintQuestCount is left at the number of rows written, which is also returned.
    // Preconditions: QuestIds and AnsIds are empty.
    int FetchQuest(const QString& strTblName, int intMaxQuests, bool blnRandQuest, bool blnRandAns, int intStartInd);
    // Fills AnsIds for every row of QuestIds in its order: the options of each question in
    // table order, or shuffled with blnRandAns. AnsIds.Index runs on across the whole test.
    void RandAns(bool blnRandAns);

protected:
    void createControls() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;

private:
    // The distinct question ids of the block a random draw takes from, in QId order.
    std::vector<int> drawBounds(const QString& table, int intMaxQuests, int intStartInd);
    int drawQuestions(const QString& table, int intMaxQuests, std::vector<int> remaining);
    int copyQuestions(const QString& table, int intMaxQuests, int intStartInd);
};

extern FrmSettingsWindow FrmSettings;
