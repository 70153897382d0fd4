// Canvases lay out only what was marked. Every input of the layout has a setter or a hook that
// marks its branch; a change that forgot to mark would leave a stale layout, which the table
// below catches by comparing the frame's result with a full rebuild. Changes that no layout
// reads must cost no layout at all, and a mark lays out its own branch, not its neighbours.
#include <functional>
#include <vector>

#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/Localization.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "tests/widgets/WidgetTestSupport.h"

namespace widgettest {
namespace {

using engine::Vector2;

// A column of rows, sized to its content:
//   Column  vertical group (controls heights, spacing 10), fitter (preferred height)
//     First   layout element, preferred height 60
//     Label   text that wraps in its own width
//     Row     horizontal group (controls widths and heights, spacing 5), fitter (unconstrained)
//       Tag     text on one line
//       Icon    layout element, preferred width 64
//     Hidden  switched off, preferred height 40
//     Last    layout element, preferred height 30
struct Column {
    // The pointers do not own anything: they point into the scene that Build makes. Once a case
    // destroys an object, as "child destroyed" does with last, its pointer must not be followed
    // again.
    engine::RectTransform* column = nullptr;
    engine::VerticalLayoutGroup* layout = nullptr;
    engine::ContentSizeFitter* fit = nullptr;
    engine::LayoutElement* first = nullptr;
    engine::Text* label = nullptr;
    engine::RectTransform* row = nullptr;
    engine::ContentSizeFitter* rowFit = nullptr;
    engine::Text* tag = nullptr;
    engine::LayoutElement* icon = nullptr;
    engine::GameObject* hidden = nullptr;
    engine::RectTransform* last = nullptr;
};

class LayoutMarks : public WidgetTest {
protected:
    // The screen size is static, so it outlives the fixture. Resetting it here also covers a test
    // that leaves early through an ASSERT.
    ~LayoutMarks() override { engine::Canvas::SetScreenSize({1080, 1920}); }

    // The rectangle's height of 10 is only a start value: the preferred height replaces it when a
    // group that controls heights lays the element out. The width of 200 stays until a group
    // controls widths.
    engine::LayoutElement& Element(const char* name, engine::Transform& parent, float height) {
        auto& e = Rect(name, parent, {0, 0}, {200, 10})
                      .gameObject()
                      .AddComponent<engine::LayoutElement>();
        e.SetPreferredHeight(height);
        return e;
    }

    Column Build() {
        Column f;
        f.column = &Rect("Column", {0, 0}, {-100, 10});
        // The anchors span the parent's width, so the size of -100 means 100 narrower than the
        // parent: 980 in a parent 1080 wide. The column's width therefore follows the canvas,
        // which the "screen" case needs.
        f.column->SetAnchors({0, 0.5f}, {1, 0.5f});
        f.layout = &f.column->gameObject().AddComponent<engine::VerticalLayoutGroup>();
        f.layout->SetSpacing(10);
        f.layout->SetChildControlHeight(true);
        f.fit = &f.column->gameObject().AddComponent<engine::ContentSizeFitter>();
        // Only the height is fitted. The width has to stay with the anchors, or the cases that
        // change anchors and size would be overruled by the fitter.
        f.fit->SetVerticalFit(engine::FitMode::PreferredSize);
        f.first = &Element("First", f.column->transform(), 60);
        f.label = &Rect("Label", f.column->transform(), {0, 0}, {300, 10})
                       .gameObject()
                       .AddComponent<engine::Text>();
        f.label->SetFontSize(40);
        // Long enough to wrap in 300 units at size 40. With a text that fits on one line, the
        // "wrapping" and "size of a child" cases could not change the label's height.
        f.label->SetText("Play Play Play Play");
        f.row = &Rect("Row", f.column->transform(), {0, 0}, {400, 10});
        auto& rowLayout = f.row->gameObject().AddComponent<engine::HorizontalLayoutGroup>();
        rowLayout.SetSpacing(5);
        rowLayout.SetChildControlWidth(true);
        rowLayout.SetChildControlHeight(true);
        f.rowFit = &f.row->gameObject().AddComponent<engine::ContentSizeFitter>();
        f.tag = &Rect("Tag", f.row->transform(), {0, 0}, {10, 10})
                     .gameObject()
                     .AddComponent<engine::Text>();
        f.tag->SetFontSize(40);
        f.tag->SetWrap(false);
        // The tags are there for the "rich text" case: with rich text off they are shown as
        // characters, so the label gets wider.
        f.tag->SetText("<b>Shop</b>");
        f.icon = &Element("Icon", f.row->transform(), 50);
        f.icon->SetPreferredWidth(64);
        f.hidden = &Element("Hidden", f.column->transform(), 40).gameObject();
        // Sits before Last and is left out of the layout until a case switches it on; it then adds
        // its 40 and one more spacing of 10, 50 in all, to the column's height.
        f.hidden->SetActive(false);
        f.last = Element("Last", f.column->transform(), 30)
                     .gameObject()
                     .GetComponent<engine::RectTransform>();
        return f;
    }

