#include "presenters/AnswerRows.h"

#include "presenters/DragDropPresenter.h"
#include "presenters/DragType1Presenter.h"
#include "presenters/FillType1Presenter.h"
#include "presenters/FillType2Presenter.h"
#include "presenters/HotspotPresenter.h"
#include "presenters/SimletPresenter.h"
#include "presenters/TestletPresenter.h"
#include "presenters/TreePresenter.h"

namespace presenters {

void bindAnswerRows(const TypePresenters& p, const AnswerTables& t, std::function<void()> clearDragText)
{
    DragDropPresenter* dragText = &p.dragText;
    DragType1Presenter* dragPicture = &p.dragPicture;
    FillType1Presenter* fill1 = &p.fill1;
    FillType2Presenter* fill2 = &p.fill2;
    HotspotPresenter* hotspot = &p.hotspot;
    TreePresenter* tree = &p.tree;
    TestletPresenter* testlet = &p.testlet;
    SimletPresenter* simlet = &p.simlet;

    // DT
    t.saves.bind(QStringLiteral("DT"), [dragText] { dragText->SaveDragDropAns(); });
    t.clears.bind(QStringLiteral("DT"), std::move(clearDragText));
    t.showAns.bind(QStringLiteral("DT"), [dragText] { dragText->ShowDragDropAns(); });
    t.hideAns.bind(QStringLiteral("DT"), [dragText] { dragText->ResetDTAns(); });

    // DT1
    t.saves.bind(QStringLiteral("DT1"), [dragPicture] { dragPicture->SaveDragType1Ans(); });
    t.clears.bind(QStringLiteral("DT1"), [dragPicture] { dragPicture->clearDragtype1(); });
    t.showAns.bind(QStringLiteral("DT1"), [dragPicture] { dragPicture->ShowDragType1Ans(); });
    t.hideAns.bind(QStringLiteral("DT1"), [dragPicture] { dragPicture->HideDragType1Ans(); });

    // F1 and F2
    t.saves.bind(QStringLiteral("F1"), [fill1] { fill1->SaveFillType1Ans(); });
    t.saves.bind(QStringLiteral("F2"), [fill2] { fill2->SaveFillType2Ans(); });
    t.clears.bind(QStringLiteral("F1"), [fill1] { fill1->clearfilltype1(); });
    t.clears.bind(QStringLiteral("F2"), [fill2] { fill2->clearfilltype2(); });
    t.showAns.bind(QStringLiteral("F1"), [fill1] { fill1->ShowFillType1Ans(); });
    t.showAns.bind(QStringLiteral("F2"), [fill2] { fill2->ShowFillType2Ans(); });
    t.hideAns.bind(QStringLiteral("F1"), [fill1] { fill1->HideFillType1Ans(); });
    t.hideAns.bind(QStringLiteral("F2"), [fill2] { fill2->HideFillType2Ans(); });

    // HS and TW
    t.saves.bind(QStringLiteral("HS"), [hotspot] { hotspot->SaveHotspotAns(); });
    t.saves.bind(QStringLiteral("TW"), [tree] { tree->SaveTreeviewAns(); });
    t.clears.bind(QStringLiteral("HS"), [hotspot] { hotspot->hideMarker(); });
    t.clears.bind(QStringLiteral("TW"), [tree] { tree->Cleartreelist(); });
    t.showAns.bind(QStringLiteral("HS"), [hotspot] { hotspot->showAnswer(); });
    t.showAns.bind(QStringLiteral("TW"), [tree] { tree->showAnswer(); });
    t.hideAns.bind(QStringLiteral("HS"), [hotspot] { hotspot->hideMarker(); });
    t.hideAns.bind(QStringLiteral("TW"), [tree] { tree->removeAnswerNodes(); });

    // TL and SML
    t.saves.bind(QStringLiteral("TL"), [testlet] { testlet->SaveTestletAns(); });
    t.saves.bind(QStringLiteral("SML"), [simlet] { simlet->SaveSimletAns(); });
    t.clears.bind(QStringLiteral("TL"), [testlet] { testlet->cleartestletctl(); });
    t.clears.bind(QStringLiteral("SML"), [simlet] { simlet->clearsimletctl(); });
    t.showAns.bind(QStringLiteral("TL"), [testlet] { testlet->ShowTestletAns(); });
    t.showAns.bind(QStringLiteral("SML"), [simlet] { simlet->ShowSimletAns(); });
    // Taking a shown answer away is the Reset of the type: the choice on screen and every stored
    // choice and score of the question go.
    t.hideAns.bind(QStringLiteral("TL"), [testlet] { testlet->ResetTLAns(); });
    t.hideAns.bind(QStringLiteral("SML"), [simlet] { simlet->ResetSMLAns(); });
}

}  // namespace presenters
