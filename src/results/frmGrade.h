#pragma once
// The grade window. For now a bare window: grading, the scores and the commands come with
// their own work. Closing it already leads where a graded test leads.
#include "runtime/Form.h"

class FrmGrade : public rt::Form {
public:
    FrmGrade();

protected:
    void createControls() override;
    void Form_Unload(int& cancel) override;
};

extern FrmGrade frmGrade;
