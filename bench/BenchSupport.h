#pragma once
// What the road through the program's windows and its floors share: the event loop's turn
// after a step, a road that cannot go on, a click on a control, and the sizes the program's
// windows were shown at.
#include "runtime/Control.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSize>
#include <QString>

#include <stdexcept>

namespace bench {

// What the event loop would do right after the handler: deferred deletions of the controls
// that went, then every pending event, the repaint of what changed among them.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

[[noreturn]] inline void roadFailed(const QString& what) { throw std::runtime_error(what.toStdString()); }

inline void click(rt::Control* c, const char* what)
{
    if (!c->userClick())
        roadFailed(QStringLiteral("could not click %1").arg(QLatin1String(what)));
}

// The sizes the program's windows had when they were shown, for the floors' windows.
struct SeenSizes {
    QSize login, mode, exam, grade;
};
inline SeenSizes g_seen;

}  // namespace bench
