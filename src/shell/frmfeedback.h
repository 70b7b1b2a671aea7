#pragma once
// The feedback window: a candidate's comment on the question on screen, posted to the
// feedback server. The exam window and the review window show it modally.
//
// The server's address and the recipient mailbox are settings of the program folder's
// settings file, section [Feedback]: Server (a host name, host:port, or an http:// or https://
// address; the request always goes to its path "/Feedback.php") and Mailbox.
#include "runtime/Form.h"

#include <QUrl>

class FrmFeedback : public rt::Form {
public:
    FrmFeedback();

    rt::Ctl<rt::Label> Label1{this};
    rt::Ctl<rt::TextBox> txtfromaddr{this};
    rt::Ctl<rt::Label> Label2{this};
    rt::Ctl<rt::TextBox> txttoaddr{this};
    rt::Ctl<rt::Label> Label3{this};
    rt::Ctl<rt::TextBox> txtsubject{this};
    rt::Ctl<rt::TextBox> txtmessage{this};
    rt::Ctl<rt::CommandButton> cmdsend{this};

    void cmdsend_Click();
    void txtfromaddr_KeyPress(int& keyAscii);

    // The request's address from the Server setting; an empty (invalid) address when the
    // setting is missing or is no http or https address.
    static QUrl feedbackUrl(const QString& serverSetting);
    // The two settings as the settings file holds them now (empty when missing).
    static QString serverSetting();
    static QString mailboxSetting();
    // The request body: the four fields, each trimmed of blanks and form-encoded.
    static QByteArray feedbackBody(const QString& from, const QString& to, const QString& subject,
                                   const QString& message);
    // What the message box shows of the server's answer: a screenful at most, its first
    // kAnswerLines lines and no more than kAnswerChars characters, and a last line "..." when
    // the answer went on (cut here, or not read whole: more).
    static constexpr int kAnswerLines = 20;
    static constexpr int kAnswerChars = 1200;
    static QString answerShown(const QString& answer, bool more = false);

protected:
    void createControls() override;
    void Form_Load() override;
};

extern FrmFeedback frmfeedback;
