#pragma once
// The window of controls the control test files share (Control_test.cpp,
// Control_options_test.cpp): a control of each kind, option buttons in a frame and one beside
// it, control arrays and a timer, with handlers that count Clicks and Changes; shown as each test
// starts, and unloaded after it with message boxes scripted no more and timers ticking for real.
#include "runtime/Control.h"

#include "runtime/Form.h"
#include "runtime/MsgBox.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <vector>

class FrmControls : public rt::Form {
public:
    FrmControls() : rt::Form(QStringLiteral("frmControls")) {}

    rt::Ctl<rt::CommandButton> cmdA{this};
    rt::Ctl<rt::Label> lblA{this};
    rt::Ctl<rt::TextBox> txtA{this};
    rt::Ctl<rt::CheckBox> chkA{this};
    rt::Ctl<rt::Frame> fraA{this};
    rt::Ctl<rt::OptionButton> optA1{this};
    rt::Ctl<rt::OptionButton> optA2{this};
    rt::Ctl<rt::OptionButton> optB{this};
    rt::Ctl<rt::ScrollBar> vsbA{this};
    rt::ControlArray<rt::CommandButton> cmdItem{this};
    rt::ControlArray<rt::Label> lblItem{this};
    rt::ControlArray<rt::OptionButton> optItem{this};
    rt::ControlArray<rt::CheckBox> chkItem{this};
    rt::Ctl<rt::Timer> tmrA{this};

    int clicks = 0;  // Click of any control, counted by its handlers
    int changes = 0;
    std::vector<int> itemClicks;

protected:
    void createControls() override
    {
        setCaption(QStringLiteral("Controls"));
        setDesignClientSize(9000, 6000);
        design(cmdA, "cmdA", nullptr, 120, 120, 1200, 375)->setCaption("&OK");
        design(lblA, "lblA", nullptr, 1500, 120, 2400, 375);
        design(txtA, "txtA", nullptr, 4000, 120, 2400, 375);
        design(chkA, "chkA", nullptr, 120, 600, 2400, 375)->setCaption("&Bookmark");
        design(fraA, "fraA", nullptr, 120, 1100, 3000, 1500)->setCaption("Options");
        design(optA1, "optA1", fraA.peek(), 120, 240, 2400, 300)->setCaption("A");
        design(optA2, "optA2", fraA.peek(), 120, 600, 2400, 300)->setCaption("B");
        design(optB, "optB", nullptr, 3300, 1100, 2400, 300)->setCaption("C");
        design(vsbA, "vsbA", nullptr, 8000, 120, 255, 3000, true);
        designElement(cmdItem, "cmdItem", 0, nullptr, 120, 3000, 1200, 375)->setCaption("Item &0");
        designElement(lblItem, "lblItem", 0, nullptr, 1500, 3000, 1200, 375);
        designElement(lblItem, "lblItem", 1, nullptr, 1500, 3400, 1200, 375);
        designElement(optItem, "optItem", 0, fraA.peek(), 120, 960, 2400, 300)->setCaption("Option &0");
        designElement(chkItem, "chkItem", 0, nullptr, 4000, 3000, 2400, 375)->setCaption("Check 0");
        timer(tmrA, "tmrA", 1000, true);
        vsbA->setMax(10);
        chkA->Click = [this] { ++clicks; };
        optA1->Click = [this] { ++clicks; };
        optA2->Click = [this] { ++clicks; };
        vsbA->Change = [this] { ++changes; };
        cmdItem.Click = [this](int i) { itemClicks.push_back(i); };
    }
};

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::msgboxscript::begin();
        frm.Show();
    }
    void TearDown() override
    {
        frm.Unload();
        rt::msgboxscript::end();
        rt::Timer::setManualTicks(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    FrmControls frm;
};
