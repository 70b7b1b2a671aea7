#pragma once
// The exam window. For now a bare window that a built test opens into: the countdown, the
// question display and the navigation come with their own work. Its caption is "EXAM" until
// the mode window names the mock exam.
#include "runtime/Form.h"

class FrmExam : public rt::Form {
public:
    FrmExam();

protected:
    void createControls() override;
    void Form_QueryUnload(int& cancel, int unloadMode) override;
};

extern FrmExam frmExam;
