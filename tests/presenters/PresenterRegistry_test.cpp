// The registry that hands a question to its type's presenter: one presenter a type code, the
// exactly equal code wins, and a code without a presenter, or a step nothing is bound to, does
// nothing.
#include "presenters/PresenterRegistry.h"
#include "presenters/QuestionTypes.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

using presenters::Presenter;
using presenters::PresenterRegistry;

TEST(PresenterRegistry, TheExactlyEqualCodeRunsItsPresenter)
{
    QStringList ran;
    PresenterRegistry registry{"S", "M", "SIM", "DT1", "DT"};
    registry.of("S").display = [&] { ran << "single"; };
    registry.of("M").display = [&] { ran << "multiple"; };
    registry.of("DT").display = [&] { ran << "text drag"; };
    registry.of("DT").display = [&] { ran << "text drag, rebound"; };

    struct Case {
        const char* type;
        bool presented;
        const char* ran;
    };
    for (const Case c : {Case{"S", true, "single"}, Case{"M", true, "multiple"}, Case{"DT", true, "text drag, rebound"},
                         Case{"DT1", false, ""}, Case{"SIM", false, ""}, Case{"s", false, ""}, Case{"D", false, ""},
                         Case{"UA", false, ""}, Case{"", false, ""}}) {
        SCOPED_TRACE(c.type);
        ran.clear();
        // What a window goes by: a step not presented is its own to do (Show Ans of a choice
        // question, say).
        EXPECT_EQ(registry.display(QString::fromUtf8(c.type)), c.presented);
        EXPECT_EQ(ran.join(","), QString::fromUtf8(c.ran));
    }
}

// Each of the six steps runs only what is bound to it, under the code it was registered with;
// a code registered late joins the registry.
TEST(PresenterRegistry, EachStepRunsItsOwnBinding)
{
    QStringList ran;
    PresenterRegistry registry{qtype::kSingle, qtype::kTestlet};
    Presenter& testlet = registry.of(qtype::kTestlet);
    testlet.display = [&] { ran << "display"; };
    testlet.save = [&] { ran << "save"; };
    testlet.clear = [&] { ran << "clear"; };
    testlet.showAnswer = [&] { ran << "show"; };
    testlet.takeAnswerAway = [&] { ran << "take away"; };
    testlet.reset = [&] { ran << "reset"; };
    registry.of(qtype::kMatching).showAnswer = [&] { ran << "matching"; };

    EXPECT_TRUE(registry.display("TL"));
    EXPECT_TRUE(registry.save("TL"));
    EXPECT_TRUE(registry.clear("TL"));
    EXPECT_TRUE(registry.showAnswer("TL"));
    EXPECT_TRUE(registry.takeAnswerAway("TL"));
    EXPECT_TRUE(registry.reset("TL"));
    EXPECT_EQ(ran.join(","), "display,save,clear,show,take away,reset");

    ran.clear();
    EXPECT_FALSE(registry.save("S"));
    EXPECT_FALSE(registry.display("D"));
    EXPECT_TRUE(registry.showAnswer("D"));
    EXPECT_FALSE(registry.reset("SML"));
    EXPECT_EQ(ran.join(","), "matching");
}

// The window leaves to the presenters the controls they name, whichever type is on screen, and
// a name bound after it first asked counts as well.
TEST(PresenterRegistry, TheControlsAPresenterPlacesAreThoseItNames)
{
    PresenterRegistry registry{qtype::kSingle, qtype::kHotspot, qtype::kMatching};
    registry.of(qtype::kSingle).placedByPresenter = {"lblQuest", "optAnswer"};
    registry.of(qtype::kHotspot).placedByPresenter = {"Pichstype"};
    EXPECT_FALSE(registry.placedByPresenter("lbltreequs"));
    registry.of(qtype::kTree).placedByPresenter = {"lbltreequs"};

    struct Case {
        const char* name;
        bool placed;
    };
    for (const Case c : {Case{"lblQuest", true}, Case{"optAnswer", true}, Case{"Pichstype", true},
                         Case{"lbltreequs", true}, Case{"lblquest", false}, Case{"fraQuestion", false},
                         Case{"lblQId", false}, Case{"", false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(registry.placedByPresenter(QString::fromUtf8(c.name)), c.placed);
    }
}

}  // namespace