    // Size and place of every rectangle of the branch, depth first.
    static std::vector<float> Snapshot(const engine::GameObject& object) {
        std::vector<float> out;
        // An inactive object adds no numbers of its own, so switching a child on or off changes
        // the length of the vector as well as the values in it.
        if (const auto* r = object.GetComponent<engine::RectTransform>();
            r && object.activeSelf()) {
            const engine::Rect own = r->rect();
            // Column 3 of the matrix is the translation, which is the world position of the pivot
            // and not of a corner. A new pivot therefore shows up even if the rectangle itself
            // lands in the same spot.
            const Vector2 at = Vector2(r->WorldMatrix()[3]);
            out.insert(out.end(), {own.width, own.height, at.x, at.y});
        }
        // Children are visited in sibling order, so a reordering changes the sequence of the
        // numbers too.
        for (const engine::Transform* t : object.transform().children()) {
            const auto more = Snapshot(t->gameObject());
            out.insert(out.end(), more.begin(), more.end());
        }
        return out;
    }
};

TEST_F(LayoutMarks, EachChangeLaysOutWhatItChanges) {
    // `moves`: the case changes the laid-out result; otherwise the layout must run and leave it
    // as it was (a group putting back a child moved by hand, a face that measures the same).
    struct Case {
        const char* name;
        bool moves;
        std::function<void(Column&)> change;
    };
    const Case cases[] = {
        {"anchors", true,
         [](Column& f) {
             // Moves the left anchor a quarter of the way in: with a parent 1080 wide the span
             // drops from 1080 to 810 and the column from 980 to 710.
             f.column->SetAnchorMin({0.25f, 0.5f});
         }},
        {"anchors of a child", true,
         [](Column& f) {
             f.last->SetAnchors({0, 0}, {1, 1});
         }},
        {"size", true,
         [](Column& f) {
             // The width becomes 1080 - 500 = 580 in a parent 1080 wide. The 10 has no lasting
             // effect, since the fitter sets the height.
             f.column->SetSizeDelta({-500, 10});
         }},
        {"size of a child", true,
         [](Column& f) {
             // Half the width breaks the text into more lines, so the label grows taller and the
             // column with it.
             f.label->rectTransform().SetSize({150, 10});
         }},
        {"pivot of a child", true,
         [](Column& f) {
             f.last->SetPivot({0, 1});
         }},
        {"child moved by hand", false,
         [](Column& f) {
             f.last->SetAnchoredPosition({33, 44});
         }},
        {"text", true,
         [](Column& f) { f.label->SetText(f.label->text() + " Play Play Play Play"); }},
        {"text size", true, [](Column& f) { f.label->SetFontSize(80); }},
        {"line spacing", true, [](Column& f) { f.label->SetLineSpacing(2); }},
        {"wrapping", true, [](Column& f) { f.label->SetWrap(false); }},
        {"rich text", true, [](Column& f) { f.tag->SetRichText(false); }},
        {"font", false,
         [](Column& f) {
             f.tag->SetFont({"", true});
         }},
        {"text switched off", true, [](Column& f) { f.label->SetEnabled(false); }},
        {"preferred size", true, [](Column& f) { f.first->SetPreferredHeight(90); }},
        {"minimum size", true, [](Column& f) { f.first->SetMinHeight(120); }},
        {"preferred width in a row", true, [](Column& f) { f.icon->SetPreferredWidth(100); }},
        {"ignoring layout", true, [](Column& f) { f.first->SetIgnoreLayout(true); }},
        {"layout element switched off", true, [](Column& f) { f.first->SetEnabled(false); }},
        {"spacing", true, [](Column& f) { f.layout->SetSpacing(25); }},
        {"padding", true,
         [](Column& f) {
             // The order is left, right, top, bottom: children move in by 5, and the 20 at the top
             // is added to the column's height.
             f.layout->SetPadding({5, 0, 20, 0});
         }},
        {"alignment", true,
         [](Column& f) { f.layout->SetChildAlignment(engine::TextAnchor::UpperRight); }},
        {"control on", true, [](Column& f) { f.layout->SetChildControlWidth(true); }},
        {"group switched off", true, [](Column& f) { f.layout->SetEnabled(false); }},
        {"fitter", true,
         [](Column& f) { f.rowFit->SetHorizontalFit(engine::FitMode::PreferredSize); }},
        {"child switched off", true, [](Column& f) { f.last->gameObject().SetActive(false); }},
        {"child switched on", true, [](Column& f) { f.hidden->SetActive(true); }},
        {"child order", true, [](Column& f) { f.first->transform().SetAsLastSibling(); }},
        {"child added", true, [this](Column& f) { Element("Extra", f.column->transform(), 44); }},
        {"child destroyed", true, [](Column& f) { engine::Destroy(f.last->gameObject()); }},
        {"child taken out", true,
         [this](Column& f) { f.last->transform().SetParent(&canvasObject->transform(), false); }},
        {"child brought in", true,
         [this](Column& f) {
             // Created outside the column and moved in afterwards, so the column has to learn of
             // its new child through SetParent and not through the creation of the object.
             Element("Outside", canvasObject->transform(), 44)
                 .transform()
                 .SetParent(&f.column->transform(), false);
         }},
        {"screen", true,
         [](Column&) {
             engine::Canvas::SetScreenSize({1600, 1920});
         }},
        {"canvas scaling", true,
         [this](Column&) {
             // Assigned directly and not through a setter, so the frame itself has to notice that
             // the canvas scale is different.
             canvas->referenceResolution = {540, 960};
         }},
        {"language", false, [](Column&) { engine::Localization::SetSelectedLanguage("zh"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case leaves another language selected, and the selection is global; each case
        // has to start from the same one.
        engine::Localization::SetSelectedLanguage("en");
        Column f = Build();
        engine.Step(0.02f);
        // Nothing may be marked at this point, or the runs counted below could come from building
        // the column and not from the change.
        ASSERT_FALSE(canvas->UpdateLayout()) << "the frame's layout left something marked";
        const auto before = Snapshot(f.column->gameObject());

        // The counter is static and keeps growing over the cases, so only the difference from this
        // value means anything.
        const std::uint64_t runs = engine::Canvas::LayoutRuns();
        c.change(f);
        engine.Step(0.02f);
        engine.Step(0.02f);  // a destroy lands at the end of the first frame
        EXPECT_GT(engine::Canvas::LayoutRuns(), runs) << "nothing was laid out";
        const auto after = Snapshot(f.column->gameObject());
        // Guards the table itself: a case that moves nothing would pass the comparison with the
        // rebuild even if its mark were missing.
        if (c.moves) {
            EXPECT_NE(after, before) << "the change moved nothing: the case shows nothing";
        } else {
            EXPECT_EQ(after, before);
        }
        // Must come after the snapshot above. Run earlier, the full rebuild would repair a stale
        // layout and hide the forgotten mark.
        engine::Canvas::ForceUpdateCanvases();
        EXPECT_EQ(Snapshot(f.column->gameObject()), after)
            << "the frame's layout missed the change";
        EXPECT_FALSE(canvas->UpdateLayout());

        engine::DestroyImmediate(f.column->gameObject());
        // The "child taken out" case leaves Last directly under the canvas, where destroying the
        // column does not reach it.
        if (auto* out = canvasObject->transform().Find("Last"))
            engine::DestroyImmediate(out->gameObject());
        engine::Canvas::SetScreenSize({1080, 1920});
        canvas->referenceResolution = {1080, 1920};
        // Lets the restored screen size and resolution settle before the next column is built.
        engine.Step(0.02f);
    }
    engine::Localization::SetSelectedLanguage("en");
}

TEST_F(LayoutMarks, ChangesNoLayoutReadsLayOutNothing) {
    struct Case {
        const char* name;
        std::function<void(Column&)> change;
    };
    const Case cases[] = {
        {"a panel moved",
         [](Column& f) {
             // The column is not the child of a layout group, so nobody places it and its position
             // is free. Moving Last by hand in the test above is different: there a group has to
             // put the child back.
             f.column->SetAnchoredPosition({0, 250});
         }},
        {"a child scaled and turned",
         [](Column& f) {
             // Groups work with the size and position of a child's rectangle; its scale and
             // rotation do not enter the calculation.
             f.last->transform().SetLocalScale({0.5f, 2, 1});
             f.last->transform().SetLocalEulerAngles({0, 0, 30});
         }},
        {"a colour",
         [](Column& f) {
             f.label->color = engine::Color{1, 0, 0, 1};
         }},
        {"a group's opacity",
         [](Column& f) {
             f.column->gameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
         }},
        {"a free label's text",
         [this](Column&) {
             // No group above the label and no fitter on it, so its preferred size has no reader.
             // The step in between settles whatever creating it marked, before the text changes.
             auto& free =
                 Rect("Free", {0, -600}, {300, 80}).gameObject().AddComponent<engine::Text>();
             engine.Step(0.02f);
             free.SetText("Ready");
         }},
        {"a setting set to what it is", [](Column& f) { f.layout->SetSpacing(10); }},
        {"a child of a switched-off object",
         [](Column& f) {
             // 90 differs from the 40 given in Build, so the setter has a real change to handle;
             // the object is inactive, so the column does not count it.
             f.hidden->GetComponent<engine::LayoutElement>()->SetPreferredHeight(90);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Column f = Build();
        engine.Step(0.02f);
        c.change(f);
        // Read after the change, because a case may step a frame of its own, as the free label
        // does. Only the three frames that follow are judged.
        const std::uint64_t afterChange = engine::Canvas::LayoutRuns();
        engine.StepFrames(3, 0.02f);
        EXPECT_EQ(engine::Canvas::LayoutRuns(), afterChange) << "a layout ran";
        engine::DestroyImmediate(f.column->gameObject());
        // The free label hangs on the canvas and not in the column, so it has to be removed
        // separately.
        if (auto* free = canvasObject->transform().Find("Free"))
            engine::DestroyImmediate(free->gameObject());
        engine.Step(0.02f);
    }
}

// Counts the layout passes that reach its object.
class CountingLayout final : public engine::Component, public engine::ILayoutController {
public:
    // Only the horizontal call is counted, so a pass that makes both calls adds one and not two.
    void SetLayoutHorizontal() override { ++passes; }
    void SetLayoutVertical() override {}
    int passes = 0;
};

TEST_F(LayoutMarks, AMarkLaysOutItsOwnBranchAndNotItsNeighbours) {
    // The two columns share a canvas but no layout group, so neither has a reason to be laid out
    // for the other.
    Column a = Build();
    Column b = Build();
    auto& countA = a.column->gameObject().AddComponent<CountingLayout>();
    auto& countB = b.column->gameObject().AddComponent<CountingLayout>();
    engine.Step(0.02f);
    // Building the columns and adding the counters caused passes of their own; the checks below
    // compare against these settled numbers, not against zero.
    const int settledA = countA.passes, settledB = countB.passes;

    // The tag sits two groups deep. For countA to rise, the mark has to climb from the tag through
    // the row to the column that holds the counter.
    a.tag->SetText("Shop Shop");
    engine.Step(0.02f);
    const int laidOutA = countA.passes;
    // Asks for more passes, not for an exact number: one change may take several passes to settle.
    EXPECT_GT(laidOutA, settledA);
    EXPECT_EQ(countB.passes, settledB);

    engine.StepFrames(5, 0.02f);
    EXPECT_EQ(countA.passes, laidOutA) << "a steady canvas laid out again";
    EXPECT_EQ(countB.passes, settledB);
}

}  // namespace
}  // namespace widgettest
