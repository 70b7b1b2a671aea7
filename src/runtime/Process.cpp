/*
 * Starts a program detached, with no arguments, or hands its path to the test hook when one is
 * set.
 */
#include "runtime/Process.h"

#include <QProcess>

namespace rt::process {

namespace {
StartHook& hook()
{
    static StartHook h;
    return h;
}
}  // namespace

bool start(const QString& program)
{
    if (hook())
        return hook()(program);
    return QProcess::startDetached(program, {});
}

void setStartHook(StartHook h) { hook() = std::move(h); }

}  // namespace rt::process
