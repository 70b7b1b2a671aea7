#pragma once
// The answer steps of the eight question types beyond single and multiple choice, the same in
// the exam window and in its review copy: store the answer on screen, clear the panel, show
// the correct answer and take it away again; and take the panel's Tops after a new layout.
#include "presenters/PresenterRegistry.h"

#include <functional>

namespace presenters {

class DragDropPresenter;
class DragType1Presenter;
class FillType1Presenter;
class FillType2Presenter;
class HotspotPresenter;
class TreePresenter;
class TestletPresenter;
class SimletPresenter;

// A window's presenters of those types.
struct TypePresenters {
    DragDropPresenter& dragText;
    DragType1Presenter& dragPicture;
    FillType1Presenter& fill1;
    FillType2Presenter& fill2;
    HotspotPresenter& hotspot;
    TreePresenter& tree;
    TestletPresenter& testlet;
    SimletPresenter& simlet;
};

// Binds the steps of the eight types. The text drag-and-drop panel is cleared by the window's
// own step, which also hides the window's notes under it.
void bindAnswerRows(const TypePresenters& p, PresenterRegistry& r, std::function<void()> clearDragText);

}  // namespace presenters
