#pragma once
// Starting another program. The program is started by its path, with no command line and no
// shell in between (nothing in the path is ever interpreted), and is not waited for.
#include <QString>
#include <functional>

namespace rt::process {

// Returns whether the program was started.
bool start(const QString& program);

// Tests: every start goes to the hook instead of the system. An empty hook restores real starts.
using StartHook = std::function<bool(const QString& program)>;
void setStartHook(StartHook hook);

}  // namespace rt::process
