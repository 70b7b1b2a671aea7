#pragma once
// What the window's own files share and nothing outside them needs: the list of every window
// object, the one active now, whether a real window system draws the windows, and the shelf a
// going window's menu bar is kept on for the next one.
#include <vector>

class QMainWindow;

namespace rt {
class Form;
}

namespace rt::detail {

std::vector<Form*>& registry();
Form*& activeFormRef();
// A window system runs (not a headless platform): windows have frames and a stack to raise in.
bool hasWindowSystem();
void keepMenuBar(QMainWindow& window);

}  // namespace rt::detail
