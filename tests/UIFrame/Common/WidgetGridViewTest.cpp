// The list view: items made from a template inside the scroll content, numbered in order, the
// trailing object kept last, clicks reporting the index of the moment, and the index guards.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Handle.h"
#include "Platform/UI/ScrollView.h"
#include "UIFrame/Common/GridView.h"
#include "UIFrame/Common/GridViewItem.h"
#include "WidgetFixture.h"

namespace WidgetTest {
namespace {

// Fills a list view from a hidden template and checks that its items, their numbers and their
// order among the content's children stay in step through filling, adding and deleting. Callbacks
// recorded in SetUp collect the item and index of each report, which the tests compare with what
// the view returns. Pointer tests call Spread before clicking, because new items are not laid out
// by the fixture and would otherwise cover each other. Deleted items are followed through handles
// or compared by address alone.
class WidgetGridViewTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Platform::GameObject* viewObject = Platform::GameObject::Create("List", canvas);
        viewObject->GetRect().SetSize({900.0f, 1600.0f});
        auto* scroll = viewObject->AddComponent<Platform::ScrollView>();
        content = Platform::GameObject::Create("Content", viewObject);
        content->GetRect().SetSize({900.0f, 1600.0f});
        scroll->SetContent(content);
        trailer = Platform::GameObject::Create("More", content);

        // The item template, hidden inside the content as scenes keep them: a select button
        // over the item and a delete button in its corner.
        model = Platform::GameObject::Create("Item", content);
        // The copies have to be switched on by the view: the tests expect shown items although the
        // template is inactive.
        model->SetActive(false);
        auto* item = model->AddComponent<GridViewItem>();
        // Sel reaches 150 units either side of the item's centre, and Del covers 170 to 230. They
        // don't overlap, so a click at the centre of one can't land on the other.
        Platform::GameObject* sel = Block("Sel", model, {}, {300.0f, 100.0f});
        Platform::GameObject* del = Block("Del", model, {200.0f, 0.0f}, {60.0f, 60.0f});
        item->btnSel = sel->AddComponent<Platform::Button>();
        item->btnDel = del->AddComponent<Platform::Button>();
        item->AudioSelect = Tone("select");
        item->AudioDelete = Tone("delete");

        view = viewObject->AddComponent<GridView>();
        view->scroll = scroll;
        view->itemModel1.object = model;
        // The trailer was created before the items, so it stays last only if the view moves it or
        // puts the items in front of it.
        view->itemModel2 = trailer;
        view->AudioPlayer = viewObject->AddComponent<Platform::AudioSource>();
        // The lists keep raw pointers. After an item is deleted, its entry serves for comparing
        // addresses and must not be dereferenced.
        view->onInitItem.Add([this](GridViewItem* iItem, int iIndex) { inits.emplace_back(iItem, iIndex); });
        view->onSelItem.Add([this](GridViewItem* iItem, int iIndex) { sels.emplace_back(iItem, iIndex); });
        view->onDelItem.Add([this](GridViewItem* iItem, int iIndex) { dels.emplace_back(iItem, iIndex); });
    }
    std::vector<int> Indices() const {
        std::vector<int> out;
        // -99 stands for an item that is gone but still listed, so a stale entry fails the
        // comparison without crashing the test.
        for (const auto& item : view->_objs) out.push_back(item ? item->idx : -99);
        return out;
    }
    // Where each item sits among the content's children.
    std::vector<int> Siblings() const {
        // Unlike Indices, this dereferences every entry, so call it only while all listed items
        // are alive.
        std::vector<int> out;
        for (const auto& item : view->_objs) out.push_back(item->GetGameObject()->SiblingIndex());
        return out;
    }
    // Lays the items out one above another so that the pointer can reach each.
    void Spread() {
        // Items 0, 1 and 2 go to y = 600, 350 and 100. With buttons at most 100 units high, a
        // spacing of 250 keeps them apart.
        for (int i = 0; i < view->Count(); ++i) {
            view->GetItem(i)->GetRect().SetAnchoredPosition({0.0f, 600.0f - 250.0f * static_cast<float>(i)});
        }
        // Lets a frame pass with the new positions before a test clicks on them.
        Frames(1);
    }
    bool TrailerLast() const { return trailer->SiblingIndex() == content->ChildCount() - 1; }

    GridView* view = nullptr;
    Platform::GameObject* content = nullptr;
    Platform::GameObject* trailer = nullptr;
    Platform::GameObject* model = nullptr;
    std::vector<std::pair<GridViewItem*, int>> inits;
    std::vector<std::pair<GridViewItem*, int>> sels;
    std::vector<std::pair<GridViewItem*, int>> dels;
};

TEST_F(WidgetGridViewTest, SetCountMakesNumberedShownItemsBeforeTheTrailer) {
    view->SetCount(3);
    // Stops on a wrong count, since the loop below fetches items by index and dereferences them.
    ASSERT_EQ(view->Count(), 3);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(inits.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The callback must receive the very object that GetItem returns for that index, in order
        // from 0.
        EXPECT_EQ(inits[i], std::make_pair(view->GetItem(i), i));
        EXPECT_TRUE(view->GetItem(i)->GetGameObject()->ActiveSelf());
        EXPECT_EQ(view->GetItem(i)->GetGameObject()->Parent(), content);
    }
    EXPECT_TRUE(TrailerLast());

    // Again: the old items go, the template and the trailer stay.
    std::vector<Platform::Handle<GridViewItem>> old = view->_objs;
    view->SetCount(2);
    // The replaced items are checked after a frame, when their destruction has taken effect.
    Frames(1);
    for (const auto& item : old) EXPECT_FALSE(item);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1}));
    EXPECT_EQ(content->ChildCount(), 4);  // template, two items, trailer
    EXPECT_TRUE(model->IsAlive());
    EXPECT_TRUE(TrailerLast());
}

