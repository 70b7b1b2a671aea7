/*
 * Fills the registry's rows for the eight presenter-driven question types, so the window can save,
 * clear, show and take away an answer, and lay out a panel, by type alone. Each row's steps are
 * lambdas holding a pointer to one presenter of the passed set, and the registry owns none of
 * them. The presenters must therefore outlive every later call through a row. Each field is
 * assigned, so binding again for the same registry replaces the earlier steps rather than adding
 * to them.
 */
#include "presenters/AnswerRows.h"

#include "presenters/DragDropPresenter.h"
#include "presenters/DragType1Presenter.h"
#include "presenters/FillType1Presenter.h"
#include "presenters/FillType2Presenter.h"
#include "presenters/HotspotPresenter.h"
#include "presenters/QuestionTypes.h"
#include "presenters/SimletPresenter.h"
#include "presenters/TestletPresenter.h"
#include "presenters/TreePresenter.h"

namespace presenters {

// clearDragText is moved into the text drag row, so the caller must not rely on its own copy after
// this call.
void bindAnswerRows(const TypePresenters& p, PresenterRegistry& r, std::function<void()> clearDragText)
{
    // Pointers are taken from the references so that each lambda copies a pointer, not a
    // presenter. The TypePresenters set may be a temporary, but the presenters it refers to may
    // not.
    DragDropPresenter* dragText = &p.dragText;
    DragType1Presenter* dragPicture = &p.dragPicture;
    FillType1Presenter* fill1 = &p.fill1;
    FillType2Presenter* fill2 = &p.fill2;
    HotspotPresenter* hotspot = &p.hotspot;
    TreePresenter* tree = &p.tree;
    TestletPresenter* testlet = &p.testlet;
    SimletPresenter* simlet = &p.simlet;

    // DT
    r.of(qtype::kDragText).save = [dragText] { dragText->SaveDragDropAns(); };
    // Only the text drag row clears through the window's step passed in; every other clear goes
    // straight to its presenter.
    r.of(qtype::kDragText).clear = std::move(clearDragText);
    r.of(qtype::kDragText).showAnswer = [dragText] { dragText->ShowDragDropAns(); };
    r.of(qtype::kDragText).takeAnswerAway = [dragText] { dragText->ResetDTAns(); };

    // DT1
    r.of(qtype::kDragPicture).save = [dragPicture] { dragPicture->SaveDragType1Ans(); };
    r.of(qtype::kDragPicture).clear = [dragPicture] { dragPicture->clearDragtype1(); };
    r.of(qtype::kDragPicture).showAnswer = [dragPicture] { dragPicture->ShowDragType1Ans(); };
    r.of(qtype::kDragPicture).takeAnswerAway = [dragPicture] { dragPicture->HideDragType1Ans(); };

    // F1 and F2
    r.of(qtype::kFillText).save = [fill1] { fill1->SaveFillType1Ans(); };
    r.of(qtype::kFillPicture).save = [fill2] { fill2->SaveFillType2Ans(); };
    r.of(qtype::kFillText).clear = [fill1] { fill1->clearfilltype1(); };
    r.of(qtype::kFillPicture).clear = [fill2] { fill2->clearfilltype2(); };
    r.of(qtype::kFillText).showAnswer = [fill1] { fill1->ShowFillType1Ans(); };
    r.of(qtype::kFillPicture).showAnswer = [fill2] { fill2->ShowFillType2Ans(); };
    r.of(qtype::kFillText).takeAnswerAway = [fill1] { fill1->HideFillType1Ans(); };
    r.of(qtype::kFillPicture).takeAnswerAway = [fill2] { fill2->HideFillType2Ans(); };

    // HS and TW
    r.of(qtype::kHotspot).save = [hotspot] { hotspot->SaveHotspotAns(); };
    r.of(qtype::kTree).save = [tree] { tree->SaveTreeviewAns(); };
    // The hotspot's clear and take-away are the same call, hideMarker, so clearing the panel and
    // taking a shown answer away look alike on screen.
    r.of(qtype::kHotspot).clear = [hotspot] { hotspot->hideMarker(); };
    r.of(qtype::kTree).clear = [tree] { tree->Cleartreelist(); };
    r.of(qtype::kHotspot).showAnswer = [hotspot] { hotspot->showAnswer(); };
    r.of(qtype::kTree).showAnswer = [tree] { tree->showAnswer(); };
    r.of(qtype::kHotspot).takeAnswerAway = [hotspot] { hotspot->hideMarker(); };
    r.of(qtype::kTree).takeAnswerAway = [tree] { tree->removeAnswerNodes(); };

    // TL and SML
    r.of(qtype::kTestlet).save = [testlet] { testlet->SaveTestletAns(); };
    r.of(qtype::kSimlet).save = [simlet] { simlet->SaveSimletAns(); };
    r.of(qtype::kTestlet).clear = [testlet] { testlet->cleartestletctl(); };
    r.of(qtype::kSimlet).clear = [simlet] { simlet->clearsimletctl(); };
    r.of(qtype::kTestlet).showAnswer = [testlet] { testlet->ShowTestletAns(); };
    r.of(qtype::kSimlet).showAnswer = [simlet] { simlet->ShowSimletAns(); };
    // Taking a shown answer away is the Reset of the type: the choice on screen and every stored
    // choice and score of the question go.
    r.of(qtype::kTestlet).takeAnswerAway = [testlet] { testlet->ResetTLAns(); };
    r.of(qtype::kSimlet).takeAnswerAway = [simlet] { simlet->ResetSMLAns(); };

    // Every type with a panel: laid out for the window's size now.
    r.of(qtype::kDragText).layOut = [dragText] { dragText->layOut(); };
    r.of(qtype::kDragPicture).layOut = [dragPicture] { dragPicture->layOut(); };
    r.of(qtype::kFillText).layOut = [fill1] { fill1->layOut(); };
    r.of(qtype::kFillPicture).layOut = [fill2] { fill2->layOut(); };
    r.of(qtype::kHotspot).layOut = [hotspot] { hotspot->layOut(); };
    r.of(qtype::kTree).layOut = [tree] { tree->layOut(); };
    r.of(qtype::kTestlet).layOut = [testlet] { testlet->layOut(); };
    r.of(qtype::kSimlet).layOut = [simlet] { simlet->layOut(); };
    // Unlike the steps above, placedByPresenter is called once here and its value is stored. A
    // different value returned later is not seen by the row unless it is bound again.
    r.of(qtype::kDragText).placedByPresenter = DragDropPresenter::placedByPresenter();
    r.of(qtype::kDragPicture).placedByPresenter = DragType1Presenter::placedByPresenter();
    r.of(qtype::kFillText).placedByPresenter = FillType1Presenter::placedByPresenter();
    r.of(qtype::kFillPicture).placedByPresenter = FillType2Presenter::placedByPresenter();
    r.of(qtype::kHotspot).placedByPresenter = HotspotPresenter::placedByPresenter();
    r.of(qtype::kTree).placedByPresenter = TreePresenter::placedByPresenter();
    r.of(qtype::kTestlet).placedByPresenter = TestletPresenter::placedByPresenter();
    r.of(qtype::kSimlet).placedByPresenter = SimletPresenter::placedByPresenter();
}

}  // namespace presenters
