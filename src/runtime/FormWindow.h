#pragma once
// The top-level window of a form, as the runtime's own files see it: the window system's events
// reach the form through it, and it stays until nothing of it is in use (a modal dialog on it, a
// handler still running from it). Nothing outside the runtime's window files includes this.
#include "runtime/Form.h"

#include <QMainWindow>
#include <QPointer>
#include <QWindow>

namespace rt {

// The top-level window of a form: it turns the window system's events into the form's.
class FormWindow : public QMainWindow {
public:
    explicit FormWindow(Form* f);
    ~FormWindow() override;
    Form* form() const { return m_form; }
    bool suppressEvents = false;

    // A window goes only once nothing of it is in use. A modal dialog with this window as its
    // parent (a message box, a printer or font dialog) is held on the stack of the code waiting
    // for its answer, and would go with the window under it; a handler of this window waiting
    // under a message box or modal window would return into controls that are gone. The
    // window then goes once the dialog has gone, or once its last handler has returned.
    bool readyToGo();
    int handlersRunning = 0;
    bool goesAfterHandlers = false;

protected:
    // Tab and Shift+Tab come here from whichever control has the focus.
    bool focusNextPrevChild(bool next) override;

public:
    // Shown and not painted yet.
    bool awaitingPaint() const { return m_awaitingPaint && isVisible(); }

protected:
    bool event(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    bool anotherAwaitsPaint() const;

    Form* m_form;
    bool m_awaitingPaint = false;
    bool m_held = false;
    QPointer<QWindow> m_watched;
};

}  // namespace rt