TEST_F(WidgetGridViewTest, AViewFilledBeforeItFirstShowsKeepsItsItems) {
    // A panel that is built hidden and filled before it opens.
    Platform::GameObject* panel = Platform::GameObject::Create("Panel", canvas);
    panel->SetActive(false);
    // Added to an inactive panel, so the view is filled before it has ever been active.
    auto* hidden = panel->AddComponent<GridView>();
    hidden->scroll = view->scroll;
    hidden->itemModel1 = view->itemModel1;
    hidden->SetCount(2);
    // Showing the panel must not reset the list: two items remain, and the next one is numbered 2.
    panel->SetActive(true);
    Frames(1);
    ASSERT_EQ(hidden->Count(), 2);
    hidden->AddItem(1);
    EXPECT_EQ(hidden->GetItem(2)->idx, 2);
}

TEST_F(WidgetGridViewTest, AddItemNumbersOnFromTheEnd) {
    view->SetCount(1);
    // Drops the report for the first item, so that the list holds just what AddItem reports.
    inits.clear();
    view->AddItem(2);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(inits.size(), 2u);
    // Numbering goes on from the existing item: indices 1 and 2, not 0 and 1.
    EXPECT_EQ(inits[0].second, 1);
    EXPECT_EQ(inits[1].second, 2);
    EXPECT_TRUE(TrailerLast());
}

TEST_F(WidgetGridViewTest, DeletingRenumbersAndLaterClicksReportTheNewIndex) {
    view->SetCount(3);
    GridViewItem* third = view->GetItem(2);
    // A handle, because this item is about to be destroyed; the third one survives, so a raw
    // pointer is enough for it.
    Platform::Handle<GridViewItem> second(view->GetItem(1));
    view->DelItemAt(1);
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1}));
    // The same object moves up from index 2 to 1; it is not created anew.
    EXPECT_EQ(view->GetItem(1), third);
    // With four children left, the items hold places 0 and 1 and the trailer 3, which leaves place
    // 2 to the template.
    EXPECT_EQ(Siblings(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(TrailerLast());

    Spread();
    Click(third->btnSel->GetGameObject());
    ASSERT_EQ(sels.size(), 1u);
    // The click reports 1, the index after the deletion, not the 2 the item was created with.
    EXPECT_EQ(sels[0], std::make_pair(third, 1));
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"select"});
    EXPECT_TRUE(dels.empty());
}

TEST_F(WidgetGridViewTest, ADeleteClickReportsOnceWithOneSound) {
    view->SetCount(2);
    Spread();
    GridViewItem* first = view->GetItem(0);
    // The owner deletes on the report, as the screens do.
    view->onDelItem.Add([this](GridViewItem*, int iIndex) { view->DelItemAt(iIndex); });
    // SetUp's callback records the report, and the one added above deletes the item while its own
    // click is still being handled.
    Click(first->btnDel->GetGameObject());
    ASSERT_EQ(dels.size(), 1u);
    // Compares the address only; the item has been deleted by now.
    EXPECT_EQ(dels[0], std::make_pair(first, 0));
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"delete"});
    EXPECT_FALSE(Audio().Plays().back().loop);
    EXPECT_TRUE(sels.empty());
    // The former item 1 is the one left, renumbered to 0.
    EXPECT_EQ(Indices(), (std::vector<int>{0}));
}

TEST_F(WidgetGridViewTest, IndicesOutsideTheListAreRefused) {
    view->SetCount(2);
    // With two items the valid indices are 0 and 1, so -1 and 2 lie just outside either end; the
    // other two are far out.
    for (int index : {-1, 2, 100, -100}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(view->GetItem(index), nullptr);
        view->SelItemAt(index);
        view->DelItemAt(index);
        EXPECT_TRUE(sels.empty());
        EXPECT_EQ(view->Count(), 2);
    }
    // In range: reported without a sound.
    view->SelItemAt(1);
    ASSERT_EQ(sels.size(), 1u);
    EXPECT_EQ(sels[0], std::make_pair(view->GetItem(1), 1));
    // The select sound belongs to the click on an item, not to the report. Nothing may have been
    // played by the refused calls either.
    EXPECT_TRUE(Audio().Plays().empty());
}

TEST_F(WidgetGridViewTest, ItemsWithoutButtonsOrSoundsAndAViewWithoutTrailer) {
    // The template is stripped before SetCount, so the items copied from it come without these
    // parts.
    Platform::Destroy(model->Find("Sel"));
    Platform::Destroy(model->Find("Del"));
    model->GetComponent<GridViewItem>()->AudioSelect = nullptr;
    view->itemModel2.Reset();
    view->SetCount(2);
    view->AddItem(1);
    view->DelItemAt(0);
    // Two items plus one, minus the first, leaves two, renumbered from 0.
    EXPECT_EQ(Indices(), (std::vector<int>{0, 1}));
    // Missing buttons, sound and trailer are allowed settings and must not be logged as errors.
    EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace WidgetTest
